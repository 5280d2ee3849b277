// The GIF encoder of the image kit, over giflib.
#include "platform/ui/GifWriter.h"

#include <gif_lib.h>

#include <map>
#include <vector>

#include "platform/AtomicFile.h"

namespace {

// Encodes an image as a GIF in memory and writes it to disk only after the whole encoding has
// succeeded. SaveGifImage blends partly transparent pixels, then tries ExactPalette and falls back
// to QuantizedPalette when there are too many colours; both give a palette and one index per
// pixel, row by row. giflib turns these into bytes, which AppendBytes collects in the vector that
// was handed to EGifOpen as user data.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<GifByteType>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Pixels as palette indices; false when the image has more colours than fit.
bool ExactPalette(const QImage& img, std::vector<GifColorType>& palette, std::vector<GifByteType>& pixels,
                  int& transparent) {
    // Filled in two passes: the first collects the distinct colours, the second gives each its
    // palette position. Alpha is forced to opaque in the key so that it cannot split one colour
    // into two.
    std::map<QRgb, int> index;
    bool anyTransparent = false;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(row[x]) < 128) anyTransparent = true;
            else index.emplace(row[x] | 0xFF000000u, 0);
        }
    }
    // Transparent pixels share one entry of their own, so they leave room for 255 colours; 256 fit
    // only when no pixel is transparent.
    const size_t room = anyTransparent ? 255 : 256;
    if (index.size() > room) return false;
    palette.clear();
    for (auto& [colour, at] : index) {
        at = static_cast<int>(palette.size());
        palette.push_back(GifColorType{static_cast<GifByteType>(qRed(colour)), static_cast<GifByteType>(qGreen(colour)),
                                       static_cast<GifByteType>(qBlue(colour))});
    }
    // -1 tells the caller that no entry is transparent.
    transparent = -1;
    if (anyTransparent) {
        // The transparent entry follows the colours, so its index is 255 at most and fits a byte.
        transparent = static_cast<int>(palette.size());
        palette.push_back(GifColorType{255, 255, 255});
    }
    pixels.resize(static_cast<size_t>(img.width()) * static_cast<size_t>(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            pixels[static_cast<size_t>(y) * img.width() + x] =
                static_cast<GifByteType>(qAlpha(row[x]) < 128 ? transparent : index[row[x] | 0xFF000000u]);
    }
    return true;
}

bool QuantizedPalette(const QImage& img, std::vector<GifColorType>& palette, std::vector<GifByteType>& pixels) {
    const size_t n = static_cast<size_t>(img.width()) * static_cast<size_t>(img.height());
    // giflib's quantizer takes the three channels as separate planes.
    std::vector<GifByteType> red(n), green(n), blue(n);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const size_t at = static_cast<size_t>(y) * img.width() + x;
            red[at] = static_cast<GifByteType>(qRed(row[x]));
            green[at] = static_cast<GifByteType>(qGreen(row[x]));
            blue[at] = static_cast<GifByteType>(qBlue(row[x]));
        }
    }
    // Goes in as the room in the palette and comes back as the number of entries in use, to which
    // the palette is cut below.
    int size = 256;
    palette.assign(256, GifColorType{0, 0, 0});
    pixels.resize(n);
    if (GifQuantizeBuffer(static_cast<unsigned>(img.width()), static_cast<unsigned>(img.height()), &size, red.data(),
                          green.data(), blue.data(), pixels.data(), palette.data()) != GIF_OK)
        return false;
    palette.resize(static_cast<size_t>(size));
    return true;
}

}  // namespace

bool SaveGifImage(const QImage& image, const QString& path) {
    if (image.isNull() || path.isEmpty()) return false;
    // Transparent pixels keep their alpha; the colours of the others are composed on white.
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(row[x]);
            // Opaque pixels need no blending, and those below 128 count as transparent in
            // ExactPalette, so both stay as they are.
            if (a == 255 || a < 128) continue;
            // Blends with white: a channel of 100 at alpha 200 gives (20000 + 14025) / 255 = 133.
            auto mix = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
            row[x] = qRgb(mix(qRed(row[x])), mix(qGreen(row[x])), mix(qBlue(row[x])));
        }
    }
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
    int transparent = -1;
    if (!ExactPalette(img, palette, pixels, transparent) && !QuantizedPalette(img, palette, pixels)) return false;

    // The colour table of a GIF holds a power of two entries, at least two.
    const int bits = std::max(1, GifBitSize(static_cast<int>(palette.size())));
    // Five colours need 3 bits and are padded with black to 8 entries. GifMakeMapObject refuses
    // other counts and copies every entry, so the padding must come first.
    palette.resize(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(1 << bits, palette.data());
    if (!map) return false;
    std::vector<GifByteType> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    bool good = true;
    if (transparent >= 0) {
        // Transparency needs the extension block of GIF89a, so the version is set before anything
        // is written.
        EGifSetGifVersion(gif, true);
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, transparent};
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        // The extension applies to the image after it, so it goes between the screen and image
        // descriptors.
        good = EGifPutScreenDesc(gif, img.width(), img.height(), bits, 0, map) == GIF_OK &&
               EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    } else {
        good = EGifPutScreenDesc(gif, img.width(), img.height(), bits, 0, map) == GIF_OK;
    }
    good = good && EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    for (int y = 0; good && y < img.height(); ++y)
        good = EGifPutLine(gif, pixels.data() + static_cast<size_t>(y) * img.width(), img.width()) == GIF_OK;
    // Closing writes the trailer and frees the encoder, so it runs even after a failure; the
    // earlier result is then combined with its own.
    good = EGifCloseFile(gif, &error) == GIF_OK && good;
    GifFreeMapObject(map);
    if (!good) return false;

    CAtomicFile file;
    const QByteArray target = path.toUtf8();
    // Each step runs only if the one before it succeeded, so an incomplete write is not committed.
    return file.Open(target.constData()) && file.Write(bytes.data(), bytes.size()) && file.Commit(false);
}

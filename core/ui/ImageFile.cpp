// Image file operations (each loads a file, changes it and saves it) and HMAC-SHA256.
#include "core/ui/ImageFile.h"

#include <openssl/sha.h>

#include <cstring>
#include <vector>

#include "platform/Utf8.h"

namespace {

// Loads an image file into memory, applies one change and writes the result out, keeping no state
// between calls. The operations other than merging load through LoadImageByExtension and give up
// with false when it returns null. Every write goes through SaveImage. The output format comes
// from the operation and not from the target's name: the caller picks it for added text, resizing
// writes JPEG, and rotating, merging, cropping and extending write PNG. HmacSha256 stands apart
// and works on the caller's memory alone.
const char* kLineBreak = "\xC2\xAC";  // the line-break character of the label texts

// False when the file was not written.
bool SaveImage(CImageObject& image, const char* path, int format) {
    // Set on every save whatever the format, so the JPEG results do not depend on a default
    // quality.
    image.SetJpegQuality(100);
    return image.Save(path, format);
}

}  // namespace

std::unique_ptr<CImageObject> LoadImageByExtension(const char* path) {
    int format = ImageFormatFromExtension(path);
    // An unknown extension ends here, before the file is opened.
    if (format == IMAGE_FORMAT_UNKNOWN) return nullptr;
    auto image = std::make_unique<CImageObject>();
    if (!image->Load(path, format) || !image->IsValid()) return nullptr;
    // Greyscale images keep their own depth, so callers must not assume 24 bits.
    if (!image->IsGrayScale()) image->IncreaseBpp(24);
    return image;
}

bool AddTextToImage(const char* source, const char* target, const char* text, int x, int y, int targetFormat,
                    int fontHeight, int firstLineLength, int maxLineWidth) {
    std::unique_ptr<CImageObject> image = LoadImageByExtension(source);
    if (!image) return false;
    CString all(text);
    // Empty text skips the drawing but not the save, so the target is still written in
    // targetFormat.
    if (!all.IsEmpty()) {
        // The marker becomes one character, so the loop below can find a break by comparing single
        // entries of chars. The same character typed directly in the text breaks the line too.
        all.Replace("<BR>", kLineBreak);
        ImageTextStyle style;
        style.height = fontHeight;
        style.weight = 500;
        // Whole characters (code points), so a cut never splits one.
        std::vector<std::string> chars;
        for (size_t i = 0; i < all.str().size();) {
            size_t n = Utf8Left(all.str().substr(i), 1).size();
            chars.push_back(all.str().substr(i, n ? n : 1));
            // A zero length from Utf8Left still moves on by one byte, otherwise this loop would
            // not end.
            i += n ? n : 1;
        }
        auto joined = [&](size_t count) {
            std::string s;
            for (size_t i = 0; i < count && i < chars.size(); ++i) s += chars[i];
            return s;
        };
        // Each pass draws one line and removes it from the front of chars. With "AB<BR>CDE",
        // firstLineLength 2, maxLineWidth -1, y 10 and fontHeight 20, it draws "AB" at 10, "CD" at
        // 30 and "E" at 50.
        while (!chars.empty()) {
            size_t brk = 0;
            while (brk < chars.size() && chars[brk] != kLineBreak) ++brk;
            // While a break lies ahead, the line runs up to it whatever its width. Only text with
            // no break left is cut by length, and firstLineLength is then the starting length of
            // each remaining line, not just the first.
            size_t n = brk < chars.size() ? brk : static_cast<size_t>(std::max(firstLineLength, 0));
            bool dropBreak = false;
            for (;;) {
                if (n < chars.size() && chars[n] == kLineBreak) {
                    dropBreak = true;
                    break;
                }
                if (maxLineWidth == -1 || n >= chars.size()) break;
                // The last argument true asks for the width instead of drawing. The line grows by
                // one character until it reaches maxLineWidth, so the character that reaches the
                // limit still belongs to it.
                if (image->DrawString(0, 0, joined(n).c_str(), style, true) >= maxLineWidth) break;
                ++n;
            }
            // firstLineLength can exceed what is left, and the erase below must not run past the
            // end.
            n = std::min(n, chars.size());
            if (n == 0 && !dropBreak) n = 1;  // always some progress
            image->DrawString(x, y, joined(n).c_str(), style, false);
            // The break character is removed with its line but not drawn. For a break at the very
            // start n is 0, so an empty line is drawn and y still moves down.
            chars.erase(chars.begin(), chars.begin() + static_cast<long>(n + (dropBreak ? 1 : 0)));
            y += fontHeight;
        }
    }
    return SaveImage(*image, target, targetFormat);
}

bool RotateImageFile(const char* source, const char* target, double degrees, bool onlyWhenPortrait) {
    std::unique_ptr<CImageObject> image = LoadImageByExtension(source);
    if (!image) return false;
    // A square or landscape image counts as success without writing the target, so true does not
    // prove that the target exists.
    if (onlyWhenPortrait && image->GetHeight() <= image->GetWidth()) return true;
    image->Rotate(degrees);
    return SaveImage(*image, target, IMAGE_FORMAT_PNG);
}

bool ResizeImageToFit(const char* source, const char* target, int maximumSize) {
    std::unique_ptr<CImageObject> image = LoadImageByExtension(source);
    if (!image) return false;
    const int w = image->GetWidth(), h = image->GetHeight();
    const int longer = std::max(w, h);
    if (longer > 0 && maximumSize > 0) {
        // The longer side becomes maximumSize and the other follows in proportion, so small images
        // are enlarged too: with 100, both 400x200 and 40x20 become 100x50.
        int nw = w >= h ? maximumSize : w * maximumSize / longer;
        int nh = h > w ? maximumSize : h * maximumSize / longer;
        // Integer division can give 0 for a very thin image: 1000x3 with 100 gives 3 * 100 / 1000
        // = 0, which is raised to 1.
        image->Resample(std::max(nw, 1), std::max(nh, 1), 0);
    }
    return SaveImage(*image, target, IMAGE_FORMAT_JPG);
}

bool MergeImageFiles(const char* first, const char* second) {
    CImageObject base, over;
    base.Load(first, IMAGE_FORMAT_UNKNOWN);
    over.Load(second, IMAGE_FORMAT_UNKNOWN);
    base.Mix(over, 0, 0);
    return SaveImage(base, first, IMAGE_FORMAT_PNG);
}

bool CropImageFile(const char* path, int left, int top, int right, int bottom) {
    std::unique_ptr<CImageObject> image = LoadImageByExtension(path);
    // An empty or reversed rectangle is refused before anything is written, which matters because
    // the result replaces the source file.
    if (!image || right <= left || bottom <= top) return false;
    if (!image->Crop(left, top, right, bottom)) return false;
    return SaveImage(*image, path, IMAGE_FORMAT_PNG);
}

bool ExtendImageCanvas(const char* path, int extraWidth, int extraHeight) {
    std::unique_ptr<CImageObject> image = LoadImageByExtension(path);
    if (!image || extraWidth < 0 || extraHeight < 0) return false;
    image->Expand(extraWidth, extraHeight, RGB(255, 255, 255));
    return SaveImage(*image, path, IMAGE_FORMAT_PNG);
}

void HmacSha256(const BYTE* key, size_t keyLength, const BYTE* message, size_t messageLength, BYTE* output,
                size_t outputLength) {
    const size_t block = 64;
    BYTE k[64] = {};
    // A key longer than one block is replaced by its 32-byte hash. Shorter keys, and that hash,
    // are filled up to 64 bytes by the zeros k starts with.
    if (keyLength > block) SHA256(key, keyLength, k);
    else if (keyLength) std::memcpy(k, key, keyLength);
    BYTE inner[64], outer[64];
    for (size_t i = 0; i < block; ++i) {
        inner[i] = k[i] ^ 0x36;
        outer[i] = k[i] ^ 0x5C;
    }
    // The inner hash covers the 64 masked key bytes followed by the message.
    std::vector<BYTE> buffer(inner, inner + block);
    buffer.insert(buffer.end(), message, message + messageLength);
    BYTE innerHash[32], mac[32];
    SHA256(buffer.data(), buffer.size(), innerHash);
    // The buffer is reused for the outer hash, now 64 masked key bytes plus the 32 bytes of the
    // inner hash, 96 in all.
    buffer.assign(outer, outer + block);
    buffer.insert(buffer.end(), innerHash, innerHash + sizeof innerHash);
    SHA256(buffer.data(), buffer.size(), mac);
    // A shorter output gets the leading bytes of the code. Beyond 32 bytes the rest of the output
    // is left untouched.
    std::memcpy(output, mac, std::min(outputLength, sizeof mac));
}

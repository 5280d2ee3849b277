// The image kit: load, convert, resample, rotate, crop, extend, mix, draw text
// and save BMP, GIF, JPEG and PNG images (over QImage, no Qt header here).
#pragma once

#include "platform/CString.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/Wnd.h"

#define IMAGE_FORMAT_UNKNOWN 0
#define IMAGE_FORMAT_BMP 1
#define IMAGE_FORMAT_GIF 2
#define IMAGE_FORMAT_JPG 3
#define IMAGE_FORMAT_PNG 4

struct ImageTextStyle {
    CString fontName = TVLO_UI_FONT_FAMILY;
    int height = 12;  // cell height in pixels
    int weight = 500;
    COLORREF colour = 0;
    bool smooth = true;
};

class CImageObject {
public:
    CImageObject();
    ~CImageObject();
    CImageObject(const CImageObject&) = delete;
    CImageObject& operator=(const CImageObject&) = delete;

    // format 0 finds the format from the file's contents.
    bool Load(const char* path, int format);
    bool Save(const char* path, int format);
    bool IsValid() const;
    int GetWidth() const;
    int GetHeight() const;
    bool IsGrayScale() const;
    int GetBpp() const;
    void IncreaseBpp(int bpp);
    void SetJpegQuality(int quality) { m_quality = quality; }
    bool Resample(int width, int height, int mode = 0);
    // Black and white (1 bit per pixel) by error diffusion.
    bool ReduceToOneBit();
    bool Rotate(double degrees);
    // Clamped to the image; false when nothing is left.
    bool Crop(int left, int top, int right, int bottom);
    bool Expand(int extraRight, int extraBottom, COLORREF fill);
    // Draws the other image over this one at (x, y), keeping this one where the other is transparent.
    void Mix(const CImageObject& other, int x, int y);
    // Draws (or only measures) a text with its top-left at (x, y); its width in pixels.
    int DrawString(int x, int y, const char* text, const ImageTextStyle& style, bool measureOnly);
    COLORREF GetPixelColour(int x, int y) const;
    void SetPixelColour(int x, int y, COLORREF colour);
    bool CreateBlank(int width, int height, COLORREF fill, bool alpha = false);
    const void* RawImage() const { return m_image; }  // the layer's QImage

private:
    void* m_image;  // QImage
    int m_quality = 75;
};

// Format number of a file name's extension (".bmp" ...), 0 when unknown.
int ImageFormatFromExtension(const char* path);

class CWnd;
// Shows an image in a static control (null: none); the size shown, for checks.
BOOL SetStaticImage(CWnd* control, const CImageObject* image);
SIZE GetStaticImageSize(const CWnd* control);

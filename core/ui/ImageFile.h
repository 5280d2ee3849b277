// Image file operations (each loads a file, changes it and saves it) and HMAC-SHA256.
#pragma once

#include <memory>

#include "platform/ui/ImageObject.h"

// The image in the format its last four characters name (".BMP", ".JPG",
// ".PNG", ".GIF"); colour images are raised to 24 bits. Null otherwise.
std::unique_ptr<CImageObject> LoadImageByExtension(const char* path);
bool AddTextToImage(const char* source, const char* target, const char* text, int x, int y, int targetFormat,
                    int fontHeight, int firstLineLength, int maxLineWidth);
bool RotateImageFile(const char* source, const char* target, double degrees, bool onlyWhenPortrait);
bool ResizeImageToFit(const char* source, const char* target, int maximumSize);
bool MergeImageFiles(const char* first, const char* second);
bool CropImageFile(const char* path, int left, int top, int right, int bottom);
bool ExtendImageCanvas(const char* path, int extraWidth, int extraHeight);

void HmacSha256(const BYTE* key, size_t keyLength, const BYTE* message, size_t messageLength, BYTE* output,
                size_t outputLength);

// Drawing code run on an image, for tests of owner-drawn items.
#pragma once

#include <functional>

#include "platform/Types.h"

class CDC;

// The colour of the pixel (x, y) after draw has drawn on a device context over a white width x height image.
COLORREF PixelAfterDrawing(int width, int height, const std::function<void(CDC&)>& draw, int x, int y);

// The GIF encoder of the image kit (Qt reads GIF but cannot write it).
#pragma once

#include <QImage>
#include <QString>

// Writes the image as a GIF file: its own colours (transparent pixels kept) when
// they fit in 256, else a median-cut palette of 256. The file is written under
// a temporary name and renamed; false when nothing was written.
bool SaveGifImage(const QImage& image, const QString& path);

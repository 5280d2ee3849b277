// Label image file names: a new name unique in its folder for a received
// label, with or without moving the file there.
#pragma once

#include "platform/CString.h"

// A name beside the file ("_cf", month, day, hour, minute, second, a counter and
// the file's extension) that no file has yet. keepFile: the name only (the
// counter goes on until a name is free). Otherwise the file is moved to that
// name, which is returned; when it cannot be moved the path comes back unchanged.
CString MakeLabelFileName(const CString& path, bool keepFile);

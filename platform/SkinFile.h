// Style files: several named Qt style sheets in one text file, the stand-in for a skin file with its formats.
#pragma once

#include <vector>

#include "platform/CString.h"

// A sheet starts at a line that holds only a marker comment "/* [NAME] */" and runs to the next marker. A file
// without markers is one sheet without a name; text before the first marker belongs to no sheet.
struct SkinSheet {
    CString Name;
    CString Text;
};

// The sheets of the file in their order; false when the file cannot be read.
bool ReadSkinFile(const char* path, std::vector<SkinSheet>& sheets);
// The sheet of a format: names compare without case and with "_" equal to ".", so the format "NORMALBLUE.INI"
// finds the sheet NORMALBLUE_INI; an empty format is the first sheet, and the one sheet of a file without markers
// serves every format. Null when there is none.
const SkinSheet* FindSkinSheet(const std::vector<SkinSheet>& sheets, const char* format);

// The image files of print fields: a label logo scaled from a picture and a
// PPI image made from a stock picture with its number, each in a new file
// of the program folder.
#pragma once

#include "platform/CString.h"

#define TVLO_PPI_NUMBER_CHARACTERS_TEXT "The PPI number can only hold letters, digits, \"-\" and \"_\"."

// Only letters, digits, "-" and "_" (so the number keeps its file inside the program folder); not empty.
bool IsPpiNumberText(const CString& number);

// The stock picture ("Templates\" + its name, in the program folder) of a PPI class and where its number goes;
// any class outside 0 to 9 is class 0.
struct CPpiClass {
    const char* picture;
    int x, y;
};
CPpiClass GetPpiClass(int ppiClass);

// Takes the first free name base + n + ".jpg" (n from 0, below 32766) by making it, so two programs never share
// one; empty when none is free, with the last name tried in lastTried.
CString ClaimNumberedImageFile(const CString& base, CString& lastTried);

// Makes "Logo<n>.jpg" from the picture, its longer side 60 pixels. Its path, or empty after a message.
CString CreateLabelLogo(const CString& source);
// Makes "PPI<number><n>.jpg" from the class's stock picture with the number on it. Its path, or empty after a
// message.
CString CreatePpiImage(int ppiClass, const CString& number);

// Small shapers that the template engine applies to single values: alignment,
// wrapping, joining, grouping, country tests, file kinds and image addresses.
#pragma once

#include "platform/CString.h"

// Widths and cuts count characters, not bytes.

// The text cut to width characters and right-aligned with leading spaces to exactly width.
CString PadLeft(const CString& text, int width);
// Takes the next line of exactly width characters off text, broken at its last
// space when the rest does not begin with one (a space only at the first
// position counts as the last position); text keeps what follows.
CString TakeWrappedLine(CString& text, int width);
// first, then " " + each further part that is not empty (the third only when it differs from the second).
CString JoinWithSpaces(const CString& first, const CString& second, const CString& third, const CString& fourth);
// The last two groups of four characters split off with "-": 12 characters
// become 4-4-4, 14 become 6-4-4, 4 stay as they are.
CString FormatInGroupsOfFour(const CString& text);
// Whether the upper-cased country contains a word of the list, each word
// followed by "#" (a last word without one counts too); an empty list is
// "KINGDOM#UK#BRITAIN#".
bool MatchesCountryList(const CString& country, const CString& list);
// 1 for an image (JPG, JPEG, PNG, GIF), 2 for text (TXT, HTM, HTML), else 0; by the text after the last ".".
int GetFileKindByExtension(const CString& path);
// A local image path (with a drive letter, or an absolute path of this
// system) as a "file:" address; anything else unchanged.
CString ImagePathToUrl(const CString& path);

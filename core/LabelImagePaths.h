// Paths of an order's courier label images in the site's "CRIMG" folder, and
// of their document pages.
#pragma once

#include "platform/CString.h"

// The n-th (from 1; 1 or less gives the first) label image of a label file
// list ("[a.png][b.png]", or one name without brackets) in the current site's
// "CRIMG" folder; empty for an empty list or when there is no n-th name.
CString GetLabelImagePath(const CString& list, int n);

// The document page of a label image: the path less its last four characters
// and "DOC.PNG", only when that file exists now; else empty.
CString MakeLabelDocName(const CString& imagePath);

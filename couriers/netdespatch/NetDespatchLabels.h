// The label images of the NetDespatch couriers: where a job's archive goes,
// the overlay of test mode, the UK Mail layout, and the preparation of one
// extracted PNG as the order's label.
#pragma once

#include <functional>

#include "platform/CString.h"

enum class NetDespatchLabelStyle { RoyalMail, RoyalMailInternational, UKMail, Yodel, YodelInternational };

struct NetDespatchLabelOrder {
    NetDespatchLabelStyle style = NetDespatchLabelStyle::RoyalMail;
    CString customerNotes;
    bool testMode = false;
    // Yodel "LabelSize", Yodel International "YODELIntLabel": 0 is the 6 x 4 inch label.
    int labelOption = 0;
    CString countryCode;  // of the delivery address
};

// The UK Mail label layout, section "\UKMailLabel"; each value is written back
// when read, so the values in use can be edited there.
struct UKMailLabelLayout {
    bool map = true;
    int width = 0, height = 1800;
    int textX = 130, textY = 3225, textSize = 65, textLength = 50, textMaxWidth = 2120;
    int rotate = 0;
    void LoadAndWriteBack();
};

// The overlay picture of test mode for the order's courier, a file name of the program folder.
const char* NetDespatchOverlayFile(const NetDespatchLabelOrder& order);
// "CRIMG/<reference>.zip" of the program folder (made when missing); every
// character of the reference outside [A-Za-z0-9_-] becomes "_".
CString NetDespatchArchivePath(const CString& uniqueReference);
// The site's "CRIMG" folder with a trailing separator, made when missing.
CString NetDespatchLabelFolder();
// Draws the notes onto a copy of the image (CCourierBase::AddLabelText): image
// path, text, x, y, text height, line length, maximum line width; the copy's
// path, or the image path when drawing failed.
using LabelTextDrawer = std::function<CString(const CString& image, const CString& text, int x, int y, int textHeight,
                                              int lineLength, int maxLineWidth)>;

// Prepares one extracted PNG as the label and returns the label's path under
// its unique "_cf" name (with its turned "R" copy beside it). Royal Mail
// International: firstLabel is the path of the first label, empty for the
// first; a later PNG becomes that label's "DOC" page, and firstLabel comes back.
CString PrepareNetDespatchLabel(const CString& png, const NetDespatchLabelOrder& order, const CString& firstLabel,
                                const LabelTextDrawer& addText);

// Style sheets linked from a template put into the page itself, so a document
// shows the same wherever its file goes.
#pragma once

#include "platform/CString.h"

// Replaces each <link href="NAME" ...> element whose NAME is a file of the
// program folder (no absolute path, no "..") with a <style> element holding
// the file's text. A missing or empty file, a name outside the program folder
// and a link without its closing quote leave the link as it is.
void InlineStyleSheets(CString& html);

// The caption and the OK step the options dialogs of the import types share.
#pragma once

#include <functional>

#include "platform/ui/Dialog.h"

// "<name> Options", the name of the import type at the position in the type list.
void SetImportTypeOptionsCaption(CWnd& dialog, int position);

// The controls' values taken, then saved: a refused value (said by its exchange) or a failure of saving (reported)
// keeps the dialog open and nothing more is written; else the dialog ends with IDOK.
void SaveOptionsOnOK(CDialog& dialog, int32_t errorCode, const std::function<void()>& save);

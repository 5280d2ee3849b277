// The dialog templates of the courier framework's courier pages and their
// dialogs, and the tab text of a courier page's sheet.
#pragma once

#include "platform/CString.h"
#include "resources/tvlo/CourierPagesResource.h"

class CWnd;

// Registers them with the window layer (each page and dialog calls it).
void RegisterCourierPageResources();

// Sets the text of one tab of a property sheet (through its tab control); false when it has no such tab.
bool SetSheetTabText(CWnd* sheet, int tab, const CString& text);

// Dialog templates and menus as data: ids, texts, styles and positions in
// dialog units, as the resource files of the programs hold them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L

// Button styles.
#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_CHECKBOX 0x2L
#define BS_AUTOCHECKBOX 0x3L
#define BS_RADIOBUTTON 0x4L
#define BS_AUTORADIOBUTTON 0x9L
#define BS_GROUPBOX 0x7L
#define BS_OWNERDRAW 0xBL
#define BS_TYPEMASK 0xFL
// Static styles.
#define SS_LEFT 0x0L
#define SS_CENTER 0x1L
#define SS_RIGHT 0x2L
#define SS_ETCHEDHORZ 0x10L
#define SS_BITMAP 0xEL
#define SS_TYPEMASK 0x1FL
#define SS_NOTIFY 0x100L
#define SS_CENTERIMAGE 0x200L
#define SS_SUNKEN 0x1000L
// Edit styles.
#define ES_LEFT 0x0L
#define ES_CENTER 0x1L
#define ES_MULTILINE 0x4L
#define ES_PASSWORD 0x20L
#define ES_AUTOVSCROLL 0x40L
#define ES_AUTOHSCROLL 0x80L
#define ES_READONLY 0x800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
// List box styles.
#define LBS_NOTIFY 0x1L
#define LBS_SORT 0x2L
#define LBS_NOINTEGRALHEIGHT 0x100L
#define LBS_MULTIPLESEL 0x8L
#define LBS_EXTENDEDSEL 0x800L
// Combo box styles.
#define CBS_SIMPLE 0x1L
#define CBS_DROPDOWN 0x2L
#define CBS_DROPDOWNLIST 0x3L
#define CBS_SORT 0x100L
// List view styles.
#define LVS_REPORT 0x1L
#define LVS_SINGLESEL 0x4L
#define LVS_SHOWSELALWAYS 0x8L
#define LVS_NOCOLUMNHEADER 0x4000L
// Date-time picker styles.
#define DTS_SHORTDATEFORMAT 0x0L
#define DTS_SHOWNONE 0x2L
#define DTS_LONGDATEFORMAT 0x4L
#define DTS_TIMEFORMAT 0x9L

// Class names of the controls of a template.
#define WC_BUTTON "Button"
#define WC_EDIT "Edit"
#define WC_STATIC "Static"
#define WC_LISTBOX "ListBox"
#define WC_COMBOBOX "ComboBox"
#define WC_LISTVIEW "SysListView32"
#define WC_DATETIMEPICK "SysDateTimePick32"
#define WC_PROGRESS "msctls_progress32"
// Rich-text browser for HTML pages (the web browser control of the templates).
#define WC_HTMLVIEW "HtmlView"

#define IDC_STATIC (-1)

struct DialogControlData {
    const char* className;
    const char* text;
    int id;
    int x, y, cx, cy;  // dialog units
    DWORD style;       // WS_CHILD | WS_VISIBLE are implied
};

struct DialogTemplateData {
    UINT id;
    const char* caption;
    int cx, cy;  // dialog units
    DWORD style;
    const char* fontName;
    int pointSize;
    const DialogControlData* controls;
    size_t controlCount;
};

// Menu items: level 0 items are popups of the bar; a popup's items follow at
// level + 1. An id of 0 with an empty text is a separator.
struct MenuItemData {
    int level;
    UINT id;
    const char* text;
};
struct MenuTemplateData {
    UINT id;
    const MenuItemData* items;
    size_t itemCount;
};

// The programs register their resources once; look-ups are by id.
void RegisterDialogTemplates(const DialogTemplateData* templates, size_t count);
const DialogTemplateData* FindDialogTemplate(UINT id);
std::vector<UINT> RegisteredDialogTemplateIds();
void RegisterMenuTemplates(const MenuTemplateData* menus, size_t count);
const MenuTemplateData* FindMenuTemplate(UINT id);
// String tables: a command's string is its prompt, a newline and its tip.
struct StringResourceData {
    UINT id;
    const char* text;
};
void RegisterStringTable(const StringResourceData* strings, size_t count);
// The string of that id as a 256-character buffer takes it (255 characters at most); FALSE when there is none.
BOOL LoadResourceString(UINT id, CString& text);
// The tip of a command's string: the text after its first newline, at most 80 characters; empty without one.
CString CommandTipText(const CString& text);
// A library's dialog table and optional menu table, registered on the first call only.
void RegisterResourceTables(const DialogTemplateData* dialogs, size_t dialogCount,
                            const MenuTemplateData* menus = nullptr, size_t menuCount = 0);

// CExportView: one named layout of the order list and how orders are exported
// through it, with its storage in section "Views" of the user field-list file.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/CString.h"

class CIniCache;

// The views the export list holds, and the list columns that keep colours.
constexpr int kMaxExportViews = 200;
constexpr int kExportViewColumns = 200;

struct CExportColumnColour {
    int text = -1;  // -1: the list's own colour
    int back = -1;
};

struct CExportView {
    int ViewID = 0;
    bool ViewStoreFilter = true;
    bool IncAll = false;
    bool IncHeaders = false;
    CString ExportFile;
    CString Separator;
    bool IncQuotes = false;
    CString QuoteChar;
    bool IncFooter = false;
    bool RemoveLineFeeds = false;
    bool IncHeader = false;
    bool IncTots = false;
    CString FooterTxt;
    CString HeaderTxt;
    bool ExportAllFields = false;
    bool IncMemo = false;
    CString ExportMemo;
    CString Description;
    int OutputFormat = 0;  // 0 delimited text, 1 worksheet, 2 XML
    bool OrdersSameLine = false;
    bool GroupOrdersByDay = false;
    int SpecialFormat = 0;  // 0 standard, 1 Despatch Express batch, 2 IIF
    bool InvoiceNumber = false;
    bool IncludeColumn = false;
    int UTF8 = 0;  // 0 ANSI, 1 UTF-8, 2 UTF-8 with byte-order mark
    CString InvoiceValue;
    CString IncludeColumnValue;
    CString HelpLink;
    bool Exportable = false;
    bool ViewIgnoreNoOrderLine = true;
    bool ViewShowAdjustments = true;
    bool ViewHideCancelledOrders = false;
    bool ViewOnlyIncludeFullyPaidOrders = false;
    // Columns 1 to kExportViewColumns at index column - 1.
    std::array<CExportColumnColour, kExportViewColumns> colours;
};

// The views in view order and their names, one name per view.
struct CExportViews {
    std::vector<CExportView> views;
    std::vector<CString> names;
};

using CIniEntryList = std::vector<std::pair<CString, CString>>;

// Reads views 1 to numViews (at most kMaxExportViews) of section "Views";
// a missing key gives its read default (empty, 0, ViewStoreFilter on,
// separator ",").
void ReadExportViews(CIniCache& ini, int numViews, CExportViews& out);
// The keys of one view (number n, from 1) that differ from the read defaults,
// in the order they are written; "ViewName" always.
void ExportViewEntries(const CExportView& view, const CString& name, long n, CIniEntryList& out);
// "NumViews" and every view's entries.
void SaveExportViews(const CExportViews& views, CIniEntryList& out);
// Writes them into section "Views" of the file.
bool SaveExportViews(CIniCache& ini, const CExportViews& views);
// A setting by its stored name ("IncAll", "Separator"; not "ViewName") as the
// text it is stored as; false for any other name.
bool GetExportViewSetting(const CExportView& view, const CString& name, CString& value);
// Sets it from its stored text; a missing value (nullptr) gives the read default.
bool SetExportViewSetting(CExportView& view, const CString& name, const char* value);
// The setting names in the order they are written.
std::vector<CString> ExportViewSettingNames();
// True for a key of the section that belongs to a view's export settings
// ("IncAll3", "ColumncolourBack[3][12]"), whatever the view's number.
bool IsExportViewKey(const CString& key);

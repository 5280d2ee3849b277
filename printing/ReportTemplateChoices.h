// The reports a print options page offers for a document and paper type: the
// built-in template of the pair, then those of "QW_TarvelloTemplates.ini".
#pragma once

#include <vector>

#include "platform/CString.h"

#define TVLO_TEMPLATES_FILE "QW_TarvelloTemplates.ini"

enum : int { kPaperStandard = 0, kPaperIntegratedLabels, kPaperAvery, kPaperDocumentWallets, kPaperOther };

// "Standard", "IntLab", "Avery", "DocEnc", "Other" for 0 to 4; empty outside them.
CString PaperTypeName(int paperType);

struct CReportChoice {
    CString name;  // shown in "Select report"
    CString file;  // in the "Templates" folder
};

// The built-in report first, then every section of the templates file, in file order, whose "Type" contains
// the document name and whose "PaperType" (default "Other") is the paper type's name.
std::vector<CReportChoice> ListReportChoices(const CString& document, int paperType);

// Whether the templates file has a template of the document on the paper type (a missing "PaperType" is Other).
bool HasFileTemplate(const CString& document, int paperType);

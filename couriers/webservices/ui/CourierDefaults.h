// CCourierDefaults: the "Options" sheet of every courier page, one tab per
// courier; the two Royal Mail pages are built as settings records but are not
// tabs. Run it modally; after OK call SaveSettings, or use RunCourierDefaults,
// which also makes the rules and lists read again.
#pragma once

#include "platform/ui/PropertySheet.h"

class CCourierDefaults : public CPropertySheet {
public:
    // Builds every page (each loads its settings) and adds the tabs; no Apply button.
    CCourierDefaults(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CCourierDefaults() override;

    BOOL OnInitDialog() override;
    // Every page's save, in a fixed order; pages never shown write nothing.
    void SaveSettings();
    BOOL SetTabText(int tab, const CString& text);

private:
    struct Pages;
    Pages* m_pPages = nullptr;
    int m_nStartPage = 0;

    DECLARE_MESSAGE_MAP()
};

// The openers' run: "Options" on the given tab; after OK the pages save, the courier
// rules and lists are cleared so they load again, and the label total's change
// counter grows by one. Returns the sheet's answer.
INT_PTR RunCourierDefaults(CWnd* parent = nullptr, UINT startPage = 0);

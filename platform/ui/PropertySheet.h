// Property sheets: pages from dialog templates under a tab strip with OK, Cancel,
// Apply and Help, or run as a wizard (classic or Wizard 97) with Back, Next and Finish.
#pragma once

#include <vector>

#include "platform/ui/PropertyPage.h"

// Sheet flags.
#define PSH_DEFAULT 0x0
#define PSH_PROPTITLE 0x1
#define PSH_WIZARDHASFINISH 0x10
#define PSH_WIZARD 0x20
#define PSH_NOAPPLYNOW 0x80
#define PSH_HASHELP 0x200
#define PSH_MODELESS 0x400
#define PSH_WIZARD97 0x2000
#define PSH_WATERMARK 0x8000
#define PSH_HEADER 0x80000
// Wizard 97 as newer common controls number it.
#define PSH_WIZARD97_EX 0x01000000

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    const char* pszCaption;
    UINT nPages;
    UINT nStartPage;
    UINT nBmWatermark;  // Wizard 97 bitmaps: resource ids of "Bitmaps/<id>.png"
    UINT nBmHeader;
};

class CPropertySheet : public CDialog {
public:
    CPropertySheet();
    explicit CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;
    void Construct(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

    PROPSHEETHEADER m_psh;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // Before the sheet opens: the start page.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // False when the active page refused to be left.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    // PSH_PROPTITLE makes it "Properties for <text>".
    void SetTitle(const char* text, UINT style = 0);
    CWnd* GetTabControl() const { return m_pTab; }
    void EnableStackedTabs(BOOL) {}

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD97_EX)) != 0; }
    void SetWizardButtons(DWORD flags);
    // Shows a Finish button with this text in place of Back and Next.
    void SetFinishText(const char* text);
    BOOL PressButton(int button);

    // Modeless; with WS_CHILD in style a child window of parent, at its top left, without buttons.
    BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

protected:
    bool BuildDialogWindow() override;
    // After OK applied every page, before the sheet closes: false keeps it open.
    virtual bool OnPagesApplied() { return true; }

private:
    bool IsWizard97() const { return (m_psh.dwFlags & (PSH_WIZARD97 | PSH_WIZARD97_EX)) != 0; }
    CWnd* AddButton(int id, const char* text, bool isDefault);
    void PlaceControls();
    void PlacePage(CPropertyPage* page);
    // Tab goes from the tab strip through the pages' controls to the buttons.
    void ChainTabOrder();
    void UpdateButtons();
    bool HelpShown() const;
    LRESULT NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam = 0);
    bool ActivatePage(int index, int direction);
    // Leaves the active page (kill-active); then applies every created page; false keeps the sheet open.
    bool ApplyPages(bool okPressed);
    void OnOkButton();
    void OnCancelButton();
    void OnApplyButton();
    void OnHelpButton();
    void OnBackButton();
    void OnNextButton();
    void OnFinishButton();
    void GoToWizardStep(LRESULT answer, int direction);
    void DestroyPages();

    CString m_strCaption;
    bool m_bChild = false;
    std::vector<CPropertyPage*> m_pages;
    std::vector<CPropertyPage*> m_changed;
    int m_nActive = -1;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_strFinishText;
    bool m_bCancelToClose = false;
    CWnd* m_pTab = nullptr;
    void* m_pHeader = nullptr;     // the Wizard 97 header band
    void* m_pWatermark = nullptr;  // the Wizard 97 watermark beside pages without the header
    void* m_pFrame = nullptr;      // the frame around the page area or the line above the buttons
    int m_pageX = 0, m_pageY = 0, m_pageCx = 0, m_pageCy = 0;
    int m_outerX = 0, m_outerY = 0, m_outerCx = 0, m_outerCy = 0;  // pages without the Wizard 97 header
};

// A sheet that may run as a Wizard 97 with its watermark and header bitmaps.
class CPropertySheetEx : public CPropertySheet {
public:
    CPropertySheetEx() = default;
    explicit CPropertySheetEx(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0,
                              UINT watermarkBitmap = 0, UINT headerBitmap = 0);
};

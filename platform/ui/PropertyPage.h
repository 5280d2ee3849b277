// Property pages: a dialog template shown as one page of a property sheet, with
// the notifications the sheet sends it (activation, apply, reset, wizard steps).
#pragma once

#include "platform/ui/Dialog.h"

// Messages a page sends its sheet.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLE (WM_USER + 111)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_SETFINISHTEXT (WM_USER + 115)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETHEADERTITLE (WM_USER + 125)
#define PSM_SETHEADERSUBTITLE (WM_USER + 127)

// Notifications the sheet sends its pages (WM_NOTIFY, from the sheet's window).
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// Wizard buttons (PSM_SETWIZBUTTONS) and the buttons PSM_PRESSBUTTON presses.
#define PSWIZB_BACK 0x1
#define PSWIZB_NEXT 0x2
#define PSWIZB_FINISH 0x4
#define PSWIZB_DISABLEDFINISH 0x8
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// Page flags.
#define PSP_DEFAULT 0x0
#define PSP_USETITLE 0x8
#define PSP_HASHELP 0x20
#define PSP_HIDEHEADER 0x800
#define PSP_USEHEADERTITLE 0x1000
#define PSP_USEHEADERSUBTITLE 0x2000

// The sheet's buttons and tab strip.
#define IDHELP 9
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_TAB_CONTROL 0x3020
#define WC_TABCONTROL "SysTabControl32"

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;  // PSN_APPLY: TRUE when OK was pressed
};

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    UINT nIDTemplate;
    const char* pszTitle;  // the tab's text with PSP_USETITLE
    const char* pszHeaderTitle;
    const char* pszHeaderSubTitle;
    LPARAM lParam;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId = 0, const char* caption = nullptr);
    ~CPropertyPage() override;
    void Construct(UINT templateId, const char* caption = nullptr);

    PROPSHEETPAGE m_psp;

    // Marks the page changed (the sheet's Apply button follows) or unchanged.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // Sends PSM_QUERYSIBLINGS through the sheet to its pages; the first nonzero answer.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    // OK reads "Close" and Cancel is disabled: the changes made cannot be undone.
    void CancelToClose();
    // The text of the page's tab.
    CString GetPageTitle() const;

    // What the sheet asks of the page.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel() { return TRUE; }
    // -1 stays on the page, 0 goes to the next (previous) page, else the template id of the page to go to.
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    virtual BOOL OnWizardFinish() { return TRUE; }
    // The sheet's OK and Cancel (from OnApply and OnReset).
    void OnOK() override;
    void OnCancel() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strCaption;
    CString m_strHeaderTitle;
    CString m_strHeaderSubTitle;
    bool m_bModified = false;
    bool m_bFirstSetActive = true;

private:
    // The page's window inside the sheet's.
    bool CreatePageWindow(CPropertySheet* sheet);
    void DestroyPageWindow();
    friend class CPropertySheet;
};

// A page with a Wizard 97 header title and subtitle.
class CPropertyPageEx : public CPropertyPage {
public:
    explicit CPropertyPageEx(UINT templateId = 0, const char* caption = nullptr, const char* headerTitle = nullptr,
                             const char* headerSubTitle = nullptr);
};

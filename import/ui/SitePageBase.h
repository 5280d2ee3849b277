// The order-source settings page of the Import Orders list: name, order type,
// order file with its chooser, the prompt box and the order type's help page.
#pragma once

#include <initializer_list>
#include <utility>

#include "core/ui/DialogBase.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlBrowser.h"

class CSitePageBase : public CDialogBase {
public:
    CSitePageBase(const CString& orderTypeName, const CString& fileText, BOOL prompt, const CString& typeName,
                  UINT dialogId, int nativeFormat, CWnd* parent);
    ~CSitePageBase() override;

    // The names of the other order sources; a page refuses any of them.
    void SetExistingNames(const CStringArray& names);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOrderTypeChanged();
    void OnBrowseFile();
    // A file page's OK: the controls read, then the name checked.
    void OnOK() override;
    // The OK check: a name used by another source keeps the page open.
    void ValidateName();

    CComboBox m_cbOrderType;
    // The order file, or the "#" definition of a download.
    CString m_strFile;
    CString m_strOrderType;
    CHtmlBrowser m_browser;
    CString m_strName;
    int m_bPrompt;
    int m_nFormat = 0;
    int m_nNativeFormat;
    BYTE m_bLayoutDone = FALSE;
    BYTE m_bNameOnly = FALSE;
    CString m_strExistingNames;
    // The same names one by one: a name is taken only when it equals one of them whole.
    CStringArray m_arrExistingNames;
    CString m_strOrderTypeName;

    DECLARE_MESSAGE_MAP()

protected:
    // The first step of a page's OK: reads the controls; false when they are
    // refused, or when an error was reported meanwhile (the page then stays
    // open once, so the user sees it, and the error flag is cleared).
    bool ReadControlsForOk();
    // The order type of the selected list item, or -1.
    int SelectedOrderType() const;
    // The base page's anchors followed by the page's own.
    void InitPageLayout(std::initializer_list<std::pair<UINT, UINT>> own);
    // Shows the download controls or the order file ones; the help page takes
    // the placeholder's place for a file and is hidden for a download.
    void ShowSourceControls(bool download, std::initializer_list<UINT> downloadControls);
};

// Whether a source's text is a download definition ("#" and its fields) rather than an order file.
inline bool IsDownloadDefinition(const CString& text) { return !text.IsEmpty() && text[0] == '#'; }

// The help page of an order type ("Help\" + page name in the program folder); empty when it has none.
CString GetOrderTypeHelpPage(int orderType);

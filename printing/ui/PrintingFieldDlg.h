// CPrintingFieldDlg: the "Printing Field" dialog, one print field: its
// placeholder, description, value or image, and the condition it applies on.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlBrowser.h"

class CPrintingFieldDlg : public CDialog {
public:
    // With the remember flag set, starts with the details of the last field confirmed.
    explicit CPrintingFieldDlg(CWnd* parent = nullptr);
    // Removes the copy of a web picture the preview showed.
    ~CPrintingFieldDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Image types take the file name as their value; the details are remembered.
    void OnOK() override;
    void OnTypeChange();
    void OnCheckFieldChange();
    void OnMacroKillFocus();
    void OnRefreshImage();
    void OnBrowse();
    void OnCreatePpi();
    void OnCreateLogo();

    // The operators offered for a check field, by index.
    static CStringArray* GetOperatorList(const CString& checkField, CStringArray& list);
    // An image type whose file ends in .jpg, .jpeg, .png or .gif.
    static bool IsPreviewAllowed(int type, const CString& fileName);

    CString m_strMacro;
    CString m_strDesc;
    CString m_strValue;
    CString m_strFileName;
    int m_nType = 0;  // 0 text, 1 local image file, 2 internet image
    CString m_strCheckField;
    int m_nCheckOp = 0;
    CString m_strCheckValue;
    int m_bRemember = 0;

    CColourLabel m_note;
    CHtmlBrowser m_preview;

private:
    void FillOperators();
    void ShowPreview();
    void ArrangeControls();
    // A made logo or PPI image becomes the field's local image.
    void UseMadeImage(const CString& file);
    // The private folder and file of the last web picture shown.
    CString m_strWebPreviewFolder, m_strWebPreviewFile;

    DECLARE_MESSAGE_MAP()
};

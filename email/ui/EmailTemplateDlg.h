// Dialog 151, "Email": edits one e-mail template (name, recipients, message
// file, attachments, memo entries and e-mail flags).
#pragma once

#include "core/ui/DialogBase.h"
#include "email/EmailTemplate.h"
#include "platform/ui/ComboBox.h"

class CEmailTemplateDlg : public CDialogBase {
public:
    // Copies the template's values, reads its message file and the flag names.
    CEmailTemplateDlg(const CEmailTemplate& t, CWnd* parent = nullptr);
    // The edited values into `t` (after DoModal returned IDOK).
    void CopyTo(CEmailTemplate& t) const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls();
    void OnFormatChanged();
    void OnChange();
    void OnCtl1115();
    void OnCtl1108();
    void OnCtl1111();
    void OnCtl1125();
    void OnIncludeFile() { UpdateControls(); }
    void OnIncludeReport() { UpdateControls(); }
    void OnAddCommentToOrderMemoWhenSent();
    void OnSetFlagAfterEmailIsSent();
    void OnConfigure();

    CComboBox m_cmbFormat;
    CString CC, BCC, Name, Subject;
    CString m_strMessageText;  // shown for reading, never written back
    CString FileName;
    int Format = 6;
    int IncludeFile = FALSE;
    int IncludeReport = FALSE;
    CString ReportName;
    int ZipReport = FALSE;
    CString MessageFile;
    int ReportType = 0;
    int SendTo = 0;
    int Edit = 0;
    int AddToMemo = FALSE;
    int AddToMemo2 = FALSE;
    CString AddToMemoText;
    int ChckEmailBeforeSentNum = 0;
    int CheckEmailBeforeSent = FALSE;
    int SetFlagWhenSent = FALSE;
    CString m_strFlagNames[4];

    DECLARE_MESSAGE_MAP()

private:
    void ReadFlagNames();
};

// Format values of the format choice.
enum : int { EMAIL_FORMAT_PDF = 2, EMAIL_FORMAT_HTML = 6 };

// The converter program of a "PDFWriter" command line: the text before
// "<FileName>", without trailing blanks and one pair of quotes; empty when the
// line has no "<FileName>" after its start.
CString ConverterProgramOf(const CString& commandLine);
// True when the program exists: a path as it stands, a bare name beside this
// program or on PATH.
bool IsConverterInstalled(const CString& program);

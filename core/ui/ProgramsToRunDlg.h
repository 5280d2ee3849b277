// The choice of the program that opens a file just written (dialog 300): the associated program or one the user
// names, remembered per kind of file; once the user asks not to be asked, the file opens at once.
#pragma once

#include "core/ProgramsToRun.h"
#include "core/ui/DialogBase.h"

class CProgramsToRunDlg : public CDialogBase {
public:
    // kind names the kind of file (the stored choice's value name), defaultProgram the program proposed while
    // nothing is stored.
    CProgramsToRunDlg(const char* file, const char* kind, const char* caption,
                      const char* defaultProgram = PROGRAM_TO_RUN_OPENER, CWnd* parent = nullptr);
    // IDOK once the file was handed on (also when the program failed, which a message says), IDCANCEL when the
    // user cancelled. Nothing is shown when the user asked not to be asked; a quiet run opens nothing (IDCANCEL).
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();
    void OnUseOtherProgram();
    void OnUseDefaultProgram();

    CString m_strProgram;
    int m_nHow = PROGRAM_TO_RUN_OTHER;
    int m_bDontAsk = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    void EnableProgramControls();
    // Stores the choice, opens the file and stores the "don't ask" entry.
    void OpenFile(HWND window);
    CString m_strFile;
    CString m_strKind;
    CString m_strCaption;
};

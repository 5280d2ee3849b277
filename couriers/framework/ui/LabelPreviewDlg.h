// CLabelPreviewDlg: the label preview dialog (310). It walks an order's label
// images one at a time with their creation time; in cancel mode the user picks
// the label to cancel, in print mode the label to print or all of them.
#pragma once

#include <vector>

#include "core/ui/DialogBase.h"
#include "core/ui/PictureBox.h"

class CDatabaseConnection;

#define LABEL_PREVIEW_CANCEL 1
#define LABEL_PREVIEW_PRINT 2

class CLabelPreviewDlg : public CDialogBase {
public:
    // order: one order number in decimal; connection: none opens one of its own.
    CLabelPreviewDlg(const CString& order, CDatabaseConnection* connection, int mode, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy);
    void OnPrevious();
    void OnNext();
    void OnChooseLabel();
    void OnPrintAll();
    void OnCloseButton();

    int GetLabelCount() const { return static_cast<int>(m_labels.size()); }
    int GetShownLabel() const { return m_nShown; }
    const CString& GetLabelPath(int index) const { return m_labels[static_cast<size_t>(index)].path; }

    // The choice after IDOK: the chosen label's stamp and position (-1 all
    // labels); an empty stamp and a position below -1 when closed without one.
    CString m_strStamp;
    int m_nPosition = -2;

    CPictureBox m_image;
    DECLARE_MESSAGE_MAP()

private:
    struct Label {
        CString path, stamp;
    };
    void ReadLabels();
    void ShowLabel(int index);

    CString m_strOrder;
    CDatabaseConnection* m_pConnection;
    int m_nMode;
    std::vector<Label> m_labels;
    int m_nShown = -1;
};

// Puts the dialog into the courier runs' prompt table (its label choice).
void InstallLabelPreviewDialog();

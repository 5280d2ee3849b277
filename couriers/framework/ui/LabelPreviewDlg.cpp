// CLabelPreviewDlg: an order's label images one at a time, and the label the
// user chose to cancel or print.
#include "couriers/framework/ui/LabelPreviewDlg.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "core/ErrorReport.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/ShipmentStamps.h"
#include "database/DatabaseConnection.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/LabelPreviewResource.h"

namespace {
#include "resources/tvlo/LabelPreviewDialogs.inc"
}  // namespace

// Shows the label images of one order one at a time and hands back which of them the user chose.
// OnInitDialog has ReadLabels collect paths and stamps through the order's courier, then ShowLabel
// moves m_nShown, which the buttons and OnSize work from. The three closing handlers leave their
// result in m_strStamp and m_nPosition and all end with IDOK, so the caller tells them apart by
// those two members. InstallLabelPreviewDialog wraps this in a prompt that turns them into a yes
// or no for the given mode.
BEGIN_MESSAGE_MAP(CLabelPreviewDlg, CDialogBase)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_LP_PREVIOUS, OnPrevious)
ON_BN_CLICKED(IDC_LP_NEXT, OnNext)
ON_BN_CLICKED(IDC_LP_CANCEL_LABEL, OnChooseLabel)
ON_BN_CLICKED(IDC_LP_PRINT_LABEL, OnChooseLabel)
ON_BN_CLICKED(IDC_LP_PRINT_ALL, OnPrintAll)
ON_BN_CLICKED(IDC_LP_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

CLabelPreviewDlg::CLabelPreviewDlg(const CString& order, CDatabaseConnection* connection, int mode, CWnd* parent)
    : CDialogBase(IDD_LABEL_PREVIEW, parent), m_strOrder(order), m_pConnection(connection), m_nMode(mode) {
    RegisterResourceTables(kLabelPreviewDialogs, std::size(kLabelPreviewDialogs));
}

void CLabelPreviewDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_LP_IMAGE, m_image);
}

BOOL CLabelPreviewDlg::OnInitDialog() {
    try {
        g_nErrorCode = 112101;
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_LP_IMAGE, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
            {IDC_LP_CREATED_LABEL, ANCHOR_MOVE_DOWN},
            {IDC_LP_CREATED, ANCHOR_MOVE_DOWN},
            {IDC_LP_POSITION, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDC_LP_PREVIOUS, ANCHOR_MOVE_DOWN},
            {IDC_LP_NEXT, ANCHOR_MOVE_DOWN},
            {IDC_LP_CANCEL_LABEL, ANCHOR_MOVE_DOWN},
            {IDC_LP_PRINT_LABEL, ANCHOR_MOVE_DOWN},
            {IDC_LP_PRINT_ALL, ANCHOR_MOVE_DOWN},
            {IDC_LP_CLOSE, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
        };
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        // The result starts as "nothing chosen", so if reading the labels throws below, no label
        // appears to be picked.
        m_strStamp.Empty();
        m_nPosition = -2;
        // The labels are read before the buttons are set up, because Print All is shown only in
        // print mode with at least two labels.
        ReadLabels();
        const bool print = m_nMode == LABEL_PREVIEW_PRINT;
        GetDlgItem(IDC_LP_CANCEL_LABEL)->ShowWindow(print ? SW_HIDE : SW_SHOW);
        GetDlgItem(IDC_LP_PRINT_LABEL)->ShowWindow(print ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_LP_PRINT_ALL)->ShowWindow(print && m_labels.size() > 1 ? SW_SHOW : SW_HIDE);
        ShowLabel(0);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CLabelPreviewDlg::ReadLabels() {
    m_labels.clear();
    // Declared before the courier so that it is destroyed after it: the courier may use this
    // connection for its whole life.
    std::unique_ptr<CDatabaseConnection> own;
    CDatabaseConnection* connection = m_pConnection;
    if (!connection) {
        own = std::make_unique<CDatabaseConnection>();
        connection = own.get();
    }
    std::unique_ptr<CCourierBase> courier(CreateCourier(connection, m_strOrder));
    // Without a courier the list stays empty, and ShowLabel then displays "No label" with the
    // choosing buttons disabled.
    if (!courier) return;
    SetWindowText("Label Preview - " + courier->GetSalesNumber());
    // Label files are numbered in steps of two from 0, the stamps one by one from 1. For the third
    // label k is 2, so its file index is 4 and its stamp number 3.
    for (int k = 0; k < courier->CountLabelFiles(); ++k)
        m_labels.push_back({courier->GetLabelFilePath(2 * k, false), courier->GetShipmentStampAt(k + 1)});
}

// Any index is accepted and clamped to the list: with 3 labels, 5 shows the last one (2) and -1
// the first. m_nShown is therefore either a valid index into m_labels or -1 for an empty list,
// which the other handlers rely on.
void CLabelPreviewDlg::ShowLabel(int index) {
    const int count = GetLabelCount();
    m_nShown = count == 0 ? -1 : std::max(0, std::min(index, count - 1));
    CString position = "No label";
    if (m_nShown >= 0) {
        const Label& label = m_labels[static_cast<size_t>(m_nShown)];
        m_image.LoadImageFile(label.path);
        SetDlgItemText(IDC_LP_CREATED, FormatShipmentStampDate(label.stamp));
        position.Format("Label %d of %d", m_nShown + 1, count);
    } else {
        // An empty path replaces the picture when there is no label to show.
        m_image.LoadImageFile("");
        SetDlgItemText(IDC_LP_CREATED, "");
    }
    SetDlgItemText(IDC_LP_POSITION, position);
    // Previous and Next are enabled only where a neighbour exists, so a single label disables
    // both.
    GetDlgItem(IDC_LP_PREVIOUS)->EnableWindow(m_nShown > 0);
    GetDlgItem(IDC_LP_NEXT)->EnableWindow(m_nShown >= 0 && m_nShown < count - 1);
    GetDlgItem(IDC_LP_CANCEL_LABEL)->EnableWindow(m_nShown >= 0);
    GetDlgItem(IDC_LP_PRINT_LABEL)->EnableWindow(m_nShown >= 0);
}

void CLabelPreviewDlg::OnSize(UINT type, int cx, int cy) {
    // A size message can arrive while the dialog is still being created, before DoDataExchange has
    // attached m_image and before a label is shown. Hence the two checks before the image is
    // loaded.
    CDialogBase::OnSize(type, cx, cy);
    // The image is fitted again into the grown or shrunk picture.
    if (m_image.GetSafeHwnd() && m_nShown >= 0)
        m_image.LoadImageFile(m_labels[static_cast<size_t>(m_nShown)].path);
}

void CLabelPreviewDlg::OnPrevious() { ShowLabel(m_nShown - 1); }

void CLabelPreviewDlg::OnNext() { ShowLabel(m_nShown + 1); }

// Serves both the cancel and the print button; OnInitDialog shows only the one that fits the mode.
void CLabelPreviewDlg::OnChooseLabel() {
    if (m_nShown < 0) return;
    m_strStamp = m_labels[static_cast<size_t>(m_nShown)].stamp;
    m_nPosition = m_nShown;
    EndDialog(IDOK);
}

void CLabelPreviewDlg::OnPrintAll() {
    m_strStamp.Empty();
    // -1 stands for all labels, which keeps it apart from the -2 of closing without a choice.
    m_nPosition = -1;
    EndDialog(IDOK);
}

void CLabelPreviewDlg::OnCloseButton() {
    m_strStamp.Empty();
    m_nPosition = -2;
    EndDialog(IDOK);
}

void InstallLabelPreviewDialog() {
    CourierPrompts prompts;
    // The outputs are written only after IDOK; any other way out returns false and leaves them as
    // they were.
    prompts.chooseLabel = [](const CString& order, CDatabaseConnection* connection, int mode, CString& stamp,
                             int& position) {
        CLabelPreviewDlg dialog(order, connection, mode);
        if (dialog.DoModal() != IDOK) return false;
        stamp = dialog.m_strStamp;
        position = dialog.m_nPosition;
        // Cancelling needs a stamp to name the shipment, so an empty one counts as no choice.
        // Printing goes by position: 0 and up is one label, -1 is all of them with an empty stamp,
        // and the -2 of the close button gives false.
        return mode == LABEL_PREVIEW_CANCEL ? !stamp.IsEmpty() : position >= -1;
    };
    AddCourierPrompts(prompts);
}

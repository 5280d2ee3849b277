// CSelectOrdersFile: the Select orders file dialog (230), its resizing layout and
// the open-file chooser with the filter of the order type.
#include "connectors/shopfiles/ui/SelectOrdersFile.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FileDialog.h"
#include "resources/tvlo/SelectOrdersFileResource.h"

namespace {
#include "resources/tvlo/SelectOrdersFileDialogs.inc"
}  // namespace

// Lets the user type or browse for an order file and hands the path back in m_strPath. The
// constructor takes the path to propose and the order type, and the type serves only to pick the
// chooser's filter. Data exchange moves the path between m_strPath and the edit box, so OnBrowse
// syncs both ways around the chooser.
BEGIN_MESSAGE_MAP(CSelectOrdersFile, CDialogBase)
ON_BN_CLICKED(IDC_SOF_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSelectOrdersFile::CSelectOrdersFile(const CString& path, long orderType, CWnd* parent)
    : CDialogBase(IDD_SELECT_ORDERS_FILE, parent), m_strPath(path), m_nOrderType(orderType) {
    RegisterResourceTables(kSelectOrdersFileDialogs, std::size(kSelectOrdersFileDialogs));
}

void CSelectOrdersFile::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_SOF_PATH, m_strPath);
}

BOOL CSelectOrdersFile::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = 116501;
        // Pairs of control id and layout code; a control added to the template needs its own pair
        // here to take part in the resizing.
        const UINT layout[][2] = {
            {IDC_SOF_PATH, 133}, {IDC_SOF_BROWSE, 9}, {IDC_SOF_NOTE, 134}, {IDOK, 10}, {IDCANCEL, 10}};
        InitLayout(layout, static_cast<UINT>(std::size(layout)));
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CSelectOrdersFile::FileFilterOfOrderType(long orderType, CString& defaultExt, CString& filter) {
    if (orderType == 0) {
        defaultExt = "*.txt, *.*";
        // Each filter entry is a label and a pattern, both ended by a bar. Only type 0 also offers
        // DAT files.
        filter = "TXT Files (*.txt)|*.txt|DAT Files (*.dat)|*.dat|All Files (*.*)|*.*|";
    } else if (orderType == 1 || orderType == 2) {
        defaultExt = "*.txt, *.*";
        filter = "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|";
    } else if (orderType == 3) {
        defaultExt = "*.zip, *.*";
        filter = "ZIP Files (*.zip)|*.zip|All Files (*.*)|*.*|";
    } else if (orderType == 5) {
        defaultExt = "*.tsv, *.*";
        filter = "TSV Files (*.tsv)|*.tsv|All Files (*.*)|*.*|";
    } else {
        // Takes type 4 and any value not named above, so an unknown type still gets a usable
        // filter.
        defaultExt = "*.csv, *.*";
        filter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|";
    }
}

void CSelectOrdersFile::OnBrowse() {
    try {
        g_nErrorCode = 116502;
        // Fetches what was typed first, so the chooser opens on the current text rather than the
        // path last stored. If the chooser is cancelled, the typed path stays.
        UpdateData(TRUE);
        CString defaultExt, filter;
        FileFilterOfOrderType(m_nOrderType, defaultExt, filter);
        CFileDialog chooser(TRUE, defaultExt, m_strPath.IsEmpty() ? nullptr : m_strPath.GetString(),
                            OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
        if (chooser.DoModal() != IDOK) return;
        m_strPath = chooser.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

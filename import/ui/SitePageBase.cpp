// The order-source settings page of the Import Orders list: name, order type,
// order file with its chooser, the prompt box and the order type's help page.
#include "import/ui/SitePageBase.h"

#include <array>
#include <vector>

#include "core/AppBase.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/TextHelpers.h"
#include "import/ui/ImportResources.h"
#include "import/ui/ImportTypePagesResources.h"
#include "platform/ui/FileDialog.h"

BEGIN_MESSAGE_MAP(CSitePageBase, CDialogBase)
ON_CBN_SELCHANGE(IDC_SITE_ORDER_TYPE, OnOrderTypeChanged)
ON_BN_CLICKED(IDC_SITE_BROWSE, OnBrowseFile)
END_MESSAGE_MAP()

namespace {
const char* HelpPageName(int orderType) {
    switch (orderType) {
    case 0:
    case 6: return "TarvelloOrdersAutoTVLO.html";
    case 1: return "EbayOrders.html";
    case 2: return "AmazonMarketPlaceOrders.html";
    case 3: return "AmazonSellerCentralOrders.html";
    case 4: return "PlayTradeOrders.html";
    case 5: return "RomanCartOrders.html";
    case 7: return "EBidOrders.html";
    case 8: return "OsCommerceOrders.html";
    case 9: return "ActinicOrders.html";
    case 10: return "CubeCartOrders.html";
    case 11: return "InterspireOrders.html";
    case 12: return "EdirectoryOrders.html";
    case 13: return "XCartOrders.html";
    case 16: return "ActinicOnlineOrders.html";
    case 17: return "PaypalOrders.html";
    case 18: return "MagentoOrders.html";
    case 19: return "ekmPowershopOrders.html";
    case 20: return "PinnacleCartOrders.html";
    case 21: return "ShopifyOrders.html";
    case 22: return "WooCommerce.html";
    case 23: return "GrouponOrders.html";
    default: return "";
    }
}

// The chooser's default extension text and filter of an order type.
void FileChoice(int orderType, const char*& defaultExt, const char*& filter) {
    switch (orderType) {
    case 2:
        defaultExt = "*.txt, *.*";
        filter = "TXT Files (*.txt)|*.txt|DAT Files (*.dat)|*.dat|All Files (*.*)|*.*|";
        return;
    case 3:
        defaultExt = "*.txt, *.*";
        filter = "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|";
        return;
    case 5:
        defaultExt = "*.zip, *.*";
        filter = "ZIP Files (*.zip)|*.zip|All Files (*.*)|*.*|";
        return;
    case 7:
        defaultExt = "*.tsv, *.*";
        filter = "TSV Files (*.tsv)|*.tsv|All Files (*.*)|*.*|";
        return;
    case 22:
        defaultExt = "*.csv, *.xls, *.*";
        filter = "CSV Files (*.csv)|*.csv|XLS Files (*.xls)|*.xls|All Files (*.*)|*.*|";
        return;
    default: defaultExt = "*.csv, *.*"; filter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|";
    }
}
}  // namespace

CString GetOrderTypeHelpPage(int orderType) {
    const char* page = HelpPageName(orderType);
    return *page ? GetProgramFilePath(CString(TVLO_HELP_FOLDER) + page) : CString();
}

CSitePageBase::CSitePageBase(const CString& orderTypeName, const CString& fileText, BOOL prompt,
                             const CString& typeName, UINT dialogId, int nativeFormat, CWnd* parent)
    : CDialogBase(dialogId, parent),
      m_strFile(fileText),
      m_strName(typeName),
      m_bPrompt(prompt ? 1 : 0),
      m_nNativeFormat(nativeFormat),
      m_strOrderTypeName(orderTypeName) {
    RegisterImportResources();
    RegisterImportTypePagesResources();
}

CSitePageBase::~CSitePageBase() = default;

void CSitePageBase::SetExistingNames(const CStringArray& names) {
    m_strExistingNames.Empty();
    m_arrExistingNames.RemoveAll();
    for (int i = 0; i < names.GetSize(); ++i) {
        m_strExistingNames += EncloseText(names[i], "#");
        m_arrExistingNames.Add(names[i]);
    }
}

void CSitePageBase::DoDataExchange(CDataExchange* dx) {
    if (!m_bNameOnly) {
        DDX_Control(dx, IDC_SITE_ORDER_TYPE, m_cbOrderType);
        DDX_CBString(dx, IDC_SITE_ORDER_TYPE, m_strOrderType);
        DDX_Text(dx, IDC_SITE_FILE, m_strFile);
        DDX_Control(dx, IDC_SITE_HELP, m_browser);
        DDX_Check(dx, IDC_SITE_PROMPT, m_bPrompt);
    }
    DDX_Text(dx, IDC_SITE_NAME, m_strName);
}

BOOL CSitePageBase::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        g_nErrorCode = -41221;
        if (!m_bNameOnly) {
            for (int type = 1; type <= 28; ++type) {
                if (type == 12) continue;
                int item = m_cbOrderType.AddString(ReadImportTypes(type, -1, -1));
                m_cbOrderType.SetItemData(item, static_cast<DWORD_PTR>(type));
            }
            const CString wanted = m_nNativeFormat > 0 ? ReadImportTypes(6, -1, m_nNativeFormat) : m_strOrderTypeName;
            int item = wanted.IsEmpty() ? -1 : m_cbOrderType.FindStringExact(-1, wanted);
            m_cbOrderType.SetCurSel(item < 0 ? 0 : item);
            OnOrderTypeChanged();
        }
        if (!m_bLayoutDone) InitPageLayout({});
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

int CSitePageBase::SelectedOrderType() const {
    int item = m_cbOrderType.m_hWnd ? m_cbOrderType.GetCurSel() : -1;
    return item < 0 ? -1 : static_cast<int>(m_cbOrderType.GetItemData(item));
}

void CSitePageBase::OnOrderTypeChanged() {
    // Only the list is read: the other fields are checked when the page is confirmed.
    int type = SelectedOrderType();
    if (type < 0) return;
    m_cbOrderType.GetLBText(m_cbOrderType.GetCurSel(), m_strOrderType);
    CString page = GetOrderTypeHelpPage(type);
    if (!page.IsEmpty() && m_browser.m_hWnd) m_browser.Navigate(page);
}

void CSitePageBase::OnBrowseFile() {
    try {
        g_nErrorCode = -41222;
        m_strFile = GetDlgItemTextString(IDC_SITE_FILE);
        const char* defaultExt = nullptr;
        const char* filter = nullptr;
        FileChoice(SelectedOrderType(), defaultExt, filter);
        CFileDialog dialog(TRUE, defaultExt, m_strFile.IsEmpty() ? nullptr : m_strFile.GetString(),
                           OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
        if (dialog.DoModal() != IDOK) return;
        m_strFile = dialog.GetPathName();
        SetDlgItemText(IDC_SITE_FILE, m_strFile);
    } catch (...) {
        ReportCurrentException();
    }
}

void CSitePageBase::ValidateName() {
    if (!UpdateData(TRUE)) return;
    bool taken = false;
    for (int i = 0; i < m_arrExistingNames.GetSize() && !taken; ++i) taken = m_arrExistingNames[i] == m_strName;
    if (taken) {
        CString text;
        text.Format("The name '%s' has already been used. Please use a different name.", m_strName);
        AfxMessageBox(text, MB_OK);
    } else {
        for (int type = 1; type <= 22; ++type) {
            if (ReadImportTypes(type, -1, -1) != m_strOrderType) continue;
            m_nFormat = type;
            break;
        }
        EndDialog(IDOK);
    }
    if (m_nFormat > 15) m_nFormat = 6;
}

void CSitePageBase::OnOK() {
    try {
        g_nErrorCode = -41223;
        if (ReadControlsForOk()) ValidateName();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CSitePageBase::ReadControlsForOk() {
    if (!UpdateData(TRUE)) return false;
    if (!g_bErrorFlag) return true;
    g_bErrorFlag = 0;
    return false;
}

void CSitePageBase::InitPageLayout(std::initializer_list<std::pair<UINT, UINT>> own) {
    static const UINT kBase[][2] = {
        {IDC_SITE_ORDER_TYPE, 133}, {IDC_SITE_FILE, 133},       {IDC_SITE_NAME, 133}, {IDC_SITE_BROWSE, 9},
        {IDC_SITE_HELP, 389},       {IDC_SITE_HELP_PLACE, 389}, {IDOK, 10},           {IDCANCEL, 10},
        {IDC_SITE_PROMPT, 6},
    };
    std::vector<std::array<UINT, 2>> pairs;
    for (const auto& entry : kBase) pairs.push_back({entry[0], entry[1]});
    for (const auto& [id, flags] : own) pairs.push_back({id, flags});
    InitLayout(reinterpret_cast<const UINT(*)[2]>(pairs.data()), static_cast<UINT>(pairs.size()));
}

void CSitePageBase::ShowSourceControls(bool download, std::initializer_list<UINT> downloadControls) {
    for (UINT id : downloadControls) ShowDlgControl(id, !download);
    for (UINT id : {IDC_SITE_FILE_LABEL, IDC_SITE_FILE, IDC_SITE_BROWSE, IDC_SITE_PROMPT}) ShowDlgControl(id, download);
    ShowDlgControl(IDC_SITE_HELP_PLACE, true);
    CWnd* place = GetDlgItem(IDC_SITE_HELP_PLACE);
    if (!download && place && m_browser.m_hWnd) {
        CRect r;
        place->GetWindowRect(&r);
        ScreenToClient(&r);
        m_browser.MoveWindow(r);
    }
    ShowDlgControl(IDC_SITE_HELP, download);
}

// The dialog that ticks features on and off, one check box for each bit of two feature sets.
#include "core/ui/ChooseFeaturesDlg.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ui/CoreResources.h"
#include "platform/Process.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FolderChooser.h"

namespace {
// Ties one bit of a feature set to the check box that stands for it. The constructor, the exchange
// and OnOK all walk the same tables, so a new feature needs just one more entry.
struct FeatureBox {
    UINT bit;
    int id;
};
const FeatureBox kFeaturesA[] = {
    {0x2, IDC_FEATURE_PRODUCTS},
    {0x4, IDC_FEATURE_ADDRESSES},
    {0x8, IDC_FEATURE_PAID},
    {0x10, IDC_FEATURE_DELETE_MOVE},
    {0x20, IDC_FEATURE_PURCHASE_ORDERS},
    {0x40, IDC_FEATURE_LOGGED_ON},
    {0x80, IDC_FEATURE_EMAILS},
    {0x100, IDC_FEATURE_SHIP},
    {0x200, IDC_FEATURE_SITES},
    {0x400, IDC_FEATURE_OPTIONS},
    {0x800, IDC_FEATURE_CUSTOMER},
    {0x1000, IDC_FEATURE_ORDER},
    {0x2000, IDC_FEATURE_MEMO},
    {0x4000, IDC_FEATURE_COLOURS},
    {0x8000, IDC_FEATURE_LOCKED},
    {0x10000, IDC_FEATURE_CUSTOM},
    {0x20000, IDC_FEATURE_PRINT},
    {0x40000, IDC_FEATURE_EXPORT},
    {0x80000, IDC_FEATURE_VIEWS},
    {0x200000, IDC_FEATURE_INVOICE_LABEL},
    {0x400000, IDC_FEATURE_PACKING_LIST},
};
// These bits belong to the second set and overlap the first: 0x2 here is IDC_FEATURE_TRACK, while
// in kFeaturesA it is IDC_FEATURE_PRODUCTS. The two masks must not be mixed.
const FeatureBox kFeaturesB[] = {
    {0x1, IDC_FEATURE_PRINT_VALUES}, {0x2, IDC_FEATURE_TRACK},   {0x4, IDC_FEATURE_IMPORT_OPTIONS},
    {0x8, IDC_FEATURE_COMPANY},      {0x10, IDC_FEATURE_IMPORT}, {0x20, IDC_FEATURE_BUTTONS},
};
}  // namespace

CChooseFeaturesDlg::CChooseFeaturesDlg(UINT featuresA, UINT featuresB, CWnd* parent)
    : CDialog(IDD_CHOOSE_FEATURES, parent), m_nFeaturesA(featuresA), m_nFeaturesB(featuresB) {
    RegisterCoreResources();
    // The bits are spread into one int per box because DDX_Check needs a separate variable for
    // each control.
    for (size_t i = 0; i < std::size(kFeaturesA); ++i) m_checksA[i] = (featuresA & kFeaturesA[i].bit) ? 1 : 0;
    for (size_t i = 0; i < std::size(kFeaturesB); ++i) m_checksB[i] = (featuresB & kFeaturesB[i].bit) ? 1 : 0;
}

void CChooseFeaturesDlg::DoDataExchange(CDataExchange* dx) {
    for (size_t i = 0; i < std::size(kFeaturesA); ++i) DDX_Check(dx, kFeaturesA[i].id, m_checksA[i]);
    for (size_t i = 0; i < std::size(kFeaturesB); ++i) DDX_Check(dx, kFeaturesB[i].id, m_checksB[i]);
}

void CChooseFeaturesDlg::OnOK() {
    // The public masks change only after a successful exchange. Cancelling never gets here, so the
    // caller then still finds the values it passed in.
    if (!UpdateData(TRUE)) return;
    m_nFeaturesA = 0;
    m_nFeaturesB = 0;
    // Each ticked box adds its bit: with only the first and third ticked the set becomes 0x2 | 0x8
    // = 0xA.
    for (size_t i = 0; i < std::size(kFeaturesA); ++i)
        if (m_checksA[i]) m_nFeaturesA |= kFeaturesA[i].bit;
    for (size_t i = 0; i < std::size(kFeaturesB); ++i)
        if (m_checksB[i]) m_nFeaturesB |= kFeaturesB[i].bit;
    EndDialog(IDOK);
}

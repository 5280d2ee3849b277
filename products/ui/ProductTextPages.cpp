// The Notes, Feed Details and Custom Values pages: their fields loaded from
// the product, exchanged with the controls and written into the record.
#include "products/ui/ProductTextPages.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "platform/ui/FileDialog.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/ui/ProductSheetResources.h"
#include "views/ui/ChangeName.h"

namespace V = ProductValue;

namespace {
// Holds each page's fields as text from construction to Save, with UpdateData moving them to and
// from the controls. For a new product Product() is null and the fields keep their starting
// values: empty text, the scale setting or the stored captions. Image and custom value controls,
// array slots and record columns are numbered in step, so an offset from the first one finds its
// partners. The custom captions are the exception to the product row: they are read from the
// registry and written back there by Save.
CString Fixed(double value) {
    CString text;
    text.Format("%.02f", value);
    return text;
}
}  // namespace

CProductNotesPage::CProductNotesPage(COurPages& sheet) : CProductPage(IDD_PRODUCT_NOTES, sheet, COurPages::Notes) {
    if (const CDBProductDetails* p = Product()) m_strNotes = p->m_sNotes;
}

void CProductNotesPage::DoDataExchange(CDataExchange* dx) {
    CProductPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PN_NOTES, m_strNotes);
}

void CProductNotesPage::Save(CProductRecord& record) { record.m_astrValues[V::Notes] = m_strNotes; }

// One handler serves the five browse buttons and gets the id of the one clicked. The range, the
// arrays of five, the loops and the check in OnBrowseImage must change together.
BEGIN_MESSAGE_MAP(CProductFeedDetailsPage, CProductPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PF_BROWSE_FIRST, IDC_PF_BROWSE_FIRST + 4, OnBrowseImage)
END_MESSAGE_MAP()

CProductFeedDetailsPage::CProductFeedDetailsPage(COurPages& sheet)
    : CProductPage(IDD_PRODUCT_FEED_DETAILS, sheet, COurPages::FeedDetails) {
    try {
        g_nErrorCode = -22601;
        const CString scale =
            CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", "30");
        // All five scales start with the setting, or "30" without one. A loaded product replaces
        // them with its own, in two decimals, so a stored 30 shows as "30.00".
        for (CString& s : m_strScale) s = scale;
        if (const CDBProductDetails* p = Product()) {
            m_strAvailability = p->m_sAvailability;
            m_strBrand = p->m_sBrand;
            m_strCategory = p->m_sCategory;
            m_strCondition = p->m_sCondition;
            m_strShippingDest = p->m_sShippingDest;
            m_strDuration = p->m_sDuration;
            m_strManufacturer = p->m_sManufacturer;
            m_strOriginalPrice = Fixed(p->m_dOriginalPrice);
            m_strProductType = p->m_sProductType;
            m_strSearchTerms = p->m_sSearchTerms;
            m_strSellingFormat = p->m_sSellingFormat;
            m_strWebPage = p->m_sWebPage;
            m_strASIN = p->m_sASIN;
            for (int n = 0; n < 5; ++n) {
                m_strImage[n] = p->m_sImage[n];
                m_strScale[n] = Fixed(p->m_dImageScale[n]);
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductFeedDetailsPage::DoDataExchange(CDataExchange* dx) {
    CProductPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PF_AVAILABILITY, m_strAvailability);
    DDX_Text(dx, IDC_PF_BRAND, m_strBrand);
    DDX_Text(dx, IDC_PF_CATEGORY, m_strCategory);
    DDX_Text(dx, IDC_PF_CONDITION, m_strCondition);
    DDX_Text(dx, IDC_PF_SHIPPING_DEST, m_strShippingDest);
    DDX_Text(dx, IDC_PF_DURATION, m_strDuration);
    DDX_Text(dx, IDC_PF_MANUFACTURER, m_strManufacturer);
    DDX_Text(dx, IDC_PF_ORIGINAL_PRICE, m_strOriginalPrice);
    DDX_Text(dx, IDC_PF_PRODUCT_TYPE, m_strProductType);
    DDX_Text(dx, IDC_PF_SEARCH_TERMS, m_strSearchTerms);
    DDX_Text(dx, IDC_PF_SELLING_FORMAT, m_strSellingFormat);
    DDX_Text(dx, IDC_PF_WEB_PAGE, m_strWebPage);
    DDX_Text(dx, IDC_PF_ASIN, m_strASIN);
    // Relies on consecutive control ids: the fifth image is IDC_PF_IMAGE_FIRST + 4.
    for (int n = 0; n < 5; ++n) {
        DDX_Text(dx, IDC_PF_IMAGE_FIRST + n, m_strImage[n]);
        DDX_Text(dx, IDC_PF_SCALE_FIRST + n, m_strScale[n]);
    }
}

BOOL CProductFeedDetailsPage::OnInitDialog() {
    CProductPage::OnInitDialog();
    EnableControls();
    return TRUE;
}

void CProductFeedDetailsPage::EnableControls() {
    // Enables the path, browse button and scale of all five images, fifteen controls, whether or
    // not a product was loaded.
    for (int n = 0; n < 5; ++n)
        for (int id : {IDC_PF_IMAGE_FIRST + n, IDC_PF_BROWSE_FIRST + n, IDC_PF_SCALE_FIRST + n})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(TRUE);
}

void CProductFeedDetailsPage::OnBrowseImage(UINT id) {
    // The distance from the first button is the array index: IDC_PF_BROWSE_FIRST + 2 fills
    // m_strImage[2], the third image.
    const int n = static_cast<int>(id) - IDC_PF_BROWSE_FIRST;
    if (n < 0 || n > 4) return;
    // UpdateData(FALSE) at the end rewrites every field on the page, so anything typed must be
    // taken into the members first or it would be lost.
    UpdateData(TRUE);
    // A path already entered is offered as the starting file name; an empty one is passed as null.
    CFileDialog dialog(TRUE, "*.jpg, *.gif, *.png, *.*", m_strImage[n].IsEmpty() ? nullptr : m_strImage[n].GetString(),
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "JPG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|PNG Files (*.png)|*.png|All Files (*.*)|*.*|",
                       this);
    if (dialog.DoModal() != IDOK) return;
    m_strImage[n] = dialog.GetPathName();
    UpdateData(FALSE);
}

void CProductFeedDetailsPage::Save(CProductRecord& record) {
    CStringArray& v = record.m_astrValues;
    v[V::Availability] = m_strAvailability;
    v[V::Brand] = m_strBrand;
    v[V::Category] = m_strCategory;
    v[V::Condition] = m_strCondition;
    v[FindProductColumn("ShippingDest")] = m_strShippingDest;
    v[V::Duration] = m_strDuration;
    v[V::Manufacturer] = m_strManufacturer;
    v[FindProductColumn("OriginalPrice")] = m_strOriginalPrice;
    v[V::ProductType] = m_strProductType;
    v[V::SearchTerms] = m_strSearchTerms;
    v[V::SellingFormat] = m_strSellingFormat;
    v[V::WebPage] = m_strWebPage;
    v[V::ASIN] = m_strASIN;
    // The five image columns must follow one another in the record, and so must the five scale
    // columns.
    for (int n = 0; n < 5; ++n) {
        v[V::Image1 + n] = m_strImage[n];
        v[V::Image1Scale + n] = m_strScale[n];
    }
}

BEGIN_MESSAGE_MAP(CProductCustomValuesPage, CProductPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PC_CAPTION_FIRST, IDC_PC_CAPTION_FIRST + 19, OnRenameCaption)
END_MESSAGE_MAP()

int CProductCustomValuesPage::ValueControl(int number) {
    // The edits' ids form three runs, so one offset can't cover them: value 10 is
    // IDC_PC_VALUE_FIRST + 9, 11 has its own id, and 20 is IDC_PC_VALUE_12 + 8. The number must be
    // 1 to 20, as it isn't checked here.
    if (number <= 10) return IDC_PC_VALUE_FIRST + number - 1;
    if (number == 11) return IDC_PC_VALUE_11;
    return IDC_PC_VALUE_12 + number - 12;
}

CProductCustomValuesPage::CProductCustomValuesPage(COurPages& sheet)
    : CProductPage(IDD_PRODUCT_CUSTOM_VALUES, sheet, COurPages::CustomValues) {
    CRegistryKey reg;
    for (int i = 0; i < 20; ++i) {
        CString name, fallback;
        // The registry name counts from 0 and the visible caption from 1: CustomName0 falls back
        // to "Custom Value 1:". Save builds the same names, so both must change together.
        name.Format("%s%ld", "CustomName", static_cast<long>(i));
        fallback.Format("Custom Value %ld:", static_cast<long>(i + 1));
        m_strCaption[i] = reg.ReadString(REG_PRODUCT_TVLO, "\\ProductDetails", name, fallback);
    }
    if (const CDBProductDetails* p = Product())
        for (int i = 0; i < 20; ++i) m_strValue[i] = p->m_sCustVal[i];
}

void CProductCustomValuesPage::DoDataExchange(CDataExchange* dx) {
    CProductPage::DoDataExchange(dx);
    for (int i = 0; i < 20; ++i) {
        DDX_Text(dx, ValueControl(i + 1), m_strValue[i]);
        // The caption is the text of the rename button itself, so a new one appears through the
        // same exchange as the values.
        DDX_Text(dx, IDC_PC_CAPTION_FIRST + i, m_strCaption[i]);
    }
}

BOOL CProductCustomValuesPage::OnInitDialog() {
    CProductPage::OnInitDialog();
    // Counts from 1 because ValueControl takes the number of the value, not its array index.
    for (int i = 1; i <= 20; ++i)
        if (CWnd* control = GetDlgItem(ValueControl(i))) control->EnableWindow(TRUE);
    return TRUE;
}

void CProductCustomValuesPage::OnRenameCaption(UINT id) {
    const int i = static_cast<int>(id) - IDC_PC_CAPTION_FIRST;
    if (i < 0 || i > 19) return;
    // Keeps the values typed so far, which the UpdateData(FALSE) below would otherwise overwrite.
    UpdateData(TRUE);
    CChangeName dialog(this);
    dialog.m_strName = m_strCaption[i];
    if (dialog.DoModal() != IDOK) return;
    // Changes only the member and the button; the registry gets the caption in Save, so closing
    // the sheet without saving drops it.
    m_strCaption[i] = dialog.m_strName;
    UpdateData(FALSE);
}

void CProductCustomValuesPage::Save(CProductRecord& record) {
    CRegistryKey reg;
    for (int i = 0; i < 20; ++i) {
        // Needs the twenty custom value columns to be consecutive in the record.
        record.m_astrValues[V::CustVal1 + i] = m_strValue[i];
        CString name;
        name.Format("%s%ld", "CustomName", static_cast<long>(i));
        // Writes all twenty captions, renamed or not, so a fallback such as "Custom Value 1:" is
        // stored as well after the first save.
        reg.WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", name, m_strCaption[i]);
    }
}

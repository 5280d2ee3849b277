// Every dialog and page template of the main program, opened offscreen as
// designed and grown: texts fit their controls, group frames run clear of
// them, list columns are at least their headings.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <map>

#include "commands/ui/GdprResources.h"
#include "commands/ui/OrderRefundDlg.h"
#include "connectors/amazon/ui/AmazonProductOptionsDlg.h"
#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"
#include "connectors/amazon/ui/AmazonShippedReportDlg.h"
#include "connectors/amazon/ui/AmazonShippingOptionsDlg.h"
#include "connectors/ebay/ui/EbayOptionsResources.h"
#include "connectors/shopfiles/ui/ExportOrdersDlg.h"
#include "connectors/shopfiles/ui/SelectOrdersFile.h"
#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "connectors/shopify_magento/ui/ShopifyOptionsResources.h"
#include "core/ui/CoreResources.h"
#include "core/ui/PrintResources.h"
#include "core/ui/ReplyMessageDlg.h"
#include "core/ui/ServiceResources.h"
#include "core/ui/ThemeProgramResources.h"
#include "core/ui/ViewsResources.h"
#include "couriers/framework/ui/CourierPageResources.h"
#include "couriers/framework/ui/LabelHousekeepingResources.h"
#include "couriers/framework/ui/LabelPreviewDlg.h"
#include "couriers/framework/ui/OrderWeightResources.h"
#include "couriers/framework/ui/ShippingOptionsResources.h"
#include "couriers/framework/ui/TrackOrdersResources.h"
#include "couriers/parcelhub/ui/ParcelHubDefaults.h"
#include "couriers/webservices/ui/CourierOptionsResources.h"
#include "couriers/webservices/ui/WebServiceDefaults.h"
#include "database/ui/DatabaseResources.h"
#include "email/ui/EmailCustomersPage.h"
#include "email/ui/EmailEditorResources.h"
#include "email/ui/EmailResources.h"
#include "email/ui/MailingListResources.h"
#include "email/ui/MailingListSheetResources.h"
#include "email/ui/TestEmailSettingsDlg.h"
#include "import/ui/AmazonFileDialogsResources.h"
#include "import/ui/ImportOrdersResources.h"
#include "import/ui/ImportResources.h"
#include "import/ui/ImportTypePagesResources.h"
#include "import/ui/NativeImportResources.h"
#include "import/ui/OsCommerceOptionsResources.h"
#include "import/ui/RakutenOptionsResources.h"
#include "mainwindow/ui/FastPickDlg.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/SetupPagesResources.h"
#include "mainwindow/ui/SetupWizardPages.h"
#include "orders/ui/AddStockResources.h"
#include "orders/ui/CustomerManagerResources.h"
#include "orders/ui/OrderDetailsResources.h"
#include "orders/ui/OrderLinesResources.h"
#include "orders/ui/OrderShippingResources.h"
#include "platform/ui/DialogTemplate.h"
#include "printing/ui/EnterSupplierDlg.h"
#include "printing/ui/FormatAddressResources.h"
#include "printing/ui/ImageMakerResources.h"
#include "printing/ui/PrintFieldsResources.h"
#include "printing/ui/ReportOptionsResources.h"
#include "printing/ui/ReportsPageResources.h"
#include "products/ui/ProductDialogResources.h"
#include "products/ui/ProductManagerResources.h"
#include "products/ui/ProductSheetResources.h"
#include "products/ui/StockLogSettingsDlg.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "views/ui/HighlightColourResources.h"
#include "views/ui/MailingListSearchResources.h"
#include "views/ui/OptionsResources.h"
#include "views/ui/OrderListDialogResources.h"
#include "views/ui/ProcessingTasksResources.h"
#include "views/ui/ViewEditorResources.h"
#include "views/ui/ViewOrderResources.h"
#include "views/ui/ViewsWindowsResources.h"

// In a file of its own: the sites' resource ids share names with the import's and the core's.
void RegisterSitesTemplates();

namespace {

// Every table of templates the main program's libraries hold; a few register
// theirs when their window is made.
void RegisterEveryTemplate() {
    // The tables must be registered before the test asks for the template ids, since
    // RegisteredDialogTemplateIds can only list what has been registered by then. A library that
    // gains its own resource table needs its call here. If the table lies in one of the folders
    // that TemplatesInTheTree reads, leaving the call out can bring the number of ids below the
    // number of entries and fail the test.
    RegisterCoreResources();
    RegisterPrintResources();
    RegisterServiceResources();
    RegisterThemeProgramResources();
    RegisterViewsResources();
    RegisterDatabaseResources();
    RegisterViewOrderResources();
    RegisterOptionsResources();
    RegisterViewsWindowsResources();
    RegisterOrderListDialogResources();
    RegisterProcessingTasksResources();
    RegisterHighlightColourResources();
    RegisterMailingListSearchResources();
    RegisterViewEditorResources();
    RegisterReportsPageResources();
    RegisterImageMakerResources();
    RegisterPrintFieldsResources();
    RegisterFormatAddressResources();
    RegisterReportOptionsResources();
    RegisterMailingListSheetResources();
    RegisterMailingListResources();
    RegisterEmailResources();
    RegisterEmailEditorResources();
    RegisterEbayOptionsResources();
    RegisterShopFileOptionsResources();
    RegisterExportOrdersResources();
    RegisterShopifyOptionsResources();
    RegisterTrackOrdersResources();
    RegisterGdprResources();
    RegisterOrderLinesResources();
    RegisterOrderDetailsResources();
    RegisterOrderShippingResources();
    RegisterCustomerManagerResources();
    RegisterAddStockResources();
    RegisterImportResources();
    RegisterImportTypePagesResources();
    RegisterImportOrdersResources();
    RegisterNativeImportResources();
    RegisterRakutenOptionsResources();
    RegisterOsCommerceOptionsResources();
    RegisterAmazonFileDialogsResources();
    RegisterSitesTemplates();
    RegisterMainWindowResources();
    RegisterSetupPagesResources();
    RegisterOrderWeightResources();
    RegisterCourierPageResources();
    RegisterWebServicePageResources();
    RegisterLabelHousekeepingResources();
    RegisterShippingOptionsResources();
    RegisterCourierOptionsResources();
    RegisterProductManagerResources();
    RegisterProductSheetResources();
    RegisterProductDialogResources();
    // From here on no window is run. The objects are built only because making them registers
    // their templates, and they are destroyed in reverse order when the function returns. The test
    // reads the ids after that, so it relies on a registration outliving the object that caused
    // it. The arguments are just enough to satisfy the constructors, and a new dialog that
    // registers itself in this way joins the list as one more local.
    CAmazonShippingOptionsDlg amazonShippingOptions;
    CSetupWizardPage wizardPage(0, 0);
    CCompanyDetails companyDetails;
    CSelectOrdersFile selectOrdersFile("", 0);
    CAmazonProductOptionsDlg amazonProductOptions;
    CAmazonSCOptionsDlg amazonOptions(false, 0);
    CAmazonShippedReportDlg amazonShippedReport;
    CStockLogSettingsDlg stockLogSettings;
    CEnterSupplier enterSupplier;
    CFastPickDlg fastPick(nullptr);
    CEmailCustomersPage emailCustomers;
    CTestEmailSettingsDlg testEmail(0, "", 25, "", "", "", "", -1, 0);
    CReplyMessageDlg reply("", "", nullptr);
    CLabelPreviewDlg labelPreview("", nullptr, LABEL_PREVIEW_PRINT);
    CParcelHubDefaults parcelHub;
    COrderRefundDlg orderRefund(-1);
}

// How many templates the resource files of the tree hold: an entry of a
// template table starts with its IDD_ id.
int TemplatesInTheTree() {
    // The count comes from the source text and not from the registered tables. That makes it an
    // independent figure to hold the registration against: a table that is compiled but never
    // registered still counts here.
    int count = 0;
    // The brace and the id must stand together at the start of a line, after optional blanks. A
    // line such as "    {IDD_EBAY_SITE_PAGE, ..." counts once, while one with a space after the
    // brace, or one commented out with slashes, does not count. Two entries on one line would
    // count as one, so the tables have to keep one entry to a line.
    const QRegularExpression entry("^\\s*\\{IDD_");
    // Both folders are taken relative to the source folder compiled into the test, so the result
    // does not depend on the directory the test is started from. A folder that does not exist
    // gives an empty list and adds nothing.
    for (const char* folder : {"resources/tvlo", "import/ui"}) {
        QDir dir(QString(TVLO_SOURCE_DIR "/") + folder);
        // entryList looks in this folder only, not in its subfolders, and returns bare names,
        // which is why filePath has to put the folder back before the file is opened. The two
        // patterns cover tables kept in .inc files and those written straight into a
        // *Resources.cpp.
        for (const QString& name : dir.entryList({"*.inc", "*Resources.cpp"}, QDir::Files)) {
            QFile file(dir.filePath(name));
            // A file that cannot be opened adds nothing to the count, and the loop goes on with
            // the next one.
            if (!file.open(QIODevice::ReadOnly)) continue;
            QTextStream in(&file);
            while (!in.atEnd())
                if (entry.match(in.readLine()).hasMatch()) ++count;
        }
    }
    return count;
}

}  // namespace

// The test registers everything, compares the number of ids with the source tree, then sends each
// id through the fit check and reports all findings together. No template is named here except the
// four exceptions, so a newly registered one is checked without any change to this test.
TEST_F(UiTest, EveryTemplateOfTheTreeFitsAsDesignedAndGrown) {
    RegisterEveryTemplate();
    const std::vector<UINT> ids = RegisteredDialogTemplateIds();
    // This is a lower bound, not an equality, because templates registered from folders that the
    // count does not read make the id list longer. With 200 entries in the tree, 230 ids pass and
    // 199 fail. The cast keeps the comparison between two signed numbers.
    EXPECT_GE(static_cast<int>(ids.size()), TemplatesInTheTree());
    // Templates that a plain dialog cannot show as their windows do, each with its reason.
    // The order-source pages hold a download set and a file set of controls in one place and
    // show one set at a time: their own tests check each set (SitePagePicturesTest, AmazonMWSSitePageTest).
    const std::map<UINT, const char*> known = {
        {IDD_EBAY_SITE_PAGE, "two sets in one place"},
        {IDD_SHOPIFY_SITE_PAGE, "two sets in one place"},
        {IDD_MAGENTO_SITE_PAGE, "two sets in one place"},
        {IDD_AMAZON_MWS_SITE_PAGE, "two sets in one place"},
    };
    // Findings are gathered over all templates before anything is asserted, so one run shows the
    // whole list and does not stop at the first template that fails.
    std::vector<std::string> faults;
    for (UINT id : ids) {
        // The check runs before the exceptions are looked up. A template in the known map
        // therefore still goes through it, with the same output folder, and only its findings are
        // dropped.
        std::vector<std::string> found = TemplateFitFaults(id, TVLO_TEST_OUTPUT_DIR);
        // The exception covers the whole template: one listed in the map can gain a new finding of
        // any kind without failing here. That is why each entry needs its reason, and why the
        // tests named above have to cover those pages.
        if (known.count(id)) continue;
        faults.insert(faults.end(), found.begin(), found.end());
    }
    // One finding goes on each line. Two findings "a" and "b" give the message "2 faults:"
    // followed by a line for each.
    std::string list;
    for (const std::string& f : faults) list += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << list;
}

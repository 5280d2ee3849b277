// The Import Orders dialog's commands on its import types, driven offscreen
// through their controls: Add (order type choice, page, options), Edit,
// Delete and Options, the processing tasks, central invoice numbers, the
// website stock notice, the automation program, and remote files fetched,
// imported and removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "ChildRole.h"
#include "FtpPeer.h"
#include "NativeOrderFixtures.h"
#include "SftpPeer.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"
#include "connectors/ebay/ui/EbayOptionsDlg.h"
#include "connectors/shopfiles/ui/XCartOptionsDlg.h"
#include "connectors/shopify_magento/ui/ShopifyOptionsDlg.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/MutexLock.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/RemoteFileDefinition.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "import/ui/ImportTypePagesResources.h"
#include "import/ui/NativeImportOptionsDlg.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/ListCtrl.h"
#include "resources/tvlo/AmazonSCOptionsResource.h"
#include "resources/tvlo/EbayOptionsResource.h"
#include "resources/tvlo/NativeImportResource.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "resources/tvlo/ProcessingTasksResource.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "resources/tvlo/ShopFileOptionsResource.h"
#include "resources/tvlo/ShopifyOptionsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Registry subpath for the m_reg calls below. The C++ escape makes it a single backslash followed
// by TVLO.
const char kTvlo[] = "\\TVLO";
// Control ids of the order type choices, given as numbers. The Add tests click them in
// IDD_SELECT_ORDER_TYPE before OK, so they must match that template, or the wrong site page opens.
const UINT kOtherShoppingCarts = 1856, kMagento = 1849, kEbay = 1840;

// Shared fixture of both suites. A test builds a CImportOrdersDlg, fills its types with SetTypes,
// and hands Run one driver per dialog template. DoModal then works through nested dialogs
// synchronously, while message boxes are collected in m_boxes instead of being shown. Checks
// inside the drivers see the live dialog; checks after Run look at what was stored.
class ImportTypeCommandsTest : public UiTestOn<SiteEngineTest> {
protected:
    // The base SetUp runs first because Home() is used below it.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // The backend captures this and reads m_nAnswer at the moment a box appears, so a driver
        // can change the answer between two clicks, as the delete test does with IDNO and then
        // IDYES.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.push_back(text);
            return m_nAnswer;
        });
        // Each test gets its own copy of the type names under Home(), and ClearImportTypes follows
        // the write. The expectations below compare list texts with ReadImportTypes rather than
        // with fixed words.
        WriteWholeFile(Home() + "QW_Types.ini", ReadWholeFile(TVLO_SEED_DIR "/QW_Types.ini"));
        ClearImportTypes();
    }
    // The hook left by Run captures this, so it is removed while the fixture still exists and
    // before the base class tears down its own state.
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Builds a type that has never been imported. Fields not set here, such as promptForFile and
    // inUse, keep the defaults of ImportTypeEntry. An empty file or one starting with # is passed
    // through as it is.
    static ImportTypeEntry Type(const char* name, int orderType, long id, const CString& file) {
        ImportTypeEntry e;
        e.name = name;
        e.orderType = orderType;
        e.typeId = id;
        e.file = file;
        e.lastImport = NeverImportedTime();
        return e;
    }
    // Replaces the types in the dialog's own m_import, not in the store, so it must run after the
    // constructor and before Run. The selected argument is a row index, and -1 means no row.
    static void SetTypes(CImportOrdersDlg& dialog, std::initializer_list<ImportTypeEntry> types, int selected) {
        // Setting the count to 0 drops whatever the constructor loaded; AddType then fills from
        // the first slot, so row numbers follow the order of the initializer list.
        dialog.m_import.m_nTypeCount = 0;
        for (const ImportTypeEntry& e : types) dialog.m_import.AddType(e);
        dialog.m_import.m_nSelectedRow = selected;
    }
    // Runs the dialog: drivers by template id work on each dialog as it opens; the ids opened are kept in order.
    INT_PTR Run(CImportOrdersDlg& dialog, std::map<UINT, std::function<void(CDialog&)>> drivers) {
        // Cleared on each call, since one test may run two dialogs and then compare m_opened with
        // the second run only.
        m_opened.clear();
        // The drivers are captured by value because the hook stays installed after Run returns,
        // until the next Run or TearDown. The drivers themselves hold references to the test's
        // locals, which is fine while DoModal is still inside the test.
        SetModalDialogHook([this, drivers](CDialog& d) {
            // The id is recorded before the driver runs. A driver's click can open further
            // dialogs, so this order puts the outer dialog ahead of the ones nested in it.
            m_opened.push_back(d.GetTemplateId());
            // A dialog without a driver is only recorded, which lets a test see an unexpected
            // dialog in m_opened.
            auto found = drivers.find(d.GetTemplateId());
            if (found != drivers.end()) found->second(d);
        });
        return dialog.DoModal();
    }
    // Valid only for the Import Orders dialog. The cast is unchecked, and on another template the
    // control id would not lead to this list.
    static CListCtrl& List(CDialog& d) { return *static_cast<CListCtrl*>(d.GetDlgItem(IDC_IO_TYPE_LIST)); }
    // Also an unchecked cast: call it only from the IDD_IMPORT_ORDERS driver, where the hook is
    // known to pass a CImportOrdersDlg.
    static CImportOrdersDlg& Import(CDialog& d) { return static_cast<CImportOrdersDlg&>(d); }
    // Saves a picture for people to look at. The test checks only that saving worked and compares
    // no pixels.
    static void Picture(CDialog& d, const char* name) {
        CString png;
        png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png));
    }
    // Looks for a part of the text in every box collected since m_boxes was last cleared, so clear
    // it before the click in question or an older message can satisfy the check.
    bool Said(const char* text) const {
        for (const CString& box : m_boxes)
            if (box.Find(text) >= 0) return true;
        return false;
    }
    // Reads the preset number stored for one type id, for example NANativeImportFormat2 for id 2.
    // The default of -1 keeps a value that was never written apart from a stored preset 0.
    int Preset(long id) {
        return m_reg.ReadInt(REG_PRODUCT_TVLO, kTvlo, NumberedName("NANativeImportFormat", id, 0), -1);
    }
    // Grows over the whole test. Tests that count messages clear it just before the click they are
    // checking.
    std::vector<CString> m_boxes;
    // Template ids in the order the dialogs opened during the latest Run.
    std::vector<UINT> m_opened;
    // Returned for every message box until a driver changes it.
    int m_nAnswer = IDOK;
    CRegistryKey m_reg;
};

// Walks the whole Add sequence for a plain CSV type and then reads the result back from the store.
// Name and path contain quotes, a backslash and brackets on purpose: brackets also delimit the
// fields of a remote definition, so these characters show whether a plain value survives storing
// unchanged.
TEST_P(ImportTypeCommandsTest, AddingANativeTypeAsksItsKindItsPageAndItsOptionsAndIsStoredWhole) {
    const CString file = Home() + "in box/orders [new].csv";
    const CString name = "Tom's \"shop\" \\ [main]";
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    // One existing type with id 4, so the new type has a known next id of 5 and lands in row 1.
    SetTypes(dialog, {Type("Ebay", 1, 4, "")}, 0);
    // Starts at a value no type has, so the check after Run fails if the options dialog never
    // opened.
    long optionsId = -1;
    bool optionsChoosePreset = false;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      // The click returns only when the order type choice, the page and the
                      // options have all closed. The lines after it therefore see the finished
                      // row.
                      ClickDlgButton(&d, IDC_IO_ADD);
                      // Guards the reads of row 1 below. A failed ASSERT leaves only this lambda,
                      // not the test function.
                      ASSERT_EQ(List(d).GetItemCount(), 2);
                      EXPECT_EQ(List(d).GetItemText(1, 0), name);
                      EXPECT_EQ(List(d).GetItemText(1, 1), "Other Shopping Carts, CSV import (TVLO Format)");
                      EXPECT_EQ(List(d).GetItemText(1, 2), file);
                      EXPECT_EQ(List(d).GetItemText(1, 3), "Never");
                      // The Y comes from the prompt box ticked on the page below, and reappears as
                      // promptForFile in the stored type.
                      EXPECT_EQ(List(d).GetItemText(1, 5), "Y");
                      EXPECT_EQ(Import(d).GetSelectedIndex(), 1);
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_SELECT_ORDER_TYPE,
                  [&](CDialog& d) {
                      ClickDlgButton(&d, kOtherShoppingCarts);
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_REMOTE_FILE_SITE_PAGE,
                  [&](CDialog& d) {
                      // The page suggests the name of order type 6 until the user types another.
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_SITE_NAME), ReadImportTypes(6));
                      EXPECT_FALSE(d.GetDlgItem(IDC_RF_SERVER)->IsWindowEnabled()) << "a local file at first";
                      TypeDlgItemText(&d, IDC_SITE_NAME, name);
                      TypeDlgItemText(&d, IDC_SITE_FILE, file);
                      ClickDlgButton(&d, IDC_SITE_PROMPT);
                      Picture(d, "dialog-272");
                      // Only messages raised by OK count here. The loop after the click turns each
                      // into a failure that shows its text, which says more than a bare size
                      // check.
                      m_boxes.clear();
                      EXPECT_EQ(g_bErrorFlag, 0);
                      ClickDlgButton(&d, IDOK);
                      for (const CString& box : m_boxes) ADD_FAILURE() << box.GetString();
                  }},
                 {IDD_NATIVE_IMPORT_OPTIONS, [&](CDialog& d) {
                      auto& options = static_cast<CNativeImportOptions&>(d);
                      // The values are copied out because the options object belongs to the
                      // running dialog and must not be read after Run.
                      optionsId = options.m_nTypeId;
                      optionsChoosePreset = options.m_bChoosePreset;
                      ClickDlgButton(&d, IDOK);
                  }}});
    // Comparing the whole list proves both the order of the steps and that no extra dialog opened.
    EXPECT_EQ(m_opened, (std::vector<UINT>{IDD_IMPORT_ORDERS, IDD_SELECT_ORDER_TYPE, IDD_REMOTE_FILE_SITE_PAGE,
                                           IDD_NATIVE_IMPORT_OPTIONS}));
    EXPECT_EQ(optionsId, 5) << "the new type's id, one above the largest";
    EXPECT_TRUE(optionsChoosePreset);
    // Preset 0 must really have been written: an absent value would read as -1.
    EXPECT_EQ(Preset(5), 0);
    // A newly built CImportOrders loads its types from the store, so these checks cover what OK
    // saved and not what the dialog still holds in memory.
    CImportOrders stored(false, nullptr, "Shop", true, false, "", true);
    ASSERT_EQ(stored.m_nTypeCount, 2);
    const ImportTypeEntry& added = stored.m_aTypes[1];
    EXPECT_EQ(added.name, name);
    EXPECT_EQ(added.file, file);
    EXPECT_EQ(added.orderType, 6);
    EXPECT_EQ(added.typeId, 5);
    EXPECT_TRUE(added.promptForFile);
    // Times are compared through GetTime, and the type must still count as never imported after
    // being saved and loaded.
    EXPECT_EQ(added.lastImport.GetTime(), NeverImportedTime().GetTime());
}

// Magento is not an order type of its own in the store. It is saved as order type 6 with preset 1
// under the type's id, and the list turns that pair back into the Magento name.
TEST_P(ImportTypeCommandsTest, AddingMagentoStoresItsPresetAndAppliesItToTheOptions) {
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    // With no types the new one gets id 1, which is why Preset(1) is read at the end; that the
    // preset's value is also 1 is a coincidence.
    SetTypes(dialog, {}, -1);
    int optionsPreset = -1;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      ClickDlgButton(&d, IDC_IO_ADD);
                      ASSERT_EQ(List(d).GetItemCount(), 1);
                      // The list shows name 18 although the stored order type is 6, so the display
                      // has to take the preset into account.
                      EXPECT_EQ(List(d).GetItemText(0, 1), ReadImportTypes(18));
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_SELECT_ORDER_TYPE,
                  [&](CDialog& d) {
                      ClickDlgButton(&d, kMagento);
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_MAGENTO_SITE_PAGE,
                  [&](CDialog& d) {
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_SITE_NAME), "Magento");
                      // Switches the page to a file before the path is typed, so the type stores
                      // the plain path and no bracketed download definition.
                      ClickDlgButton(&d, IDC_SITE_FROM_FILE);
                      TypeDlgItemText(&d, IDC_SITE_FILE, "/data/magento.csv");
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_NATIVE_IMPORT_OPTIONS, [&](CDialog& d) {
                      optionsPreset = static_cast<CNativeImportOptions&>(d).m_nPresetFormat;
                      ClickDlgButton(&d, IDOK);
                  }}});
    // The options dialog must already open with the chosen preset, not just find it in the
    // registry later.
    EXPECT_EQ(optionsPreset, 1);
    EXPECT_EQ(Preset(1), 1);
    CImportOrders stored(false, nullptr, "Shop", true, false, "", true);
    ASSERT_EQ(stored.m_nTypeCount, 1);
    EXPECT_EQ(stored.m_aTypes[0].orderType, 6);
    EXPECT_EQ(stored.m_aTypes[0].file, "/data/magento.csv");
}

// Two runs: a full table in which Add must stop before any dialog opens, then two cancelled Adds,
// one at each step, that must leave the single type alone.
TEST_P(ImportTypeCommandsTest, AddingStopsAtAHundredTypesCountingDeletedOnesAndACancelAddsNothing) {
    CImportOrdersDlg full(false, nullptr, "Shop", true, false, "", true);
    full.m_import.m_nTypeCount = 0;
    // Fills every slot but marks the odd ones as not in use. With a limit of 100, only 50 types
    // are live, yet Add must still refuse, because deleted entries keep their slot.
    for (int i = 0; i < kMaxImportTypes; ++i) {
        ImportTypeEntry e = Type("T", 6, i + 1, "");
        e.name.Format("Type %d", i);
        e.inUse = i % 2 == 0;
        full.m_import.AddType(e);
    }
    Run(full, {{IDD_IMPORT_ORDERS, [&](CDialog& d) {
                    m_boxes.clear();
                    ClickDlgButton(&d, IDC_IO_ADD);
                    ClickDlgButton(&d, IDOK);
                }}});
    // Only the main dialog opened: the limit is checked before the user is asked for an order
    // type.
    EXPECT_EQ(m_opened, std::vector<UINT>{IDD_IMPORT_ORDERS});
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0],
              "You can only create 100 different order types. The order types are the different stores "
              "you can connect to and import orders from.");

    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    SetTypes(dialog, {Type("One", 6, 1, "/a.csv")}, 0);
    // Counts the openings of the order type choice. The post-increment gives 0 on the first, which
    // is cancelled, and 1 on the second, which is accepted so that the page can be cancelled
    // instead.
    int asked = 0;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      ClickDlgButton(&d, IDC_IO_ADD);  // the kind refused
                      ClickDlgButton(&d, IDC_IO_ADD);  // the page refused
                      EXPECT_EQ(List(d).GetItemCount(), 1);
                      // The count in memory is checked as well as the list, since an entry added
                      // too early could stay in the array without showing as a row.
                      EXPECT_EQ(Import(d).m_import.m_nTypeCount, 1);
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_SELECT_ORDER_TYPE, [&](CDialog& d) { ClickDlgButton(&d, asked++ == 0 ? IDCANCEL : IDOK); }},
                 {IDD_EBAY_SITE_PAGE, [&](CDialog& d) { ClickDlgButton(&d, IDCANCEL); }}});
    // The second choice is confirmed without clicking a type, and the eBay page follows, so eBay
    // is what the dialog offers at first.
    EXPECT_EQ(m_opened,
              (std::vector<UINT>{IDD_IMPORT_ORDERS, IDD_SELECT_ORDER_TYPE, IDD_SELECT_ORDER_TYPE, IDD_EBAY_SITE_PAGE}));
}

// Two edits in one run. Row 0 keeps its order type and therefore its id, while row 1 gets another
// order type and with it a new id. The first edit also tries a name the other row already has.
TEST_P(ImportTypeCommandsTest, EditingKeepsTheDefinitionOutOfTheListRefusesATakenNameAndANewOrderTypeGetsANewId) {
    // A remote definition starts with # and carries the connection fields in brackets. The list
    // may show only the #, while the page shows the parts in their own controls.
    const CString definition = "#[0][ftp.example][1][shop][70][30][21][/out/orders.csv]";
    // With separate settings on, options are read per type id. Backup On7 below therefore belongs
    // to the type with id 7 alone.
    m_reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "OrderSeparateSettings", true);
    m_reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "Backup On7", true);
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    SetTypes(dialog, {Type("Remote", 6, 3, definition), Type("Local", 6, 7, "/a.csv")}, 0);
    CString shownFile;
    // Tells the two openings of the same page template apart: 1 is the remote row opened by double
    // click, 2 is the local row opened by Edit.
    int pageRuns = 0;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      EXPECT_EQ(List(d).GetItemText(0, 2), "#");
                      DoubleClickListItem(&d, IDC_IO_TYPE_LIST, 0);
                      EXPECT_EQ(List(d).GetItemText(0, 0), "Remote two");
                      EXPECT_EQ(List(d).GetItemText(0, 2), "#") << "the edited definition stays out of the list too";
                      // The other row's page changes its order type to Ebid: a new id, its old options left behind.
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 1);
                      // Selecting row 1 loads the options of id 7, so the value written above
                      // shows as ticked.
                      EXPECT_EQ(d.IsDlgButtonChecked(IDC_IO_BACKUP_ON), BST_CHECKED);
                      ClickDlgButton(&d, IDC_IO_EDIT);
                      EXPECT_EQ(List(d).GetItemText(1, 1), ReadImportTypes(7));
                      // The new id is one above the largest in the table: ids 3 and 7 give 8.
                      EXPECT_EQ(Import(d).m_import.m_aTypes[1].typeId, 8);
                      // Nothing is stored for id 8, so the backup box falls back to unticked. Had
                      // the id stayed 7, the old tick would still show.
                      EXPECT_EQ(d.IsDlgButtonChecked(IDC_IO_BACKUP_ON), BST_UNCHECKED);
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_REMOTE_FILE_SITE_PAGE, [&](CDialog& d) {
                      if (++pageRuns == 2) {
                          // Item 6 of the combo box is order type 7, and the text check on the
                          // next line pins that offset down.
                          SelectListItem(&d, IDC_SITE_ORDER_TYPE, 6);
                          EXPECT_EQ(d.GetDlgItemTextString(IDC_SITE_ORDER_TYPE), ReadImportTypes(7));
                          ClickDlgButton(&d, IDOK);
                          return;
                      }
                      EXPECT_EQ(d.IsDlgButtonChecked(IDC_RF_REMOTE), BST_CHECKED);
                      shownFile = d.GetDlgItemTextString(IDC_SITE_FILE);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_RF_SERVER), "ftp.example");
                      // Local is the name of row 1, so OK must refuse it and leave the page open
                      // for another attempt.
                      TypeDlgItemText(&d, IDC_SITE_NAME, "Local");
                      m_boxes.clear();
                      ClickDlgButton(&d, IDOK);
                      EXPECT_TRUE(Said("The name 'Local' has already been used. Please use a different name."));
                      // After the refusal the file box must still hold the path alone and not the
                      // assembled definition, or a second OK would wrap it again.
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_SITE_FILE), "/out/orders.csv");
                      TypeDlgItemText(&d, IDC_SITE_NAME, "Remote two");
                      ClickDlgButton(&d, IDOK);
                  }}});
    EXPECT_EQ(pageRuns, 2);
    EXPECT_EQ(shownFile, "/out/orders.csv");
    CImportOrders stored(false, nullptr, "Shop", true, false, "", true);
    ASSERT_EQ(stored.m_nTypeCount, 2);
    EXPECT_EQ(stored.m_aTypes[0].name, "Remote two");
    // Splitting the definition into controls and putting it together again must give the same
    // text, field for field.
    EXPECT_EQ(stored.m_aTypes[0].file, definition);
    EXPECT_EQ(stored.m_aTypes[0].typeId, 3);
    EXPECT_EQ(stored.m_aTypes[1].orderType, 7);
    EXPECT_EQ(stored.m_aTypes[1].typeId, 8);
    // Moving to a new id neither renames nor removes the values of the old one.
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "Backup On7", false)) << "the old id's values stay";
}

// Traces the selection through A, B, C with B selected. Deleting B leaves A, C with row 1
// selected; deleting C leaves A with row 0; deleting A leaves nothing and -1.
TEST_P(ImportTypeCommandsTest, DeletingAsksAndMovesTheSelectionToTheRowAtTheSamePlace) {
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    SetTypes(dialog, {Type("A", 6, 1, "/a.csv"), Type("B", 6, 2, "/b.csv"), Type("C", 6, 3, "/c.csv")}, 1);
    Run(dialog, {{IDD_IMPORT_ORDERS, [&](CDialog& d) {
                      m_boxes.clear();
                      // Answering No first shows that the question alone changes nothing. The
                      // answer stays at Yes for the three deletions after it.
                      m_nAnswer = IDNO;
                      ClickDlgButton(&d, IDC_IO_DELETE);
                      ASSERT_EQ(m_boxes.size(), 1u);
                      EXPECT_EQ(m_boxes[0], "Do you want to delete the B import type?");
                      EXPECT_EQ(List(d).GetItemCount(), 3);
                      m_nAnswer = IDYES;
                      ClickDlgButton(&d, IDC_IO_DELETE);
                      EXPECT_EQ(List(d).GetItemCount(), 2);
                      EXPECT_EQ(Import(d).GetSelectedIndex(), 1);
                      EXPECT_EQ(List(d).GetItemText(1, 0), "C");
                      ClickDlgButton(&d, IDC_IO_DELETE);  // the last row: the new last one is selected
                      EXPECT_EQ(Import(d).GetSelectedIndex(), 0);
                      ClickDlgButton(&d, IDC_IO_DELETE);
                      EXPECT_EQ(List(d).GetItemCount(), 0);
                      EXPECT_EQ(Import(d).GetSelectedIndex(), -1);
                      m_boxes.clear();
                      // With no row selected, both Delete and Edit must return quietly. That no
                      // page opened for Edit is seen later in m_opened.
                      ClickDlgButton(&d, IDC_IO_DELETE);  // nothing selected: nothing asked
                      ClickDlgButton(&d, IDC_IO_EDIT);
                      EXPECT_TRUE(m_boxes.empty());
                      Picture(d, "dialog-189-empty");
                      // Back to the fixture's default, so that a box raised while closing is not
                      // answered with Yes.
                      m_nAnswer = IDOK;
                      ClickDlgButton(&d, IDOK);
                  }}});
    EXPECT_EQ(m_opened, std::vector<UINT>{IDD_IMPORT_ORDERS});
    CImportOrders stored(false, nullptr, "Shop", true, false, "", true);
    // Looks for the one-letter names A, B and C and does not demand an empty table, so longer
    // names found in a freshly loaded list do no harm.
    for (int i = 0; i < stored.m_nTypeCount; ++i)
        EXPECT_NE(stored.m_aTypes[i].name.GetLength(), 1) << "a deleted type came back";
}

// Presses Options with no row selected and then on each of seven types, and collects the type id
// each dialog was opened for. Every dialog is cancelled, so the registry values checked at the end
// do not depend on any OK.
TEST_P(ImportTypeCommandsTest, OptionsOpenByOrderType) {
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    // Ids run from 1 to 7 in row order, so row n holds id n + 1. Types 2, 3 and 7 share order type
    // 6 and differ only in file and preset.
    SetTypes(dialog,
             {Type("Ebay", 1, 1, ""), Type("Magento download", 6, 2, "#[shop][store][user][key][0][5]"),
              Type("Native", 6, 3, "/n.csv"), Type("Marketplace", 2, 4, "/m.txt"), Type("XCart", 13, 5, "/x.csv"),
              Type("Seller Central", 3, 6, ""), Type("Shopify download", 6, 7, "#[shop][key][password][5]")},
             -1);
    // The presets for ids 2 and 7 are what make two entries of order type 6 behave as a Magento
    // and a Shopify download.
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "NANativeImportFormat2", 1);
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "NANativeImportFormat7", 6);
    // The Shopify options ask a loopback port where nothing listens for the shop's locations.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Shopify", "AdminApiHost", "127.0.0.1:1");
    // Filled by the drivers in opening order. A dialog opened for the wrong type shows up as a
    // wrong or extra number.
    std::vector<long> optionIds;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      ClickDlgButton(&d, IDC_IO_OPTIONS);  // no row: the own-format options of id 0
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 0);
                      ClickDlgButton(&d, IDC_IO_OPTIONS);  // the eBay options of the type
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 1);
                      ClickDlgButton(&d, IDC_IO_OPTIONS);  // a Magento download: its date format, no dialog
                      EXPECT_EQ(List(d).GetItemText(1, 1), ReadImportTypes(18));
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 2);
                      ClickDlgButton(&d, IDC_IO_OPTIONS);
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 3);
                      m_boxes.clear();
                      ClickDlgButton(&d, IDC_IO_OPTIONS);  // no options for Amazon Marketplace files
                      EXPECT_TRUE(m_boxes.empty());
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 4);
                      ClickDlgButton(&d, IDC_IO_OPTIONS);
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 5);
                      ClickDlgButton(&d, IDC_IO_OPTIONS);  // the Seller Central options
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 6);
                      ClickDlgButton(&d, IDC_IO_OPTIONS);  // a Shopify download: its date format and options
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_EBAY_OPTIONS,
                  [&](CDialog& d) {
                      optionIds.push_back(static_cast<CEbayOptions&>(d).m_nTypeId);
                      ClickDlgButton(&d, IDCANCEL);
                  }},
                 {IDD_AMAZON_SC_OPTIONS,
                  [&](CDialog& d) {
                      optionIds.push_back(static_cast<CAmazonSCOptionsDlg&>(d).m_nTypeId);
                      ClickDlgButton(&d, IDCANCEL);
                  }},
                 {IDD_SHOPIFY_OPTIONS,
                  [&](CDialog& d) {
                      optionIds.push_back(static_cast<CShopifyOptions&>(d).m_nTypeId);
                      ClickDlgButton(&d, IDCANCEL);
                  }},
                 {IDD_XCART_OPTIONS,
                  [&](CDialog& d) {
                      optionIds.push_back(static_cast<CXCartOptions&>(d).m_nTypeId);
                      // Opened from Options, the dialog edits a type's settings and must not be in
                      // select mode.
                      EXPECT_FALSE(static_cast<CXCartOptions&>(d).m_bSelectMode);
                      ClickDlgButton(&d, IDCANCEL);
                  }},
                 {IDD_NATIVE_IMPORT_OPTIONS, [&](CDialog& d) {
                      optionIds.push_back(static_cast<CNativeImportOptions&>(d).m_nTypeId);
                      // The preset choice belongs to adding a type, where this flag is true.
                      // Options on an existing type must leave it off.
                      EXPECT_FALSE(static_cast<CNativeImportOptions&>(d).m_bChoosePreset);
                      ClickDlgButton(&d, IDCANCEL);
                  }}});
    // Id 0 stands for no row. Ids 2 and 4 are absent because the Magento download and the
    // Marketplace file open no dialog.
    EXPECT_EQ(optionIds, (std::vector<long>{0, 1, 3, 5, 6, 7}));
    // The Shopify options were cancelled, yet the date format is there, so the command stores it
    // without waiting for OK. The default of -1 makes a missing value fail.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kTvlo, "NANativeImportDateFormat7", -1), 2);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kTvlo, "NANativeImportDateFormat2", -1), 8);
}

// Follows one Seller Central type with a full definition through its options, this time confirmed
// with OK, to show that the setting lands under that type's id.
TEST_P(ImportTypeCommandsTest, SellerCentralOptionsOpenTheAmazonDialogOfTheType) {
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    SetTypes(dialog, {Type("Seller Central", 3, 7, "#[SELLER9][www.amazon.co.uk][AKIA9][hidden-secret][5][1][0][0][]")},
             0);
    std::vector<long> typeIds;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      // Cleared so that any message raised on the way to the options dialog,
                      // instead of or beside it, is caught.
                      m_boxes.clear();
                      ClickDlgButton(&d, IDC_IO_OPTIONS);
                      EXPECT_TRUE(m_boxes.empty());
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_AMAZON_SC_OPTIONS, [&](CDialog& d) {
                      typeIds.push_back(static_cast<CAmazonSCOptionsDlg&>(d).m_nTypeId);
                      ClickDlgButton(&d, IDC_ASC_RETRIEVE_PII);
                      ClickDlgButton(&d, IDOK);
                  }}});
    EXPECT_EQ(typeIds, std::vector<long>{7});
    // The value name ends in the type id, 7. Another type's setting would have another name and is
    // not touched.
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "AmazonRetrievePII7", false));
}

// The same box is clicked three times: on with a notice, off, then on again without one. It
// therefore ends ticked, which is the state expected in the registry after OK.
TEST_P(ImportTypeCommandsTest, WebsiteStockNoticeKeepsTheTickAndProductDetailsOpenTheirDialog) {
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    // Set before Run, so the stock options start from a known state when the dialog fills its
    // controls.
    dialog.m_import.m_bUpdateStock = true;
    bool detailsShown = false;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      m_boxes.clear();
                      ClickDlgButton(&d, IDC_IO_UPDATE_STOCK_REMOTE);
                      ASSERT_EQ(m_boxes.size(), 1u);
                      EXPECT_EQ(m_boxes[0],
                                "You need to enable the websites to update stock for. You can set this in "
                                "the Other tab in Options");
                      // The notice is advice only; it must not undo the tick that caused it.
                      EXPECT_EQ(d.IsDlgButtonChecked(IDC_IO_UPDATE_STOCK_REMOTE), BST_CHECKED);
                      // With one website enabled nothing is said.
                      ClickDlgButton(&d, IDC_IO_UPDATE_STOCK_REMOTE);
                      // Written while the box is off, so the next click is a fresh tick and has to
                      // look at the website settings again.
                      m_reg.WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockShopify", true);
                      m_boxes.clear();
                      ClickDlgButton(&d, IDC_IO_UPDATE_STOCK_REMOTE);
                      EXPECT_TRUE(m_boxes.empty());
                      // Two clicks return the option to where it started. The details dialog is
                      // then opened from that state.
                      ClickDlgButton(&d, IDC_IO_ADD_PRODUCTS);
                      ClickDlgButton(&d, IDC_IO_ADD_PRODUCTS);
                      ClickDlgButton(&d, IDC_IO_PRODUCT_DETAILS);
                      EXPECT_TRUE(detailsShown);
                      EXPECT_FALSE(Said("not available yet"));
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_WEBSITE_PRODUCT_DETAILS, [&](CDialog& d) {
                      detailsShown = true;
                      ClickDlgButton(&d, IDCANCEL);
                  }}});
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "ImportProductUpdateStockRemote", false));
}

// First the program does not exist and the command must name the path it tried; then a script is
// put there and must be started. Both scripts write to the same marker file, so its content tells
// which one ran.
TEST_P(ImportTypeCommandsTest, SetUpAutomationStartsTheAutomationProgramOrSaysWhyNot) {
    // The program beside the running one; one of that name in the data folder is never started.
    TempFolder programs;
    // Points the lookup of sibling programs at an empty folder. It must be set before
    // GetSiblingProgramPath is called, or the path would lead to the real program folder.
    ScopedEnv stand_ins("TVLO_SIBLING_PROGRAMS", programs.Path());
    const CString program = GetSiblingProgramPath("QW_TVLA");
    const CString marker = Home() + "automation started.txt";
    const CString decoy = GetProgramFilePath("QW_TVLA");
    // The decoy would leave the word decoy in the marker, which the final comparison would catch.
    WriteWholeFile(decoy, "#!/bin/sh\necho decoy > \"" + std::string(marker.GetString()) + "\"\n");
    // The decoy is made executable, so if it is not started, the reason is the lookup and not its
    // permissions.
    std::filesystem::permissions(decoy.GetString(), std::filesystem::perms::owner_all);
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    // Removes the pause after starting the program, which a test has no use for.
    dialog.m_dwAutomationWait = 0;
    Run(dialog, {{IDD_IMPORT_ORDERS, [&](CDialog& d) {
                      m_boxes.clear();
                      ClickDlgButton(&d, IDC_IO_AUTOMATION);
                      ASSERT_EQ(m_boxes.size(), 1u);
                      EXPECT_EQ(m_boxes[0], "Unable to run " + program);
                      // The script writes the number of its arguments, so a start without any
                      // gives 0 and a newline.
                      WriteWholeFile(program, "#!/bin/sh\necho \"$#\" > \"" + std::string(marker.GetString()) + "\"\n");
                      std::filesystem::permissions(program.GetString(), std::filesystem::perms::owner_all);
                      m_boxes.clear();
                      ClickDlgButton(&d, IDC_IO_AUTOMATION);
                      EXPECT_TRUE(m_boxes.empty());
                      ClickDlgButton(&d, IDOK);
                  }}});
    // The script runs as a process of its own and may finish after the dialog has closed. The loop
    // waits at most 100 times 50 ms, about 5 seconds.
    for (int i = 0; i < 100 && !PathFileExists(marker); ++i) Sleep(50);
    EXPECT_EQ(ReadWholeFile(marker), "0\n") << "started without arguments";
}

// The automation program's stand-in: holds its single-instance mutex until told to stop.
TEST(AutomationInstanceChild, HoldsTheMutex) {
    // In an ordinary test run this is skipped. It does its work only when StartChild launches the
    // test program again for it.
    SKIP_UNLESS_CHILD();
    // Path prefix handed over by the parent. The two processes talk through two files: .held from
    // the child and .stop from the parent.
    const CString files = std::getenv("TVLO_TEST_ARG");
    // Must stay in scope until the end of the function, since the other process sees the program
    // as running only while this object lives.
    CMutexLock instance("TVLOTVLOTVLAMUTEX", 0);
    // Written after the mutex is taken. The other order would let the parent look before there is
    // anything to see.
    WriteWholeFile(files + ".held", "held");
    // Gives up after 600 times 50 ms, about 30 seconds, so a child whose parent has died does not
    // linger.
    for (int i = 0; i < 600 && !PathFileExists(files + ".stop"); ++i) Sleep(50);
}

// Uses a real second process to hold the mutex and watches the Set Up Automation button follow it:
// enabled, disabled while the child lives, enabled again afterwards.
TEST_P(ImportTypeCommandsTest, SetUpAutomationWaitsWhileAnotherProcessRunsTheAutomationProgram) {
    const CString files = Home() + "automation instance";
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    Run(dialog, {{IDD_IMPORT_ORDERS, [&](CDialog& d) {
                      EXPECT_TRUE(d.GetDlgItem(IDC_IO_AUTOMATION)->IsWindowEnabled());
                      HANDLE child =
                          StartChild("AutomationInstanceChild.HoldsTheMutex", "automation", files, "import_ui_tests");
                      // Waits up to 400 times 25 ms, about 10 seconds, for the child to report
                      // that it holds the mutex.
                      for (int i = 0; i < 400 && !PathFileExists(files + ".held"); ++i) Sleep(25);
                      ASSERT_TRUE(PathFileExists(files + ".held"));
                      // The backup box itself is of no interest here. Clicking it makes the dialog
                      // work out the state of its controls again, which is when the mutex is
                      // looked at.
                      ClickDlgButton(&d, IDC_IO_BACKUP_ON);
                      EXPECT_FALSE(d.GetDlgItem(IDC_IO_AUTOMATION)->IsWindowEnabled());
                      WriteWholeFile(files + ".stop", "stop");
                      // The child must have exited, and so released the mutex, before the next
                      // click. An exit code of 0 also shows that its own checks passed.
                      EXPECT_EQ(FinishChild(child), 0u);
                      // Refreshes the controls once more and puts the backup box back as it was.
                      ClickDlgButton(&d, IDC_IO_BACKUP_ON);
                      EXPECT_TRUE(d.GetDlgItem(IDC_IO_AUTOMATION)->IsWindowEnabled()) << "the program has ended";
                      ClickDlgButton(&d, IDOK);
                  }}});
}

// These tests run on SQLite alone. The derived suite below inherits the helpers but not these
// tests, as parameterized tests belong to the suite they are written for.
INSTANTIATE_TEST_SUITE_P(Sqlite, ImportTypeCommandsTest, ::testing::Values(Engine::Sqlite), EngineName);

// The commands that read the site: on both engines.
class ImportTypeSiteCommandsTest : public ImportTypeCommandsTest {};

// Switches central numbering on and off again. The local values must return unchanged, which shows
// that the central ones were displayed without overwriting them.
TEST_P(ImportTypeSiteCommandsTest, CentralInvoiceNumbersComeFromTheCompanyRecordAndLocalOnesFromTheSettings) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        // The connection lives in its own block and is closed before the dialog opens and reads
        // the same table.
        CDatabaseConnection db;
        // Leaves exactly one company record, so there is no doubt which one the dialog reads.
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        // The backslash and both kinds of quotes are bound as parameters and have to reach the
        // edit boxes unaltered on either engine.
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TCompany (sInvoiceID, sProductID) VALUES (?, ?)",
                                 {BoundText("INV\\'0042"), BoundText("SKU-\"77\"")}));
    }
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", "00000100");
    m_reg.WriteString(REG_PRODUCT_TVLO, kTvlo, "ProductSKUValue", "LOCAL9");
    m_reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "Use Invoice Number", true);
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    Run(dialog, {{IDD_IMPORT_ORDERS, [&](CDialog& d) {
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_INVOICE_START), "00000100");
                      ClickDlgButton(&d, IDC_IO_CENTRAL_INVOICE);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_INVOICE_START), "INV\\'0042");
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_SKU_VALUE), "SKU-\"77\"");
                      // The second click unticks the box, so the fields must go back to the
                      // registry values 00000100 and LOCAL9.
                      ClickDlgButton(&d, IDC_IO_CENTRAL_INVOICE);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_INVOICE_START), "00000100");
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_SKU_VALUE), "LOCAL9");
                      ClickDlgButton(&d, IDOK);
                  }}});
}

// Opens the tasks dialog twice with the same two ticks, cancelled first and then confirmed. If
// Cancel had kept the ticks, the second round would clear them and the status text would stay
// empty.
TEST_P(ImportTypeSiteCommandsTest, TasksAreEditedInTheTasksDialogAndKeptOnlyOnOk) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    m_reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "OrderProcessingSelect", true);
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    // The closing bracket is a character that a bracketed format could trip over. The password
    // must come through the tasks dialog unchanged.
    dialog.m_import.m_strCancelOptionPassword = "se]cret";
    // Captured by reference: the outer driver changes it between the two openings, and the inner
    // driver reads it each time.
    int answer = IDCANCEL;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_TASK_STATUS), "");
                      ClickDlgButton(&d, IDC_IO_TASKS);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_TASK_STATUS), "");
                      answer = IDOK;
                      ClickDlgButton(&d, IDC_IO_TASKS);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_TASK_STATUS), "Formatting Addresses | Shipping Orders");
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_ORDER_PROCESSING_TASKS, [&](CDialog& d) {
                      ClickDlgButton(&d, IDC_PT_FORMAT_ADDRESSES);
                      ClickDlgButton(&d, IDC_PT_SHIP);
                      ClickDlgButton(&d, answer);
                  }}});
    // Shipping was ticked and its counterpart was not, so the pair shows that the result landed in
    // the right member.
    EXPECT_TRUE(dialog.m_import.m_bProcessShip);
    EXPECT_FALSE(dialog.m_import.m_bProcessUnship);
    EXPECT_EQ(dialog.m_import.m_strCancelOptionPassword, "se]cret");
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "OrderProcessingFormatAddress", false));
}

// The whole path of a first import: add a type, keep its suggested options, import the file, find
// the orders in the database, the file in Processed and the count in the stored type.
TEST_P(ImportTypeSiteCommandsTest, ANewUserAddsANativeTypeImportsItsFileAndFindsItInProcessed) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // Turns off confirming each order, since no driver here answers such a question.
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "Confirm each order", 0);
    const CString folder = Home() + "My Orders";
    const CString path = folder + "/shop export.csv";
    ASSERT_TRUE(MakeFolders(folder));
    // The fixture holds four orders, the number expected in the result text, the list, the table
    // and the stored type.
    ASSERT_TRUE(CNativeOrderFixture::Generate(4, 2).Write(path, FixtureEncoding::Utf8));
    // On SQLite the site goes by a fixed name; on the other engine it is the test's own schema.
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    CImportOrdersDlg dialog(false, nullptr, site, true, false, "", true);
    // No pause after each file, to keep the test quick.
    dialog.m_import.m_dwWaitAfterFile = 0;
    Run(dialog, {{IDD_IMPORT_ORDERS,
                  [&](CDialog& d) {
                      // The list may already hold rows, so the new row is found by the count
                      // before Add and not by a fixed index.
                      const int before = List(d).GetItemCount();
                      ClickDlgButton(&d, IDC_IO_ADD);
                      ASSERT_EQ(List(d).GetItemCount(), before + 1);
                      EXPECT_EQ(Import(d).GetSelectedIndex(), before);
                      // Turns on renaming, so the imported file is moved into the Processed folder
                      // beside it.
                      ClickDlgButton(&d, IDC_IO_RENAME_ON);
                      ClickDlgButton(&d, IDC_IO_IMPORT);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "4 Orders Imported");
                      EXPECT_EQ(List(d).GetItemText(before, 4), "4");
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_SELECT_ORDER_TYPE,
                  [&](CDialog& d) {
                      ClickDlgButton(&d, kOtherShoppingCarts);
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_REMOTE_FILE_SITE_PAGE,
                  [&](CDialog& d) {
                      TypeDlgItemText(&d, IDC_SITE_NAME, "My shop's file");
                      TypeDlgItemText(&d, IDC_SITE_FILE, path);
                      ClickDlgButton(&d, IDOK);
                  }},
                 {IDD_NATIVE_IMPORT_OPTIONS, [&](CDialog& d) { ClickDlgButton(&d, IDOK); }}});
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 4);
    EXPECT_FALSE(PathFileExists(path));
    CStringArray processed;
    ListFolder(folder + "/Processed", processed, false, false, false);
    ASSERT_EQ(processed.GetSize(), 1);
    // Only the first 11 characters, the length of "shop export", are compared. What the import
    // appends to the name is left open.
    EXPECT_EQ(processed[0].Left(11), "shop export");
    CImportOrders stored(false, nullptr, site, true, false, "", true);
    bool found = false;
    // The apostrophe in the name and the count of 4 must both survive saving; a type found with
    // another count still fails the test.
    for (int i = 0; i < stored.m_nTypeCount; ++i)
        if (stored.m_aTypes[i].name == "My shop's file") found = stored.m_aTypes[i].ordersImported == 4;
    EXPECT_TRUE(found);
}

// Three imports against a local FTP server: one with a wrong password, one that fetches and
// imports, and one after the file is gone. Only the second may add orders or remove anything.
TEST_P(ImportTypeSiteCommandsTest, ARemoteFileIsFetchedImportedOnceAndRemovedFromTheServer) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "Confirm each order", 0);
    // Switched on beforehand so the checks at the end can tell whether a download restores the
    // setting after its run.
    m_reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "ImportProductOverwriteProduct", true);
    TempFolder served;
    ASSERT_TRUE(MakeFolders(served.File("out going")));
    const CString onServer = served.File("out going/orders 1.csv");
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 2).Write(onServer, FixtureEncoding::Utf8));
    // Its name begins with the same "orders 1" as the file to be fetched, so removal by a loose
    // match would take it too.
    WriteWholeFile(served.File("out going/orders 10.csv"), "not to be removed\r\n");
    CFtpPeer peer;
    const int port = peer.Start(served.Path());
    // Port 0 means the server did not start, so the test is skipped with the server's log as the
    // reason.
    if (port == 0) GTEST_SKIP() << "no FTP server (python3-pyftpdlib): " << peer.Log();
    CRemoteFileDefinition remote;
    remote.bRemoveAfterDownload = true;
    remote.strServer = "127.0.0.1";
    remote.strUserName = "shop";
    remote.strPassword = "wrong";
    remote.nTimeout = 10;
    remote.nPort = port;
    remote.strRemoteFile = "/out going/orders 1.csv";
    // Written out before the password is changed, so the two definitions differ in that one field.
    const CString wrong = remote.Write();
    remote.strPassword = "pw";
    const CString right = remote.Write();
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    CImportOrdersDlg dialog(false, nullptr, site, true, false, "", true);
    SetTypes(dialog, {Type("Wrong password", 6, 1, wrong), Type("Remote", 6, 2, right)}, 0);
    dialog.m_import.m_dwWaitAfterFile = 0;
    Run(dialog, {{IDD_IMPORT_ORDERS, [&](CDialog& d) {
                      ClickDlgButton(&d, IDC_IO_IMPORT);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "");
                      EXPECT_NE(Import(d).m_strLastRunText.Find("could not be retrieved"), -1);
                      // The search is case-sensitive, so the type name "Wrong password" does not
                      // match; only the password itself would.
                      EXPECT_EQ(Import(d).m_strLastRunText.Find("wrong"), -1) << "no password in the log";
                      SelectListItem(&d, IDC_IO_TYPE_LIST, 1);
                      ClickDlgButton(&d, IDC_IO_IMPORT);
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "3 Orders Imported")
                          << Import(d).m_strLastRunText.GetString();
                      // Looks for the password with the bracket that closes its field, as it would
                      // appear if the definition were printed in the log.
                      EXPECT_EQ(Import(d).m_strLastRunText.Find("pw]"), -1);
                      EXPECT_EQ(d.IsDlgButtonChecked(IDC_IO_OVERWRITE_PRODUCT), BST_CHECKED);
                      // Removed from the server: the next run finds nothing and adds nothing.
                      ClickDlgButton(&d, IDC_IO_IMPORT);
                      ClickDlgButton(&d, IDOK);
                  }}});
    CDatabaseConnection db;
    // Three orders and not six: the third import had nothing left to fetch.
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 3);
    EXPECT_FALSE(PathFileExists(onServer)) << "removed after the import";
    EXPECT_TRUE(PathFileExists(served.File("out going/orders 10.csv"))) << "only the file fetched";
    // The download is placed in the program folder under the remote file's own name and must be
    // gone once imported.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("orders 1.csv"))) << "the local copy goes after its import";
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "ImportProductOverwriteProduct", false))
        << "a download turns product overwriting off for its run only";
}

// The same removal over SFTP, where the request to remove must again hit exactly one file. The log
// is checked too, as it has to report the removal.
TEST_P(ImportTypeSiteCommandsTest, AnSftpFileIsRemovedFromTheServerAfterItsImport) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "Confirm each order", 0);
    CSftpPeer peer;
    peer.Start();
    // A failed ASSERT inside Start returns only from Start, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    const CString onServer = peer.Remote() + "/orders 1.csv";
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 2).Write(onServer, FixtureEncoding::Utf8));
    // Shares the start of its name with the imported file and must still be there at the end.
    WriteWholeFile(peer.Remote() + "/orders 10.csv", "not to be removed\r\n");
    CRemoteFileDefinition remote;
    remote.bRemoveAfterDownload = true;
    remote.strServer = "127.0.0.1";
    remote.strUserName = peer.User();
    remote.nTimeout = 20;
    remote.nPort = peer.Port();
    // The remote file is built by SftpPath from a download template and the path on the server,
    // where the FTP test gives a plain path.
    remote.strRemoteFile = CSftpPeer::SftpPath("", peer.WriteTemplate("down.txt", false), onServer);
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    CImportOrdersDlg dialog(false, nullptr, site, true, false, "", true);
    SetTypes(dialog, {Type("Secure", 6, 1, remote.Write())}, 0);
    dialog.m_import.m_dwWaitAfterFile = 0;
    Run(dialog, {{IDD_IMPORT_ORDERS, [&](CDialog& d) {
                      ClickDlgButton(&d, IDC_IO_IMPORT);
                      // On a mismatch the run's log is printed, since the result text alone would
                      // not say which step failed.
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "3 Orders Imported")
                          << Import(d).m_strLastRunText.GetString();
                      EXPECT_NE(Import(d).m_strLastRunText.Find("has successfully been removed"), -1)
                          << Import(d).m_strLastRunText.GetString();
                      ClickDlgButton(&d, IDOK);
                  }}});
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 3);
    EXPECT_FALSE(PathFileExists(onServer));
    EXPECT_TRUE(PathFileExists(peer.Remote() + "/orders 10.csv"));
}

// These tests read and write the site, so they run once per engine; each begins with
// SKIP_SITE_WITHOUT_MARIADB.
INSTANTIATE_TEST_SUITE_P(Engines, ImportTypeSiteCommandsTest, ALL_ENGINES,
                         EngineName);

}  // namespace

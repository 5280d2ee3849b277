// The five NetDespatch courier pages offscreen: their first-start states,
// live and test mode, the enable box, weights and sizes as numbers, the
// export type list, UK Mail's collection time, the password box and what OK
// and Cancel store.
#include <memory>

#include "CourierSetupFixture.h"
#include "core/Scrambler.h"
#include "couriers/framework/ui/NetDespatchDefaults.h"
#include "platform/Shell.h"
#include "platform/ui/ComboBox.h"
#include "resources/tvlo/CourierDefaultsResource.h"
#include "resources/tvlo/CourierPagesResource.h"

namespace {

using NetDespatchPagesTest = CourierSetupTest;

// One row of the first-start table: how to build a page and what it must show while nothing is
// stored. Some fields double as switches, so the loop below skips a check that a page has no
// controls for.
struct FirstStart {
    const char* name;
    // A factory rather than a page object, so that a page is built only when its row is reached
    // and is gone before the next row's sheet runs.
    std::function<std::unique_ptr<CNetDespatchDefaults>()> make;
    int exportTypes;         // entries of the export type list; 0: none
    const char* exportType;  // the one selected
    // Whether the page has the three size boxes; false skips the "20x30x10" check.
    bool size;
    int labelSize;  // -1: no label size radios
    // Ids of inputs that must be invisible. The label belonging to each is looked up with
    // TVLO_ND_LABEL_OF and must be invisible as well, so an id listed here needs a label control.
    std::vector<int> hidden;
};

// Reads an entry of the list by its zero-based index, not the text in the combo's edit part. The
// index has to be one that exists.
CString ComboEntry(CWnd* page, int id, int index) {
    CString text;
    static_cast<CComboBox*>(page->GetDlgItem(id))->GetLBText(index, text);
    return text;
}

// Every row goes through the same checks in a sheet of its own; what differs between the pages is
// held in the table, so a new page needs only a new row.
TEST_F(NetDespatchPagesTest, NothingStoredGivesTheFirstStartStateOnEveryPage) {
    const std::vector<FirstStart> pages = {
        {"RoyMailDMODefaults", [] { return std::make_unique<CRoyMailDMODefaults>(); }, 0, "", false, -1, {}},
        {"RoyMailDMOIntDefaults",
         [] { return std::make_unique<CRoyMailDMOIntDefaults>(); },
         9,
         "Merchandise",
         true,
         -1,
         {}},
        {"UKMailDefaults", [] { return std::make_unique<CUKMailDefaults>(); }, 0, "", false, -1, {IDC_ND_POD_EMAIL}},
        {"YodelDefaults",
         [] { return std::make_unique<CYodelDefaults>(); },
         8,
         "Sales",
         true,
         0,
         {IDC_ND_DELIVERY_INSTRUCTIONS, IDC_ND_POD_EMAIL}},
        {"YodelIntDefaults",
         [] { return std::make_unique<CYodelIntDefaults>(); },
         9,
         "Merchandise",
         true,
         0,
         {IDC_ND_DELIVERY_INSTRUCTIONS, IDC_ND_NOTES, IDC_ND_POD_EMAIL}},
    };
    for (const FirstStart& c : pages) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CNetDespatchDefaults> page = c.make();
        // The callback clicks neither OK nor Cancel: closing the sheet is left to Run, whose last
        // argument is passed as false further down where the sheet is to be cancelled.
        Run({page.get()}, [&](CPropertySheet& sheet) {
            CWnd* p = sheet.GetActivePage();
            EXPECT_EQ(p->IsDlgButtonChecked(IDC_CP_ENABLE_COURIER), BST_CHECKED);
            // Test mode as the starting state is why the account boxes and their labels are
            // expected to be invisible next.
            EXPECT_EQ(p->IsDlgButtonChecked(IDC_ND_TEST_MODE), BST_CHECKED);
            for (int id : {IDC_ND_USER_ID, IDC_ND_PASSWORD, IDC_ND_ACCOUNT_ID, IDC_ND_USER_ID_LABEL,
                           IDC_ND_PASSWORD_LABEL, IDC_ND_ACCOUNT_ID_LABEL})
                EXPECT_FALSE(Visible(p, id)) << id;
            EXPECT_EQ(p->IsDlgButtonChecked(IDC_ND_WEIGHT_DEFAULT), BST_CHECKED);
            // The chosen weight option decides which box can be edited: the default weight option
            // opens this one and locks the packaging weight, which still shows its value.
            EXPECT_EQ(Text(p, IDC_ND_DEFAULT_WEIGHT), "1.0000");
            EXPECT_TRUE(Enabled(p, IDC_ND_DEFAULT_WEIGHT));
            EXPECT_EQ(Text(p, IDC_ND_PACKAGING), "0.1000");
            EXPECT_FALSE(Enabled(p, IDC_ND_PACKAGING));
            if (c.exportTypes) {
                auto* combo = static_cast<CComboBox*>(p->GetDlgItem(IDC_ND_EXPORT_TYPE));
                ASSERT_EQ(combo->GetCount(), c.exportTypes);
                // Compares the text of the selected entry, not its index, because the starting
                // choice differs by page: "Sales" on one, "Merchandise" on the others with a list.
                EXPECT_EQ(ComboEntry(p, IDC_ND_EXPORT_TYPE, combo->GetCurSel()), c.exportType);
                EXPECT_EQ(ComboEntry(p, IDC_ND_EXPORT_TYPE, 2), "Merchandise / Sample");
            }
            if (c.size) {
                // Joined into one string so that a single comparison covers the three boxes and a
                // failure shows them together.
                EXPECT_EQ(Text(p, IDC_ND_WIDTH) + "x" + Text(p, IDC_ND_HEIGHT) + "x" + Text(p, IDC_ND_DEPTH),
                          "20x30x10");
                EXPECT_TRUE(Enabled(p, IDC_ND_WIDTH));
            }
            // 0 stands for the 6X4 radio; -1 skips the check on pages without these radios. The
            // 8X4 radio is stored as 1 in the last test.
            if (c.labelSize == 0) {
                EXPECT_EQ(p->IsDlgButtonChecked(IDC_ND_LABEL_6X4), BST_CHECKED);
            }
            for (int id : c.hidden) {
                EXPECT_FALSE(Visible(p, id)) << id;
                EXPECT_FALSE(Visible(p, TVLO_ND_LABEL_OF(id))) << id;
            }
            EXPECT_TRUE(Visible(p, IDC_CP_TRACKING_TEXT));
            // Twelve X's appear although no password is stored. The same twelve appear later over
            // a stored one, so the box tells neither whether a password exists nor how long it is.
            EXPECT_EQ(Text(p, IDC_ND_PASSWORD), "XXXXXXXXXXXX");
            EXPECT_TRUE(SaveWindowImage(&sheet, Picture(c.name)));
            PictureAndGrow(sheet, TVLO_TEST_OUTPUT_DIR, (std::string(c.name) + "Grown").c_str());
        });
    }
}

// Three runs share one store, and their order matters: a cancelled one that must leave it alone, a
// full edit that must keep the old password, and one that replaces it.
TEST_F(NetDespatchPagesTest, UKMailPageStoresWhatWasTypedAndKeepsAnUntouchedPassword) {
    CRegistryKey reg;
    CString scrambled;
    // The password has to be seeded in scrambled form, since that is the form in which the test
    // later reads it back; the user id is stored plain.
    ScrambleTextReversed("old secret", scrambled);
    reg.WriteString(REG_PRODUCT_TVLO, "\\UKMAIL", "Password", scrambled);
    reg.WriteString(REG_PRODUCT_TVLO, "\\UKMAIL", "UserID", "alice");
    // The address holds a space, a question mark and an ampersand, so the comparison at the end
    // would show any escaping or cutting on its way to the shell hook.
    reg.WriteString(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_LINK_SECTION, "UKMailLabelsHelpLink",
                    "https://help.example/uk mail?a=1&b=2");
    CStringArray opened;
    SetShellOpenHook([&opened](const CString& target) {
        opened.Add(target);
        return TRUE;
    });
    // Opened and cancelled after changes: nothing is written.
    const std::string before = StoredState();
    {
        // The page lives in its own block, so the next one is a new object and cannot inherit the
        // text and the tick changed here.
        CUKMailDefaults page;
        Run(
            {&page},
            [&](CPropertySheet& sheet) {
                CWnd* p = sheet.GetActivePage();
                EXPECT_EQ(Text(p, IDC_ND_USER_ID), "alice");
                TypeDlgItemText(p, IDC_ND_PASSWORD, "typed");
                ClickDlgButton(p, IDC_CP_ENABLE_COURIER);
            },
            false);
        EXPECT_EQ(StoredState(), before);
    }
    // Live mode with an account, a weight with a decimal comma, 9:05 picked, the courier disabled.
    CUKMailDefaults page;
    // No run mode has been stored, as the cancelled run wrote nothing, yet with the seeded values
    // the page starts at 0, live mode. With none of them it starts in test mode, as the first test
    // shows.
    EXPECT_EQ(page.m_nRunMode, 0);
    Run({&page}, [&](CPropertySheet& sheet) {
        CWnd* p = sheet.GetActivePage();
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_ND_LIVE_MODE), BST_CHECKED);
        EXPECT_TRUE(Visible(p, IDC_ND_PASSWORD));
        // Test mode hides the account boxes, live mode shows them with their contents.
        ClickDlgButton(p, IDC_ND_TEST_MODE);
        EXPECT_FALSE(Visible(p, IDC_ND_USER_ID));
        ClickDlgButton(p, IDC_ND_LIVE_MODE);
        EXPECT_TRUE(Visible(p, IDC_ND_USER_ID));
        EXPECT_EQ(Text(p, IDC_ND_USER_ID), "alice");
        TypeDlgItemText(p, IDC_ND_ACCOUNT_ID, "ACC-1");
        // Semicolon, brackets and equals sign are characters that settings text often uses as
        // separators; the note must come back with them unchanged.
        TypeDlgItemText(p, IDC_ND_UKMAIL_NOTES, "Ring twice; [x]=y");
        auto* picker = static_cast<CDateTimeCtrl*>(p->GetDlgItem(IDC_ND_PICKUP_TIME));
        COleDateTime shown;
        // Asserted first because the time is only worth comparing if the picker reports a valid
        // one. Hour and minute are then folded into one number: 17 * 100 + 0 = 1700.
        ASSERT_EQ(picker->GetTime(shown), static_cast<DWORD>(GDT_VALID));
        EXPECT_EQ(shown.GetHour() * 100 + shown.GetMinute(), 1700);
        // Only the time of day counts: the date is a filler, and the stored value is expected as
        // "09:05", with its leading zero.
        picker->SetTime(COleDateTime(2000, 1, 1, 9, 5, 0));
        // Weight options 2 to 4 disable both weight boxes.
        for (int id : {2066, 2067, 2070}) {
            ClickDlgButton(p, id);
            EXPECT_FALSE(Enabled(p, IDC_ND_PACKAGING)) << id;
            EXPECT_FALSE(Enabled(p, IDC_ND_DEFAULT_WEIGHT)) << id;
        }
        // Leaves the packaging box enabled for the typing that follows, and is the last weight
        // option clicked, so WeightOption is expected as 0 at the end.
        ClickDlgButton(p, IDC_ND_WEIGHT_PRODUCTS);
        EXPECT_TRUE(Enabled(p, IDC_ND_PACKAGING));
        // No number: a message, and the sheet stays open on the page.
        TypeDlgItemText(p, IDC_ND_PACKAGING, "0.2kg");
        ClickDlgButton(&sheet, IDOK);
        // Asserted, not just expected, because the next line reads entry 0.
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "Please enter the weights and sizes as numbers, for example 1.20.");
        EXPECT_TRUE(sheet.IsRunningModal());
        // The decimal comma is accepted and turned into a point: "0,25" is stored as "0.25".
        TypeDlgItemText(p, IDC_ND_PACKAGING, "0,25");
        // The link opens its stored address (painted first, so its text is measured).
        EXPECT_TRUE(SaveWindowImage(&sheet, Picture("UKMailDefaultsLive")));
        CHyperlinkStatic& link = page.m_link;
        // The text width is known only once the link has been painted, which the picture above
        // brings about. Without it the click position below would be worked out from an unmeasured
        // width.
        ASSERT_TRUE(link.m_bTextMeasured);
        // Half the measured width puts the click on the text itself and not on the empty part of
        // the control beside it.
        link.SendMessage(WM_LBUTTONDOWN, 1, MAKELONG(link.m_nTextWidth / 2, 2));
        // Back to test mode: the account boxes hide, and what they hold is still saved.
        ClickDlgButton(p, IDC_ND_TEST_MODE);
        // Hidden is not cleared: "ACC-1", typed while the box was visible, must still be stored
        // although the run mode ends as 1.
        EXPECT_FALSE(Visible(p, IDC_ND_ACCOUNT_ID));
        // The enable box disables every input but itself and the two label boxes.
        ClickDlgButton(p, IDC_CP_ENABLE_COURIER);
        // The account boxes in this list are hidden by now. Being visible and being enabled are
        // separate states of a window, so they can still be checked.
        for (int id : {IDC_ND_LIVE_MODE, IDC_ND_USER_ID, IDC_ND_PASSWORD, IDC_ND_DESCRIPTION, IDC_ND_PACKAGING,
                       IDC_ND_WEIGHT_DEFAULT, IDC_ND_PICKUP_TIME, IDC_ND_CONFIRM_EMAIL, IDC_CP_TRACKING_TEXT,
                       IDC_CD_PRINTER, IDC_CP_SETUP_SERVICES})
            EXPECT_FALSE(Enabled(p, id)) << id;
        for (int id : {IDC_CP_ENABLE_COURIER, IDC_CD_SHOW_LABEL_COUNT, IDC_CD_AUTO_SEND})
            EXPECT_TRUE(Enabled(p, id)) << id;
        EXPECT_TRUE(SaveWindowImage(&sheet, Picture("UKMailDefaultsDisabled")));
    });
    // The store is read only after this explicit call, once the sheet has closed; the values come
    // from the page object, which outlives its windows.
    page.SaveSettings();
    EXPECT_EQ(LabelInt(13, "EnableCourier"), 0);
    EXPECT_EQ(Label(13, "Weight1"), "0.25");
    EXPECT_EQ(LabelInt(13, "WeightOption"), 0);
    EXPECT_EQ(LabelInt(13, "RunMode"), 1);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "PickupTime", ""), "09:05");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "AccountID", ""), "ACC-1");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "CustomerNotes", ""), "Ring twice; [x]=y");
    CString plain;
    UnscrambleTextReversed(reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "Password", ""), plain);
    // The box held only X's during the run, so this proves that the placeholder was not saved as
    // the password, even after the box was hidden, shown and disabled.
    EXPECT_EQ(plain, "old secret");
    ASSERT_EQ(opened.GetSize(), 1);
    EXPECT_EQ(opened[0], "https://help.example/uk mail?a=1&b=2");

    // Typing replaces the password, stored scrambled; the box never shows it.
    CUKMailDefaults typed;
    // A new page object, so what it shows comes from the store and not from the run before.
    Run({&typed}, [&](CPropertySheet& sheet) {
        CWnd* p = sheet.GetActivePage();
        EXPECT_EQ(Text(p, IDC_ND_PASSWORD), "XXXXXXXXXXXX");
        TypeDlgItemText(p, IDC_ND_PASSWORD, "new;pass]\\'");
    });
    typed.SaveSettings();
    const CString stored = reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "Password", "");
    // Find gives -1 when the text does not occur, so the stored form must not contain the readable
    // start of the password.
    EXPECT_EQ(stored.Find("new;pass"), -1);
    UnscrambleTextReversed(stored, plain);
    EXPECT_EQ(plain, "new;pass]\\'");
    // The hook's lambda holds a reference to the local list, so it has to be removed before the
    // test returns.
    SetShellOpenHook(nullptr);
}

// Covers values outside what the page offers by itself: an export type not in its list, a width
// with a decimal comma, and radios whose choice must be found again by a second page.
TEST_F(NetDespatchPagesTest, ExportTypeAndSizesAreStoredAsTypedAndComeBack) {
    CRegistryKey reg;
    {
        CYodelDefaults page;
        Run({&page}, [&](CPropertySheet& sheet) {
            CWnd* p = sheet.GetActivePage();
            // Sizes other than the default disable the three boxes.
            for (int id : {2072, 2073}) {
                ClickDlgButton(p, id);
                EXPECT_FALSE(Enabled(p, IDC_ND_WIDTH)) << id;
            }
            // Back to the default size, because the width box has to be enabled again before it is
            // typed into.
            ClickDlgButton(p, 2071);
            EXPECT_TRUE(Enabled(p, IDC_ND_DEPTH));
            TypeDlgItemText(p, IDC_ND_WIDTH, "20,5");
            TypeDlgItemText(p, IDC_ND_EXPORT_TYPE, "Spare parts");
            ClickDlgButton(p, IDC_ND_LABEL_8X4);
            TypeDlgItemText(p, IDC_ND_COLLECT_PLUS_ID, "CP-9");
        });
        page.SaveSettings();
    }
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\YODEL", "YODELEXportType", ""), "Spare parts");
    // The id shares the value name CustomerNotes with the notes of the page in the test above;
    // only the section keeps the two apart.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\YODEL", "CustomerNotes", ""), "CP-9");
    // The fallback of -1 matches neither radio, so a value that was never written cannot pass for
    // a choice.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\YODEL", "LabelSize", -1), 1);
    EXPECT_EQ(Label(3, "YODELWidth"), "20.5");
    EXPECT_EQ(LabelInt(3, "SizeOption"), 0);
    CYodelDefaults again;
    Run({&again}, [&](CPropertySheet& sheet) {
        CWnd* p = sheet.GetActivePage();
        auto* combo = static_cast<CComboBox*>(p->GetDlgItem(IDC_ND_EXPORT_TYPE));
        // The list started with 8 entries; the stored "Spare parts" is none of them, so it is
        // appended as a ninth, at index 8, and selected.
        ASSERT_EQ(combo->GetCount(), 9);
        EXPECT_EQ(combo->GetCurSel(), 8);
        EXPECT_EQ(ComboEntry(p, IDC_ND_EXPORT_TYPE, 8), "Spare parts");
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_ND_LABEL_8X4), BST_CHECKED);
    });
    // Royal Mail International: "Use order's size" disables the boxes too.
    CRoyMailDMOIntDefaults international;
    Run({&international}, [&](CPropertySheet& sheet) {
        CWnd* p = sheet.GetActivePage();
        ClickDlgButton(p, 2074);
        EXPECT_FALSE(Enabled(p, IDC_ND_HEIGHT));
        // The same id is a size radio on the page above. Here it is a weight option, as the
        // disabled weight box and the stored WeightOption of 4 show.
        ClickDlgButton(p, 2073);
        EXPECT_FALSE(Enabled(p, IDC_ND_DEFAULT_WEIGHT));
    });
    international.SaveSettings();
    EXPECT_EQ(LabelInt(2, "SizeOption"), 3);
    EXPECT_EQ(LabelInt(2, "WeightOption"), 4);
}

}  // namespace

// The "Format Address" page in a sheet and its Exceptions dialog, driven
// through their controls: style pairs, copy options, the two exception lists
// and what is stored under "\Format Address".
#include <vector>

#include "core/RegistryKey.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "printing/ui/FormatAddressPage.h"
#include "printing/ui/FormatAddressResources.h"
#include "printing/ui/FormatExceptionsDlg.h"
#include "tests/support/UiTest.h"
#include "views/ui/CustomFieldDlg.h"
#include "views/ui/ViewsWindowsResources.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the page in a real property sheet, with its Exceptions and entry dialogs opened on top,
// and then compares what the registry holds. DoModal hands each dialog to the hook set just before
// it, and the hook must end by pressing OK or Cancel so that DoModal returns. Entry dialogs are
// fed from the queue m_answers, while m_labels and m_shown keep what each one showed, to be
// checked once the sheet has closed. Settings written beforehand must be in place before a page is
// constructed, because the page reads them then.
class FormatAddressPageTest : public UiTest {
protected:
    // The default -99 is neither 0 nor 1, so a flag that was not stored cannot pass for a cleared
    // one.
    int Stored(const char* name) { return m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Format Address", name, -99); }
    // "-" stands for a value that is not there, which lets a test show that a list has not been
    // stored yet.
    CString StoredText(const char* name) { return m_reg.ReadString(REG_PRODUCT_TVLO, "\\Format Address", name, "-"); }
    BOOL Checked(CWnd* page, int id) { return static_cast<BOOL>(page->GetDlgItem(id)->SendMessage(BM_GETCHECK)); }
    static std::vector<CString> Entries(CWnd* dialog, int id) {
        auto* list = static_cast<CListBox*>(dialog->GetDlgItem(id));
        std::vector<CString> out(static_cast<size_t>(list->GetCount()));
        for (int i = 0; i < list->GetCount(); ++i) list->GetText(i, out[static_cast<size_t>(i)]);
        return out;
    }
    // Answers the entry dialogs in turn: a text to type and OK, or nullptr for Cancel.
    void AnswerEntry(CDialog& entry) {
        // Stops at an entry dialog no answer was queued for; front() on an empty vector would be
        // undefined.
        ASSERT_FALSE(m_answers.empty());
        const char* answer = m_answers.front();
        // The answer stays valid after the erase, since the queue holds pointers to string
        // literals.
        m_answers.erase(m_answers.begin());
        m_labels.push_back(entry.GetDlgItemTextString(IDC_CUSTOM_FIELD_LABEL));
        m_shown.push_back(entry.GetDlgItemTextString(IDC_CUSTOM_FIELD_TEXT));
        // The label was pushed just above, so a size of 1 means the first entry dialog of the
        // test; the later ones skip these checks.
        if (m_labels.size() == 1) {
            // The shared entry dialog in its simplest form: one label, one text, OK and Cancel.
            EXPECT_STREQ(entry.GetWindowTextString(), "Exceptions");
            EXPECT_FALSE(entry.GetDlgItem(IDC_CUSTOM_FIELD_COPY_LIST)->IsWindowVisible());
            EXPECT_FALSE(entry.GetDlgItem(IDC_CUSTOM_FIELD_VALUE)->IsWindowVisible());
            ExpectSoundLayout(entry, "entry", "simplest form");
            EXPECT_TRUE(SaveWindowImage(&entry, CString(TVLO_TEST_OUTPUT_DIR) + "/FormatExceptionEntry.png"));
        }
        // nullptr presses Cancel, whereas a text of blanks is typed and confirmed with OK, so both
        // ways of adding nothing can be tried.
        if (!answer) return ClickDlgButton(&entry, IDCANCEL);
        TypeDlgItemText(&entry, IDC_CUSTOM_FIELD_TEXT, answer);
        ClickDlgButton(&entry, IDOK);
    }
    CRegistryKey m_reg;
    std::vector<const char*> m_answers;
    // Parallel lists with one position per entry dialog, in the order opened. m_shown holds the
    // text found before the answer is typed.
    std::vector<CString> m_labels, m_shown;
};

TEST_F(FormatAddressPageTest, PairsKeepOneFlagAndOkStoresThem) {
    // Stored settings with both flags of a pair: UPPERCASE goes when the page opens.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Format Address", "Name inv upper", 1);
    CFormatAddressPage page;
    // The flag is loaded with the page object and is still 1 here; the pair is settled only when
    // the page opens.
    EXPECT_EQ(page.m_rules.m_styles[CFormatAddressRules::kInvoice][CFormatAddressRules::kName].uppercase, 1);
    CPropertySheet sheet("Options");
    sheet.AddPage(&page);
    SetModalDialogHook([&](CDialog& d) {
        // The test stored only the uppercase flag, so the ticked capitals box comes from the
        // default, and it wins over the stored flag.
        EXPECT_TRUE(Checked(&page, IDC_FA_NAME_INV_CAP));
        EXPECT_FALSE(Checked(&page, IDC_FA_NAME_INV_UPPER));
        EXPECT_TRUE(Checked(&page, IDC_FA_POSTCODE_DEL_UPPER));
        EXPECT_FALSE(Checked(&page, IDC_FA_POSTCODE_DEL_CAP));
        ExpectSoundLayout(page, "format address", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/FormatAddressPage.png"));
        // The box just ticked wins; unticking leaves neither.
        ClickDlgButton(&page, IDC_FA_NAME_DEL_UPPER);
        EXPECT_FALSE(Checked(&page, IDC_FA_NAME_DEL_CAP));
        ClickDlgButton(&page, IDC_FA_POSTCODE_INV_CAP);
        EXPECT_FALSE(Checked(&page, IDC_FA_POSTCODE_INV_UPPER));
        // This box starts ticked, so one click clears it, and its partner must not be ticked in
        // its place.
        ClickDlgButton(&page, IDC_FA_COUNTRY_DEL_CAP);
        EXPECT_FALSE(Checked(&page, IDC_FA_COUNTRY_DEL_CAP));
        EXPECT_FALSE(Checked(&page, IDC_FA_COUNTRY_DEL_UPPER));
        // After this click the table expects "Add1 inv upper" to be 1 and "Add2 inv upper" to be
        // 0, so the number in a control's id is no guide to the stored name.
        ClickDlgButton(&page, IDC_FA_ADDRESS2_INV_UPPER);
        ClickDlgButton(&page, IDC_FA_INCLUDE_CR_DETAILS);
        ClickDlgButton(&d, IDOK);
    });
    sheet.DoModal();
    struct Case {
        const char* name;
        int value;
    } cases[] = {
        {"Name inv upper", 0},     {"Name inv cap", 1},     {"Name del upper", 1},  {"Name del cap", 0},
        {"Postcode inv upper", 0}, {"Postcode inv cap", 1}, {"Country del cap", 0}, {"Country del upper", 0},
        {"Add1 inv upper", 1},     {"Add1 inv cap", 0},     {"Add2 inv upper", 0},  {"Salutation del cap", 1},
    };
    // "Name inv upper" was written as 1 at the start and must now read 0: OK has to write cleared
    // flags too, not just the ticked ones.
    for (const Case& c : cases) EXPECT_EQ(Stored(c.name), c.value) << c.name;
    // Both defaults are the opposite of what is expected, so a value that was not stored fails.
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Format Address", "Include all customer details", false));
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Format Address", "Include CR customer details", true));
    // The default prefixes are stored as bracketed text even though the Exceptions dialog was not
    // opened.
    EXPECT_EQ(StoredText("Part Exceptions"), "[Mac][Mc][O']");

    // Cancel stores nothing.
    CFormatAddressPage again;
    CPropertySheet second("Options");
    second.AddPage(&again);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_TRUE(Checked(&again, IDC_FA_NAME_DEL_UPPER));
        ClickDlgButton(&again, IDC_FA_NAME_DEL_CAP);
        ClickDlgButton(&d, IDCANCEL);
    });
    second.DoModal();
    // The click on the capitals box would have turned this flag to 0 had the page been stored.
    EXPECT_EQ(Stored("Name del upper"), 1);
}

TEST_F(FormatAddressPageTest, ExceptionsAreEditedInTheDialogAndStoredByThePage) {
    CFormatAddressPage page;
    CPropertySheet sheet("Options");
    sheet.AddPage(&page);
    // Kept outside the hook, which runs anew for each dialog, to tell the first visit to the
    // Exceptions dialog from the second.
    bool cancelled = false;
    // One hook serves three nested dialogs: the sheet opens the Exceptions dialog, which opens the
    // entry dialog. The type decides the branch, and whatever matches neither cast is the sheet.
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<CCustomFieldDlg*>(&d)) return AnswerEntry(d);
        if (auto* exceptions = dynamic_cast<CFormatExceptionsDlg*>(&d)) {
            if (!cancelled) {
                // Edits made and then cancelled leave the lists as they were.
                cancelled = true;
                m_answers = {"Fitz"};
                ClickDlgButton(exceptions, IDC_FE_ADD_PREFIX);
                ClickDlgButton(exceptions, IDC_FE_REMOVE_WORD);
                return ClickDlgButton(exceptions, IDCANCEL);
            }
            EXPECT_EQ(Entries(exceptions, IDC_FE_PREFIXES), (std::vector<CString>{"Mac", "Mc", "O'"}));
            // Trimmed and sorted; an entry already listed, an empty one or a cancelled one adds nothing.
            m_answers = {"  Van ", "Mc", "   ", nullptr};
            // Each click returns once its entry dialog has been answered, so four clicks use up
            // the four answers in order.
            for (int i = 0; i < 4; ++i) ClickDlgButton(exceptions, IDC_FE_ADD_PREFIX);
            EXPECT_EQ(Entries(exceptions, IDC_FE_PREFIXES), (std::vector<CString>{"Mac", "Mc", "O'", "Van"}));
            // A change to another entry's text is ignored; to its own text it is kept.
            SelectListItem(exceptions, IDC_FE_PREFIXES, 0);
            m_answers = {"Mc", "Mac", " De "};
            ClickDlgButton(exceptions, IDC_FE_CHANGE_PREFIX);
            ClickDlgButton(exceptions, IDC_FE_CHANGE_PREFIX);
            // Row 3 is "Van". It becomes "De" in the same row, last in the list, although sorting
            // would put it first.
            DoubleClickListItem(exceptions, IDC_FE_PREFIXES, 3);
            EXPECT_EQ(Entries(exceptions, IDC_FE_PREFIXES), (std::vector<CString>{"Mac", "Mc", "O'", "De"}));
            // Removing the last word disables its buttons.
            m_answers = {"usa", "EU"};
            // The word list starts with one entry: adding "usa" makes two, the first removal
            // leaves one with the button still enabled, and the second leaves none.
            ClickDlgButton(exceptions, IDC_FE_ADD_WORD);
            ClickDlgButton(exceptions, IDC_FE_REMOVE_WORD);
            EXPECT_TRUE(exceptions->GetDlgItem(IDC_FE_REMOVE_WORD)->IsWindowEnabled());
            ClickDlgButton(exceptions, IDC_FE_REMOVE_WORD);
            EXPECT_TRUE(Entries(exceptions, IDC_FE_WORDS).empty());
            EXPECT_FALSE(exceptions->GetDlgItem(IDC_FE_REMOVE_WORD)->IsWindowEnabled());
            EXPECT_FALSE(exceptions->GetDlgItem(IDC_FE_CHANGE_WORD)->IsWindowEnabled());
            EXPECT_TRUE(exceptions->GetDlgItem(IDC_FE_CHANGE_PREFIX)->IsWindowEnabled());
            ClickDlgButton(exceptions, IDC_FE_ADD_WORD);
            EXPECT_TRUE(exceptions->GetDlgItem(IDC_FE_REMOVE_WORD)->IsWindowEnabled());
            ExpectSoundLayout(*exceptions, "exceptions", "edited");
            EXPECT_TRUE(SaveWindowImage(exceptions, CString(TVLO_TEST_OUTPUT_DIR) + "/FormatExceptionsDlg.png"));
            return ClickDlgButton(exceptions, IDOK);
        }
        ClickDlgButton(&page, IDC_FA_EXCEPTIONS);
        // Back from the cancelled visit: still 3 prefixes and 1 word, despite the added "Fitz" and
        // the removed word.
        EXPECT_EQ(page.m_rules.m_partExceptions.GetSize(), 3);
        EXPECT_EQ(page.m_rules.m_wholeExceptions.GetSize(), 1);
        // The lists change on the dialog's OK but are stored only by the page's OK.
        ClickDlgButton(&page, IDC_FA_EXCEPTIONS);
        EXPECT_EQ(page.m_rules.m_partExceptions.GetSize(), 4);
        EXPECT_EQ(StoredText("Part Exceptions"), "-");
        ClickDlgButton(&d, IDOK);
    });
    sheet.DoModal();
    EXPECT_TRUE(m_answers.empty());
    EXPECT_EQ(StoredText("Part Exceptions"), "[Mac][Mc][O'][De]");
    EXPECT_EQ(StoredText("Whole Exceptions"), "[EU]");
    // Positions follow the answers: 0 is "Fitz", 1 to 4 the four additions, 5 to 7 the three
    // changes, 8 and 9 the two words.
    EXPECT_EQ(m_labels[0], "&Prefix text to add:");
    EXPECT_EQ(m_labels[5], "&Prefix text to change:");
    EXPECT_EQ(m_shown[5], "Mac");
    EXPECT_EQ(m_shown[7], "Van");
    EXPECT_EQ(m_labels.back(), "&Word to add:");
}

}  // namespace

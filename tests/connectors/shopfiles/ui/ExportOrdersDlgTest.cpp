// The Export order details dialog offscreen: a remote target opened and written
// back the same, nothing ticked, XML's header and footer, a file without a dot,
// settings-only and export-at-once modes; pictured and resized.
#include <gtest/gtest.h>

#include <vector>

#include "connectors/shopfiles/ui/ExportOrdersDlg.h"
#include "core/Scrambler.h"
#include "core/ui/DialogItems.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/ExportOrdersResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the export dialog against a small in-memory order list and checks its captions, its enabled
// controls and the record it leaves behind. PreviewRows supplies the rows and their ticks,
// Context() ties them to the fixture's columns, and a modal hook does the clicking while DoModal
// is open. Message boxes are caught by a second hook that records the text and replies with
// m_answer, so a test can count the questions and choose the reply. One case skips the dialog and
// calls the record functions directly.
class PreviewRows : public CExportRows {
public:
    explicit PreviewRows(std::vector<bool> ticks) : m_ticks(std::move(ticks)) {}
    int GetRowCount() const override { return static_cast<int>(m_ticks.size()); }
    // The text names its own zero-based row and column, so a preview cell shows which source cell
    // it came from. The two bytes before the end are the UTF-8 form of ë.
    CString GetText(int row, int column) const override {
        CString t;
        t.Format("r%d c%d Zo\xC3\xAB", row, column);
        return t;
    }
    bool GetCheck(int row) const override { return m_ticks[static_cast<size_t>(row)]; }
    void SetCheck(int row, bool on) override { m_ticks[static_cast<size_t>(row)] = on; }
    // Using the row as order number makes each row an order of its own, so row counts and order
    // counts agree.
    long GetOrderSeq(int row) const override { return row; }
    double GetNumber(int, int) const override { return 0; }

private:
    std::vector<bool> m_ticks;
};

class ExportOrdersDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The middle column is the one the view leaves out; it sits between the others so that a
        // preview which failed to skip it would show shifted cells.
        m_columns = {CExportColumn{"Order No", "Order", false, false, 1},
                     CExportColumn{"Hidden", "Hidden", true, false, 1},
                     CExportColumn{"Item/Code", "Item", false, false, 10}};
        // m_answer is read when a box appears, not when the hook is set, so a test can change the
        // reply between two clicks.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(text);
            return m_answer;
        });
    }
    // The context holds pointers to the rows and to m_columns, so both must outlive the dialog.
    // The ticked count is passed in separately and has to agree with the ticks in the rows.
    CExportDialogContext Context(const CExportRows& rows, long ticked) {
        CExportDialogContext c;
        c.checkedCount = ticked;
        c.listOrders = rows.GetRowCount();
        c.columns = &m_columns;
        c.rows = &rows;
        c.viewName = "Couriers";
        return c;
    }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    std::vector<CExportColumn> m_columns;
    std::vector<CString> m_boxes;
    int m_answer = IDYES;
};

TEST_F(ExportOrdersDlgTest, ARemoteTargetOpensTickedAndIsWrittenBackTheSame) {
    CExportRemoteTarget target;
    target.server = "ftp.example.com";
    target.passive = true;
    target.port = 2121;
    target.timeout = 30;
    target.userName = "shop";
    // The password and the file name contain square brackets, which must come through formatting
    // and reading back unharmed.
    ScrambleTextReversed("p]w[1", target.scrambledPassword);
    target.fileName = "/in [box]/orders.csv";
    CExportView view;
    view.ExportFile = FormatRemoteTarget(target);
    view.Separator = ",";
    view.IncAll = true;
    // Two of three rows are ticked. The view asks for all orders through IncAll, yet the dialog
    // opens on the ticked ones and offers to export 2.
    PreviewRows rows({true, false, true});
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), "Export order details using Couriers view");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EO_FILE), "/in [box]/orders.csv");
        EXPECT_TRUE(IsDlgItemTicked(d, IDC_EO_UPLOAD));
        EXPECT_TRUE(Enabled(d, IDC_EO_SERVER_SETTINGS));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EO_COUNT), "2 Orders");
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Export 2 orders");
        // The column the view leaves out is not previewed.
        CListCtrl* preview = static_cast<CListCtrl*>(d.GetDlgItem(IDC_EO_PREVIEW));
        EXPECT_EQ(preview->GetItemCount(), 2);
        // Preview row 1 is source row 2, because row 1 is not ticked, and preview column 1 is
        // source column 2, because column 1 is left out: hence r2 c2.
        EXPECT_EQ(preview->GetItemText(1, 1), "r2 c2 Zo\xC3\xAB");
        ClickDlgButton(&d, IDC_EO_ALL);
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Export 3 orders");
        EXPECT_FALSE(Enabled(d, IDC_EO_PREVIEW));
        // Goes back to the ticked orders, so the picture is taken with the preview enabled.
        ClickDlgButton(&d, IDC_EO_SELECTED);
        PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, "dialog-169", 200, 150);
        ClickDlgButton(&d, IDOK);
    });
    CExportOrders dialog(view, Context(rows, 2));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // An upload asks nothing and the text comes back as it was.
    EXPECT_TRUE(m_boxes.empty());
    // The whole text is compared, so server, port, timeout, scrambled password and file name must
    // all return in the same form.
    EXPECT_EQ(dialog.m_record.values.ExportFile, view.ExportFile);
}

TEST_F(ExportOrdersDlgTest, NothingTickedXmlAndAFileWithoutADot) {
    CExportView view;
    view.ExportFile = "/exports/orders";
    view.HeaderTxt = "<Mine>";
    view.IncAll = true;
    PreviewRows rows({false, false});
    SetModalDialogHook([&](CDialog& d) {
        // With nothing ticked there is no selection to export, so the choice is disabled and the
        // count falls back to the whole list of 2.
        EXPECT_FALSE(Enabled(d, IDC_EO_SELECTED));
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Export 2 orders");
        EXPECT_FALSE(Enabled(d, IDC_EO_SERVER_SETTINGS));
        ClickDlgButton(&d, IDC_EO_XML);
        EXPECT_TRUE(IsDlgItemTicked(d, IDC_EO_HEADER));
        EXPECT_TRUE(IsDlgItemTicked(d, IDC_EO_FOOTER));
        // Choosing XML ticks both boxes but keeps a header the view already has; the footer was
        // empty and gets the standard closing element.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EO_HEADER_TEXT), "<Mine>");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EO_FOOTER_TEXT), "</Orders>");
        EXPECT_FALSE(Enabled(d, IDC_EO_QUOTE));
        ClickDlgButton(&d, IDC_EO_XLS);
        EXPECT_FALSE(Enabled(d, IDC_EO_FOOTER));
        // Returns to XML after the look at XLS, which is why OutputFormat ends as 2.
        ClickDlgButton(&d, IDC_EO_XML);
        // An empty file name keeps the dialog open; "No" to the question too.
        TypeDlgItemText(&d, IDC_EO_FILE, "");
        ClickDlgButton(&d, IDOK);
        // One box so far: the missing name is reported before the question whether to export is
        // asked.
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], "You must enter a filename to export the order details to.");
        TypeDlgItemText(&d, IDC_EO_FILE, "/exports/orders");
        m_answer = IDNO;
        ClickDlgButton(&d, IDOK);
        ASSERT_EQ(m_boxes.size(), 2u);
        EXPECT_EQ(m_boxes[1], "Are you sure that you want to export 2 orders?");
        m_answer = IDYES;
        ClickDlgButton(&d, IDOK);
    });
    CExportOrders dialog(view, Context(rows, 0));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The name had no dot, so .csv is added on OK, even though the format chosen is XML.
    EXPECT_EQ(dialog.m_record.values.ExportFile, "/exports/orders.csv");
    EXPECT_EQ(dialog.m_record.values.OutputFormat, 2);
    // IncAll was true in the view and both orders were offered, yet the accepted record has it
    // cleared.
    EXPECT_FALSE(dialog.m_record.values.IncAll);
    // A dot anywhere, even in a folder's name, is left alone (the record's rule, as a batch run applies it).
    CExportDialogRecord record;
    view.ExportFile = "/exports.d/orders";
    OpenExportDialogRecord(view, 2, 0, false, record);
    CString message;
    ASSERT_TRUE(AcceptExportDialogRecord(record, message));
    EXPECT_EQ(record.values.ExportFile, "/exports.d/orders");
}

TEST_F(ExportOrdersDlgTest, SettingsOnlyAndExportAtOnce) {
    CExportView view;
    view.ExportFile = "/exports/o.csv";
    PreviewRows rows({true});
    SetModalDialogHook([&](CDialog& d) {
        // In settings mode nothing is exported, so the button shows no order count and OK asks no
        // question.
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "OK");
        EXPECT_FALSE(d.GetDlgItem(IDC_EO_VIEW)->IsWindowVisible());
        ClickDlgButton(&d, IDOK);
    });
    CExportDialogContext settings = Context(rows, 1);
    settings.settingsOnly = true;
    CExportOrders dialog(view, settings);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(m_boxes.empty());
    // At once: it closes with OK by itself.
    SetModalDialogHook(nullptr);
    CExportDialogContext once = Context(rows, 1);
    once.exportAtOnce = true;
    CExportOrders quick(view, once);
    EXPECT_EQ(quick.DoModal(), IDOK);
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace

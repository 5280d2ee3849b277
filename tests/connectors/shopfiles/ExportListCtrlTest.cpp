// The order export through the export list: the dialog's values kept in the
// view or not, settings-only, cancel, and the view's next unique value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "connectors/shopfiles/ExportListCtrl.h"
#include "core/FileHelpers.h"
#include "platform/File.h"
#include "platform/Types.h"

namespace {

// Runs the export list's order export over two fixed rows and checks what it leaves behind: the
// returned file name, the file, the view's settings and its next unique value. Both rows ask for
// the invoice number, so the numbers in the file tell how many rows were taken and where the
// counting began. The fixture gives the list its rows, one column and two views; a test may set a
// dialog function, which is taken out again after each test so that it cannot act in the next one.
class TwoRows : public CExportRows {
public:
    int GetRowCount() const override { return 2; }
    CString GetText(int row, int) const override { return row == 0 ? "%INV_NUM%" : "%INV_NUM%"; }
    bool GetCheck(int row) const override { return ticks[row]; }
    void SetCheck(int row, bool on) override { ticks[row] = on; }
    long GetOrderSeq(int row) const override { return row + 1; }
    double GetNumber(int, int) const override { return 0; }
    bool ticks[2] = {true, false};
};

class ExportListCtrlTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        m_list.m_pRows = &m_rows;
        m_list.m_columns = {CExportColumn{"Inv", "Inv", false, false, 1}};
        m_list.m_views.views.resize(2);
        m_list.m_views.names = {"One", "Two"};
        // The second view is the current one, so the name "Two" seen by the dialog shows that this
        // index is followed.
        m_list.m_nCurrentView = 1;
        m_file = GetProgramFilePath("out/e.csv");
        m_list.CurrentView().ExportFile = m_file;
        m_list.CurrentView().Separator = ",";
    }
    void TearDown() override {
        SetExportOrdersDialog(nullptr);
        ProgramStateTest::TearDown();
    }
    // Declared before the list, which keeps a pointer to it, so the rows are destroyed after the
    // list.
    TwoRows m_rows;
    CExportListCtrl m_list;
    CString m_file;
};

TEST_F(ExportListCtrlTest, DialogValuesAreKeptUnlessExportedAtOnce) {
    CExportDialogContext seen;
    int answer = IDOK;
    // Changes the values before it answers, so a cancel has to drop edits already made. The answer
    // is captured by reference, which lets the test switch between OK and Cancel without setting
    // the function again.
    SetExportOrdersDialog([&](CExportView& values, const CExportDialogContext& context) {
        seen = context;
        values.IncAll = true;  // ticked orders only
        values.Description = "changed";
        return answer;
    });
    // Settings only: kept, nothing written.
    EXPECT_EQ(m_list.ExportOrders(nullptr, nullptr, false, false, false, true), "");
    EXPECT_EQ(seen.viewName, "Two");
    EXPECT_EQ(seen.checkedCount, 1);
    EXPECT_TRUE(m_list.m_bViewsChanged);
    EXPECT_EQ(m_list.CurrentView().Description, "changed");
    // The first unique value is filled in although nothing was exported yet.
    EXPECT_EQ(m_list.CurrentView().InvoiceValue, "INV000001");
    EXPECT_FALSE(PathFileExists(m_file));

    // Cancelled: nothing changes.
    m_list.m_bViewsChanged = false;
    answer = IDCANCEL;
    EXPECT_EQ(m_list.ExportOrders(nullptr, nullptr, true, false, false, false), "");
    EXPECT_FALSE(m_list.m_bViewsChanged);
    EXPECT_FALSE(PathFileExists(m_file));

    // At once: the view's settings stay, its next unique value moves on.
    answer = IDOK;
    // Undoes what the settings-only run kept, so a changed description or tick after the next
    // export could only come from the dialog.
    m_list.CurrentView().Description = "kept";
    m_list.CurrentView().IncAll = false;
    m_list.m_bTickedOnly = true;
    EXPECT_EQ(m_list.ExportOrders(nullptr, nullptr, true, true, false, false), m_file);
    EXPECT_EQ(ReadWholeFile(m_file), "INV000001\r\n");  // the ticked row only
    EXPECT_EQ(m_list.CurrentView().Description, "kept");
    EXPECT_FALSE(m_list.CurrentView().IncAll);
    // One row used INV000001, so the view moves on by one. Without this a second export would hand
    // out the same number again.
    EXPECT_EQ(m_list.CurrentView().InvoiceValue, "INV000002");
}

TEST_F(ExportListCtrlTest, WithoutADialogOnlyWindowlessRunsExport) {
    EXPECT_EQ(m_list.ExportOrders(nullptr, nullptr, false, false, false, false), "");
    EXPECT_FALSE(PathFileExists(m_file));
    // A batch run: no confirmation, every row of the view.
    EXPECT_EQ(m_list.ExportOrders(nullptr, nullptr, true, false, false, false), m_file);
    // The second row is not ticked and is still exported, since m_bTickedOnly was not set here.
    EXPECT_EQ(ReadWholeFile(m_file), "INV000001\r\nINV000002\r\n");
}

}  // namespace

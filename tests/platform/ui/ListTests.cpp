// Tests of list boxes and list controls, also from another process.
#include <QBrush>
#include <QCoreApplication>
#include <QImage>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UiTestMain.h"
#include "platform/Process.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ListCtrlModel.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fills list boxes and list controls from the program, a worker thread, a second process and
// simulated clicks, and checks what they answer. The exchange attaches the dialog's members to the
// template's controls, so tests using this dialog class do their work in the modal hook, set
// before DoModal. List control rows have two readings: ItemRows asks the control, ShownRows asks
// the model behind its view. Inserted rows and changed texts may reach the view later than the
// control, so PumpMessages runs before the model is read where the view must have caught up.
const DialogControlData kControls[] = {
    {WC_LISTBOX, "", 1152, 7, 7, 200, 90, LBS_NOTIFY | WS_VSCROLL},
    {WC_LISTVIEW, "", 1153, 7, 100, 200, 90, LVS_REPORT | WS_BORDER},
    {WC_BUTTON, "OK", IDOK, 150, 195, 50, 14, BS_DEFPUSHBUTTON},
    {WC_LISTBOX, "", 1154, 7, 195, 120, 60, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL},
};
const DialogTemplateData kTemplates[] = {
    {9002, "Lists", 214, 260, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

// The list members answer for the template's controls once DoDataExchange has attached them, so
// tests touch them only inside the hook. The handlers log notices without judging them, and a test
// that cares about one step clears the log before it.
class CListsDlg : public CDialog {
public:
    CListsDlg() : CDialog(9002) {}
    CListBox m_list;
    CListCtrl m_rows;
    CListBox m_multi;
    // Row and new state of each change notice, in order of arrival. Selection and focus changes
    // may land here beside ticks, so a test that wants ticks looks at the state image bits.
    std::vector<std::pair<int, UINT>> m_changes;
    // The columns of the header's right-clicks.
    std::vector<int> m_headerClicks;
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 1152, m_list);
        DDX_Control(dx, 1153, m_rows);
        DDX_Control(dx, 1154, m_multi);
    }
    void OnItemChanged(NMHDR* nm, LRESULT*) {
        // The notice header is the first member of NMLISTVIEW, so a pointer to it is also a
        // pointer to the whole notice. That holds only for codes sent with this structure, which
        // the map must see to.
        auto* lv = reinterpret_cast<NMLISTVIEW*>(nm);
        m_changes.emplace_back(lv->iItem, lv->uNewState);
    }
    void OnHeaderRightClick(NMHDR* nm, LRESULT*) {
        m_headerClicks.push_back(reinterpret_cast<NMLISTVIEW*>(nm)->iSubItem);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListsDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, 1153, OnItemChanged)
ON_NOTIFY(LVN_HEADERRCLICK, 1153, OnHeaderRightClick)
END_MESSAGE_MAP()

class ListTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

// Goes past CListCtrl to what the view itself reads. The cast is unchecked, so the control must be
// attached to a list view whose widget is a QTableView.
QAbstractItemModel* ViewModel(CListCtrl& list) { return static_cast<QTableView*>(list.GetWidget())->model(); }

// "[x] text|text" a row: its check box and the texts of its columns.
std::string RowLine(bool checked, const std::vector<std::string>& texts) {
    // RowLine(true, {"r5", "r5 total"}) gives "[x] r5|r5 total". An empty last text still leaves
    // its bar, so a row "b" without a total reads "[ ] b|".
    std::string line = checked ? "[x] " : "[ ] ";
    for (size_t c = 0; c < texts.size(); ++c) line += (c ? "|" : "") + texts[c];
    return line;
}

// The rows as the view reads them.
std::vector<std::string> ShownRows(CListCtrl& list) {
    // Reads the model as it stands and does not pump messages, so rows still on their way are
    // absent. In a list without check boxes the check role gives no value, which converts to 0 and
    // reads as "[ ]".
    QAbstractItemModel* model = ViewModel(list);
    std::vector<std::string> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        std::vector<std::string> texts;
        for (int c = 0; c < model->columnCount(); ++c)
            texts.push_back(model->index(r, c).data().toString().toStdString());
        rows.push_back(RowLine(model->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked, texts));
    }
    return rows;
}

// The rows as the control answers for them.
std::vector<std::string> ItemRows(CListCtrl& list) {
    // Builds the same line format as ShownRows, but from the control's own getters, so one
    // expected vector can be compared with both readings.
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::vector<std::string> texts;
        for (int c = 0; c < list.GetColumnCount(); ++c) texts.push_back(list.GetItemText(i, c).str());
        rows.push_back(RowLine(list.GetCheck(i), texts));
    }
    return rows;
}

// Gives the two-column list with check boxes that the expected "[ ] text|text" lines assume. Call
// it on a list without columns, as it inserts at 0 and 1.
void AddColumns(CListCtrl& list) {
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Order", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Total", LVCFMT_RIGHT, 60);
}

}  // namespace

TEST_F(ListTest, ListBoxTakesLinesFromWorkerThreadsAndAnotherProcess) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        HWND list = dlg.m_list.m_hWnd;
        dlg.m_list.AddString("parent line");
        // The worker uses only the window handle, captured by value, and not the CListBox object.
        // Its 50 lines follow "parent line" at index 0, so they take 1 to 50, and selecting 50
        // picks the last of 51.
        std::thread worker([list] {
            for (int i = 0; i < 50; ++i) ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("worker"));
            ::SendMessage(list, LB_SETCURSEL, 50, 0);
        });
        // This blocks the thread the hook runs on until the worker ends. The sends must therefore
        // complete without that thread handling messages, or the test would hang here.
        worker.join();
        EXPECT_EQ(dlg.m_list.GetCount(), 51);
        EXPECT_EQ(dlg.m_list.GetCurSel(), 50);
        PumpMessages(20);  // the view catches up on the UI thread
        dlg.m_list.SetCurSel(3);
        // The return value is the number of lines left, 51 - 1 = 50. Deleting the selected line
        // leaves no selection, while deleting a line above it moves the selection up, from 5 to 4
        // below.
        EXPECT_EQ(dlg.m_list.DeleteString(3), 50);
        EXPECT_EQ(dlg.m_list.GetCurSel(), -1);
        dlg.m_list.SetCurSel(5);
        dlg.m_list.DeleteString(0);
        EXPECT_EQ(dlg.m_list.GetCurSel(), 4);
        dlg.m_list.ResetContent();
        dlg.m_list.AddString("parent line");

        CStringArray argv;
        argv.Add(BuiltProgram("tvlo_window_child"));
        CString arg;
        // A pointer of this process would mean nothing to the child, so the list is named by its
        // window handle, written as a decimal number.
        arg.Format("--add-lines=%lld", WindowHandleToNumber(list));
        argv.Add(arg);
        PROCESS_INFORMATION pi;
        ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi));
        ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
        // Starts at a value other than 0, so an exit code that was not fetched cannot pass for
        // success.
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        EXPECT_EQ(code, 0u);
        // The reset left one parent line, so a count of 3 means that two lines came from the
        // child, and index 2 is its last.
        ASSERT_EQ(dlg.m_list.GetCount(), 3);
        CString text;
        dlg.m_list.GetText(2, text);
        EXPECT_EQ(text, "child line 3");
        // The parent sets no extent itself. It measures the same words against the same list, so
        // the two widths must agree, and the next check rules out that both are 0.
        EXPECT_EQ(dlg.m_list.GetHorizontalExtent(), GetTextWidth(list, "measured text"));
        EXPECT_GT(dlg.m_list.GetHorizontalExtent(), 0);
    });
    dlg.DoModal();
}

// The selected lines of a multiple-selection list, and its anchor as the user's clicks leave it.
TEST_F(ListTest, MultipleSelectionListKeepsTheAnchorWhereTheSelectionBegan) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListBox& m = dlg.m_multi;
        for (const char* line : {"a", "b", "c", "d", "e", "f"}) m.AddString(line);
        PumpMessages(5);
        // Offers room for all six lines, then cuts the vector to the number GetSelItems reports,
        // so the -1 fillers drop out and an empty selection gives an empty vector.
        auto selected = [&m] {
            std::vector<int> rows(6, -1);
            rows.resize(static_cast<size_t>(m.GetSelItems(6, rows.data())));
            return rows;
        };
        EXPECT_EQ(m.GetAnchorIndex(), -1);
        ClickListLine(&dlg, 1154, 1);
        ClickListLine(&dlg, 1154, 3, false, true);
        EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(m.GetAnchorIndex(), 1);
        ClickListLine(&dlg, 1154, 5, true);
        EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 5}));
        EXPECT_EQ(m.GetAnchorIndex(), 5);
        // Lines taken out before the anchor move it; taking out the anchor's own line leaves none.
        m.DeleteString(0);
        EXPECT_EQ(m.GetAnchorIndex(), 4);
        // The deleted line "a" was not selected, so the selection keeps its four lines and each
        // index drops by one: {1, 2, 3, 5} becomes {0, 1, 2, 4}.
        EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 4}));
        m.DeleteString(4);
        EXPECT_EQ(m.GetAnchorIndex(), -1);
        // Selected by the program: the line selected becomes the anchor; at most the asked count comes back.
        m.SetSel(-1, FALSE);
        // Index -1 addresses all lines at once, so the three still selected, 0 to 2, are cleared
        // together.
        EXPECT_EQ(m.GetSelCount(), 0);
        m.SetSel(3);
        m.SetSel(1);
        EXPECT_EQ(m.GetAnchorIndex(), 1);
        int one[1] = {-1};
        EXPECT_EQ(m.GetSelItems(1, one), 1);
        EXPECT_EQ(one[0], 1);
        ClickListLine(&dlg, 1154, 2);
        EXPECT_EQ(selected(), (std::vector<int>{2}));
        EXPECT_EQ(m.GetAnchorIndex(), 2);
    });
    dlg.DoModal();
}

TEST_F(ListTest, ListControlKeepsTextsDataAndChecks) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        rows.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        rows.InsertColumn(0, "Order", LVCFMT_LEFT, 80);
        rows.InsertColumn(1, "Total", LVCFMT_RIGHT, 60);
        for (int i = 0; i < 3; ++i) {
            CString id;
            id.Format("%d", 100 + i);
            int at = rows.InsertItem(i, id);
            rows.SetItemText(at, 1, "9.99");
            rows.SetItemData(at, static_cast<DWORD_PTR>(i * 10));
        }
        // Inserting at the top pushes the others down with all they hold: "102" moves from row 2
        // to row 3 and brings its total and its data, 2 * 10 = 20.
        rows.InsertItem(0, "first");
        EXPECT_EQ(rows.GetItemCount(), 4);
        EXPECT_EQ(rows.GetItemText(0, 0), "first");
        EXPECT_EQ(rows.GetItemText(3, 0), "102");
        EXPECT_EQ(rows.GetItemText(3, 1), "9.99");
        EXPECT_EQ(rows.GetItemData(3), 20u);
        rows.SetCheck(2, TRUE);
        EXPECT_TRUE(rows.GetCheck(2));
        EXPECT_FALSE(rows.GetCheck(1));
        ASSERT_FALSE(dlg.m_changes.empty());
        // State image 2 is the ticked box and 1 the empty one. A tick set by the program must send
        // the same notice to the dialog, naming row 2.
        EXPECT_EQ(dlg.m_changes.back(), std::make_pair(2, static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2))));
        rows.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_SELECTED), 1);
        // The focus state is the row's own, beside the selection.
        EXPECT_TRUE(rows.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED));
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED), 2);
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_SELECTED), 1);
        // Combined flags ask for a row that has both states. Row 1 is only selected and row 2 only
        // focused, so none is found.
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED), -1);
        LVITEM state;
        state.mask = LVIF_STATE;
        state.iItem = 2;
        // The state mask names the bits wanted in the answer. Both are asked for, and only the
        // focus bit comes back, as row 2 is not selected.
        state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        ASSERT_TRUE(rows.GetItem(&state));
        EXPECT_EQ(state.state, static_cast<UINT>(LVIS_FOCUSED));
        rows.SetItemState(2, 0, LVIS_FOCUSED);
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED), -1);
        // Removes "first", so every row moves up by one and the tick set on row 2 is now found on
        // row 1.
        rows.DeleteItem(0);
        EXPECT_EQ(rows.GetItemText(0, 0), "100");
        EXPECT_TRUE(rows.GetCheck(1));
        PumpMessages(10);
        CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/ListsDialog.png";
        EXPECT_TRUE(SaveWindowImage(&dlg, png));
    });
    dlg.DoModal();
}

// A row filled text by text after one like it is written into the block it was
// made with, and shows every text.
// The selected and focused rows after a start, over gaps, selection ranges
// and their ends.
TEST_F(ListTest, ListControlFindsTheNextSelectedOrFocusedRow) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        rows.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        rows.InsertColumn(0, "Order", LVCFMT_LEFT, 80);
        rows.InsertColumn(1, "Total", LVCFMT_RIGHT, 60);
        // Forty rows leave gaps between the selected ones: a single row 3, a run from 20 to 22,
        // and 39 as the very last row.
        for (int i = 0; i < 40; ++i) rows.InsertItem(i, "row");
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_SELECTED), -1);
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_ALL), 0);
        EXPECT_EQ(rows.GetNextItem(39, LVNI_ALL), -1);
        for (int i : {3, 20, 21, 22, 39}) rows.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        rows.SetItemState(21, LVIS_FOCUSED, LVIS_FOCUSED);
        const struct {
            int start, flags, next;
        } cases[] = {
            {-1, LVNI_SELECTED, 3},
            {3, LVNI_SELECTED, 20},
            {20, LVNI_SELECTED, 21},
            {22, LVNI_SELECTED, 39},
            {39, LVNI_SELECTED, -1},
            {-1, LVNI_FOCUSED, 21},
            {21, LVNI_FOCUSED, -1},
            {20, LVNI_FOCUSED, 21},
            {-1, LVNI_FOCUSED | LVNI_SELECTED, 21},
            {21, LVNI_FOCUSED | LVNI_SELECTED, -1},
        };
        // The search begins after the start row and does not wrap: from 20 it gives 21, from 39 it
        // gives -1. A start of -1 includes row 0.
        for (const auto& c : cases) EXPECT_EQ(rows.GetNextItem(c.start, c.flags), c.next) << c.start << " " << c.flags;
        // Splits the run 20 to 22 while row 21 keeps its focus. The search from 20 must now skip
        // to 22, no row is both focused and selected, and four of the five selected rows are left.
        rows.SetItemState(21, 0, LVIS_SELECTED);
        EXPECT_EQ(rows.GetNextItem(20, LVNI_SELECTED), 22);
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED), -1);
        EXPECT_EQ(rows.GetSelectedCount(), 4);
    });
    dlg.DoModal();
}

TEST_F(ListTest, ListControlRowsFilledTextByTextKeepTheirFirstBlock) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        const int columns = 8;
        for (int c = 0; c < columns; ++c) rows.InsertColumn(c, "Column", LVCFMT_LEFT, 40);
        // Makes each cell's text distinct: the column picks the letter and the row number ends it,
        // so row 2, column 1 is sixty times "b" and then "2". A text in the wrong cell would show
        // in the comparison.
        auto text = [](int row, int column) {
            return std::string(60, static_cast<char>('a' + column)) + std::to_string(row);
        };
        // The storage of a row is visible only through the concrete model, so the cast is checked
        // and the hook stops here if the view has another one.
        auto* model = dynamic_cast<ListCtrlModel*>(ViewModel(rows));
        ASSERT_NE(model, nullptr);
        std::vector<std::string> expected;
        for (int r = 0; r < 3; ++r) {
            const int at = rows.InsertItem(r, text(r, 0).c_str());
            // Remembers where the first text lies before the other columns are written. If filling
            // them moved the row's texts to a new block, this address would change.
            const char* block = model->RowAt(at).cells.Text(0).data();
            for (int c = 1; c < columns; ++c) rows.SetItemText(at, c, text(r, c).c_str());
            // Row 0 has no earlier row to take its size from, so it may move while it grows. Rows
            // 1 and 2 must stay where they were made.
            if (r > 0) {
                EXPECT_EQ(model->RowAt(at).cells.Text(0).data(), block) << "row " << r;
            }
            std::vector<std::string> texts;
            for (int c = 0; c < columns; ++c) texts.push_back(text(r, c));
            expected.push_back(RowLine(false, texts));
        }
        EXPECT_EQ(ItemRows(rows), expected);
        PumpMessages(10);
        EXPECT_EQ(ShownRows(rows), expected);
    });
    dlg.DoModal();
}

TEST_F(ListTest, ListControlKeepsRowsInsertedAtTheTopInOrder) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        AddColumns(rows);
        for (const char* id : {"a", "b"}) rows.InsertItem(rows.GetItemCount(), id);
        // Brings "a" and "b" into the view first. The five rows inserted next are then new to a
        // view that already shows something.
        PumpMessages();
        for (int i = 0; i < 5; ++i) {
            CString id;
            id.Format("top%d", i);
            EXPECT_EQ(rows.InsertItem(0, id), 0);
            rows.SetItemText(0, 1, id + " total");
            rows.SetItemData(0, static_cast<DWORD_PTR>(100 + i));
            if (i % 2 == 0) rows.SetCheck(0);
        }
        const std::pair<int, UINT> checked{0, INDEXTOSTATEIMAGEMASK(2)};
        // Rows were ticked at i = 0, 2 and 4, each while it was the top row, so there are three
        // notices and all name row 0, although the first two rows have moved down since.
        EXPECT_EQ(dlg.m_changes, (std::vector<std::pair<int, UINT>>(3, checked)));
        // A click on a check box of the view reaches the item its row shows,
        // also while the new rows are on their way to the view.
        std::vector<std::string> shown = ShownRows(rows);
        auto b = std::find(shown.begin(), shown.end(), "[ ] b|");
        ASSERT_NE(b, shown.end());
        // The row number comes from what the view shows now, which may lag behind the control.
        // With five rows on top, "b" is item 6, and both the tick and its notice must use 6,
        // whatever row the view has it in.
        QModelIndex box = ViewModel(rows)->index(static_cast<int>(b - shown.begin()), 0);
        ViewModel(rows)->setData(box, Qt::Checked, Qt::CheckStateRole);
        EXPECT_TRUE(rows.GetCheck(6));
        EXPECT_EQ(dlg.m_changes.back(), std::make_pair(6, static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2))));
        rows.SetItemText(5, 1, "a total");
        // Row 3 lies among the rows inserted at the top, so "top1" and those below it move down by
        // one. The list then has eight rows, and appending "end" returns 8.
        EXPECT_EQ(rows.InsertItem(3, "middle"), 3);
        EXPECT_EQ(rows.InsertItem(rows.GetItemCount(), "end"), 8);
        rows.SetItemData(8, 7);

        const std::vector<std::string> expected{"[x] top4|top4 total",
                                                "[ ] top3|top3 total",
                                                "[x] top2|top2 total",
                                                "[ ] middle|",
                                                "[ ] top1|top1 total",
                                                "[x] top0|top0 total",
                                                "[ ] a|a total",
                                                "[x] b|",
                                                "[ ] end|"};
        EXPECT_EQ(ItemRows(rows), expected);
        EXPECT_EQ(rows.GetCheckedCount(), 4);
        // Data by row, in the order of the expected lines. "middle", "a" and "b" were given none
        // and must read 0, not a neighbour's value.
        const DWORD_PTR data[] = {104, 103, 102, 0, 101, 100, 0, 0, 7};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(rows.GetItemData(i), data[i]) << "item " << i;
        PumpMessages();
        EXPECT_EQ(ShownRows(rows), expected);
        rows.DeleteItem(0);
        // No messages are pumped between the deletion and this reading, so a deleted row must
        // leave the model at once.
        EXPECT_EQ(ShownRows(rows), std::vector<std::string>(expected.begin() + 1, expected.end()));
        // The ticked count follows ticks, unticks, ticked rows inserted and rows deleted.
        rows.SetCheck(1, FALSE);
        rows.SetCheck(1, FALSE);
        rows.InsertItem(LVIF_TEXT | LVIF_STATE, 0, "ticked", INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK, 0, 0);
        // Without "top4" three ticks are left. The first untick of "top2" makes two, the second
        // must change nothing, and the ticked row inserted makes three. Of the two deletions
        // below, only the first takes a ticked row, so two remain.
        EXPECT_EQ(rows.GetCheckedCount(), 3);
        rows.DeleteItem(0);
        rows.DeleteItem(0);
        EXPECT_EQ(rows.GetCheckedCount(), 2);
        rows.DeleteAllItems();
        EXPECT_EQ(rows.GetCheckedCount(), 0);
    });
    dlg.DoModal();
}

// Rows put in a new order take their texts, data, checks, colours, selection
// and focus along.
TEST_F(ListTest, ListControlReordersRowsWithTheirStates) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        AddColumns(rows);
        for (int i = 0; i < 6; ++i) {
            const std::string id = "r" + std::to_string(i);
            rows.InsertItem(i, id.c_str());
            rows.SetItemText(i, 1, (id + " total").c_str());
            rows.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
            // Pumps in the middle of the filling, so rows 0 to 3 have been through a pass and rows
            // 4 and 5 have not when the order changes.
            if (i == 3) PumpMessages();
        }
        rows.SetCheck(1);
        rows.SetCheck(4);
        rows.SetCellColor(2, 1, RGB(1, 2, 3));
        for (int i : {0, 1, 4}) rows.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        rows.SetItemState(4, LVIS_FOCUSED, LVIS_FOCUSED);
        const std::vector<std::string> before = ItemRows(rows);

        // Not every item once: nothing moves.
        for (const std::vector<int>& bad : std::vector<std::vector<int>>{
                 {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 4}, {0, 1, 2, 3, 4, 6}, {-1, 1, 2, 3, 4, 5}})
            EXPECT_FALSE(rows.ReorderItems(bad));
        // The refused orders are one index short, one with 4 twice, one with 6 where 5 is the
        // last, and one with -1. A refused order must leave the rows as they were, not partly
        // moved.
        EXPECT_EQ(ItemRows(rows), before);

        // Each entry is the old index of the row that comes to that place: old row 5 goes to 0 and
        // old row 2 to 3, which is why the cell colour set on row 2 is looked for on row 3.
        const std::vector<int> order{5, 4, 1, 2, 0, 3};
        // Drops the notices of the ticks and selections made above, so that what is in the log
        // afterwards comes from the reordering.
        dlg.m_changes.clear();
        ASSERT_TRUE(rows.ReorderItems(order));
        const std::vector<std::string> expected{"[ ] r5|r5 total", "[x] r4|r4 total", "[x] r1|r1 total",
                                                "[ ] r2|r2 total", "[ ] r0|r0 total", "[ ] r3|r3 total"};
        EXPECT_EQ(ItemRows(rows), expected);
        // Nothing pumps messages after the reordering, so the model must at once show all six rows
        // in the new order, including the two added after the last pass.
        EXPECT_EQ(ShownRows(rows), expected);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(rows.GetItemData(i), static_cast<DWORD_PTR>(100 + order[i])) << i;
        EXPECT_EQ(rows.GetCheckedCount(), 2);
        EXPECT_EQ(rows.GetCellColor(3, 1), RGB(1, 2, 3));
        EXPECT_EQ(rows.GetCellColor(2, 1), CLR_NONE);
        std::vector<int> selected;
        for (int i = rows.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = rows.GetNextItem(i, LVNI_SELECTED))
            selected.push_back(i);
        // Old rows 0, 1 and 4 were selected, and the order puts them at 4, 2 and 1. The focus was
        // on old row 4, so it is now on row 1.
        EXPECT_EQ(selected, (std::vector<int>{1, 2, 4}));
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED), 1);
        // No check changed: no check notices.
        for (const auto& change : dlg.m_changes) EXPECT_EQ(change.second & LVIS_STATEIMAGEMASK, 0u);
        // The rows go on as before: one inserted after joins them, a tick counts.
        rows.InsertItem(rows.GetItemCount(), "end");
        rows.SetCheck(0);
        EXPECT_EQ(rows.GetCheckedCount(), 3);
        PumpMessages();
        EXPECT_EQ(ShownRows(rows).back(), "[ ] end|");
        EXPECT_EQ(ShownRows(rows).front(), "[x] r5|r5 total");
    });
    dlg.DoModal();
}

// Rows added one by one reach the view as one block, texts set in shown rows
// as one change notice per pass, not one per cell.
TEST_F(ListTest, ListControlTellsTheViewInBlocks) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        AddColumns(rows);
        for (int i = 0; i < 50; ++i) rows.InsertItem(i, "old");
        PumpMessages();
        std::vector<std::pair<int, int>> inserted;
        std::vector<QRect> changed;  // x: columns, y: rows
        QAbstractItemModel* model = ViewModel(rows);
        // Connected after the pump above, so the arrival of the 50 old rows is not in the logs.
        // The lambdas write to local vectors, which live as long as the hook runs.
        QObject::connect(model, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
            // A QRect built from two points includes both corners, so a change of a single cell
            // becomes a 1 by 1 rectangle and contains() works for it without adjustment.
            changed.push_back(QRect(QPoint(from.column(), from.row()), QPoint(to.column(), to.row())));
        });

        for (int i = 0; i < 200; ++i) {
            rows.InsertItem(0, "new");
            rows.SetItemText(0, 1, "1.00");
        }
        rows.SetItemText(210, 1, "changed");  // shown row 10, before the new rows come in
        EXPECT_TRUE(inserted.empty());
        PumpMessages();
        // The 200 inserts at row 0 must arrive as one range, rows 0 to 199, and not as 200
        // separate ones.
        EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 199}}));
        // The texts set in the 200 new rows need no change notice, as the view had not seen those
        // rows. Only the old row's change is told, and it must cover row 10, its place before the
        // insert.
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_TRUE(changed[0].contains(1, 10));
        EXPECT_EQ(model->index(210, 1).data().toString(), "changed");

        changed.clear();
        for (int i = 0; i < rows.GetItemCount(); ++i) {
            rows.SetItemText(i, 0, "set");
            rows.SetItemText(i, 1, "2.00");
        }
        PumpMessages();
        // 500 cells were set, so at most 250 notices means no more than one a row on average. The
        // loop below checks that every cell is covered, so the limit cannot be met by leaving
        // cells out.
        EXPECT_LE(changed.size(), 250u);
        for (int r = 0; r < 250; ++r)
            for (int c = 0; c < 2; ++c) {
                bool told =
                    std::any_of(changed.begin(), changed.end(), [&](const QRect& at) { return at.contains(c, r); });
                EXPECT_TRUE(told) << "row " << r << " column " << c;
            }
        EXPECT_EQ(ShownRows(rows), std::vector<std::string>(250, "[ ] set|2.00"));
    });
    dlg.DoModal();
}

// The control finds the model of each list it takes over, also when the
// window of the one before is gone.
TEST_F(ListTest, ListControlFollowsTheListItTakesOver) {
    // Declared outside the loop, so the same control object passes from one dialog's list to the
    // next. Anything it kept from an earlier list would show as a count other than 0 at the start
    // of a round.
    CListCtrl rows;
    for (int round = 0; round < 3; ++round) {
        auto dlg = std::make_unique<CDialog>(9002);
        ASSERT_TRUE(dlg->Create(9002));
        ASSERT_TRUE(rows.SubclassDlgItem(1153, dlg.get()));
        EXPECT_EQ(rows.GetItemCount(), 0);
        rows.InsertColumn(0, "Order");
        for (int i = 0; i <= round; ++i) rows.InsertItem(0, "row");
        EXPECT_EQ(rows.GetItemCount(), round + 1);
        // In this round the control lets go while the window still exists. In rounds 0 and 2 it is
        // still attached when the window is destroyed.
        if (round == 1) {
            rows.UnsubclassWindow();
            EXPECT_EQ(rows.GetItemCount(), 0);
        }
        dlg.reset();
        // No event loop runs in this test, and Qt holds back deleteLater() deletions until one
        // does or they are sent explicitly. This sends them, so the count below is asked for when
        // such objects are really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(rows.GetItemCount(), 0);
    }
}

TEST_F(ListTest, ListControlShowsItemImagesAndRowColours) {
    // A strip of seven 16-pixel images, each its own colour.
    QImage strip(7 * 16, 16, QImage::Format_RGB32);
    // Image i is filled with (30 * i, 200 - 20 * i, 90), so a pixel tells which image was drawn:
    // image 3 gives (90, 140, 90) and image 2 gives (60, 160, 90). Blue stays 90, so the mask
    // colour passed below matches no pixel.
    for (int i = 0; i < 7; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) strip.setPixel(i * 16 + x, y, qRgb(30 * i, 200 - 20 * i, 90));
    CString path = Home() + "states.png";
    ASSERT_TRUE(strip.save(QString::fromUtf8(path.GetString()), "PNG"));
    CImageList images;
    ASSERT_TRUE(images.CreateFromFile(path, 16, RGB(255, 0, 255)));

    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        AddColumns(rows);
        QAbstractItemModel* model = ViewModel(rows);
        rows.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 0, "100", 0, 0, 3, 77);
        // The mask decides which arguments count. Image 5 is passed without LVIF_IMAGE and must be
        // ignored, while the state is taken, so the row starts ticked.
        rows.InsertItem(LVIF_TEXT | LVIF_STATE, 1, "101", INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK, 5, 0);
        rows.InsertItem(2, "102", 6);
        const std::vector<CString> texts = {"103", "4.50"};
        EXPECT_EQ(rows.InsertItemWithTexts(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 3, texts, 0, 0, 2, 78), 3);
        EXPECT_EQ(rows.GetItemText(3, 1), "4.50");
        EXPECT_EQ(rows.GetItemData(3), 78u);
        rows.SetRowColor(0, 0, RGB(204, 255, 204), FALSE);
        PumpMessages(10);
        // No image list yet: no row shows an image.
        EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isValid());
        // The return value is the list set before, here none. The rows already hold their image
        // numbers, so their images must appear without being set again.
        EXPECT_EQ(rows.SetImageList(&images, LVSIL_SMALL), nullptr);
        EXPECT_EQ(rows.GetImageList(LVSIL_SMALL), &images);
        EXPECT_EQ(model->index(0, 0).data(Qt::DecorationRole).value<QImage>().pixel(2, 2), qRgb(90, 140, 90));
        EXPECT_FALSE(model->index(1, 0).data(Qt::DecorationRole).isValid());  // inserted without LVIF_IMAGE
        EXPECT_FALSE(model->index(0, 1).data(Qt::DecorationRole).isValid());  // only the first column
        EXPECT_EQ(model->index(3, 0).data(Qt::DecorationRole).value<QImage>().pixel(2, 2), qRgb(60, 160, 90));
        EXPECT_EQ(model->index(3, 1).data().toString(), QString("4.50"));
        EXPECT_EQ(rows.GetItemData(0), 77u);
        EXPECT_TRUE(rows.GetCheck(1));
        EXPECT_EQ(model->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(204, 255, 204));
        EXPECT_FALSE(model->index(1, 1).data(Qt::BackgroundRole).isValid());
        rows.SetItem(1, 0, LVIF_IMAGE, nullptr, 1, 0, 0, 0);
        rows.SetRowColor(1, CLR_NONE, RGB(255, 204, 204), TRUE);
        // CLR_NONE for both colours takes the row's colouring away, so the model gives no
        // background at all and not a black or white one.
        rows.SetRowColor(0, CLR_NONE, CLR_NONE, TRUE);
        EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
        EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 204, 204));
        char text[4] = {};
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        item.iItem = 1;
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.pszText = text;
        item.cchTextMax = 3;  // room for two bytes and the end
        ASSERT_TRUE(rows.GetItem(&item));
        EXPECT_EQ(item.iImage, 1);
        EXPECT_STREQ(text, "10");
        EXPECT_EQ(item.state, static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
        PumpMessages(10);
        EXPECT_TRUE(SaveWindowImage(&dlg, CString(TVLO_TEST_OUTPUT_DIR) + "/ListImagesAndColours.png"));
        // Row 0's image number is not touched, so its image goes only because there is no list
        // left to draw it from.
        rows.SetImageList(nullptr, LVSIL_SMALL);
        EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isValid());
    });
    dlg.DoModal();
}

TEST_F(ListTest, ColumnAndSortColoursOverRowColoursAndHeaderRightClicks) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        AddColumns(rows);
        QAbstractItemModel* model = ViewModel(rows);
        rows.InsertItem(0, "100");
        rows.InsertItem(1, "101");
        rows.SetItemText(0, 1, "a");
        rows.SetRowColor(0, RGB(1, 2, 3), RGB(204, 255, 204), TRUE);
        PumpMessages(10);
        // Returns an invalid QColor when the model gives no colour, so a test can tell "no colour
        // set" from black.
        auto colour = [&](int row, int column, Qt::ItemDataRole role) {
            QVariant v = model->index(row, column).data(role);
            return v.isValid() ? v.value<QBrush>().color() : QColor();
        };
        // A column's colours win over the row's; CLR_NONE gives the row's back.
        EXPECT_TRUE(rows.SetColumnColor(1, CLR_NONE, RGB(255, 204, 204)));
        // The list has columns 0 and 1, so a colour for column 5 is refused.
        EXPECT_FALSE(rows.SetColumnColor(5, 0, 0));
        EXPECT_EQ(colour(0, 1, Qt::BackgroundRole), QColor(255, 204, 204));
        // Text and background are settled separately: the column sets only a background, so the
        // row's text colour still shows in the same cell.
        EXPECT_EQ(colour(0, 1, Qt::ForegroundRole), QColor(1, 2, 3));
        EXPECT_EQ(colour(1, 1, Qt::BackgroundRole), QColor(255, 204, 204));
        EXPECT_EQ(colour(0, 0, Qt::BackgroundRole), QColor(204, 255, 204));
        // The sorted column's colours win over both; moving the sort gives the old column its own again.
        rows.SetSortColor(1, RGB(9, 9, 9), RGB(0, 0, 255));
        EXPECT_EQ(colour(0, 1, Qt::BackgroundRole), QColor(0, 0, 255));
        EXPECT_EQ(colour(1, 1, Qt::ForegroundRole), QColor(9, 9, 9));
        rows.SetSortColor(0, CLR_NONE, RGB(0, 0, 255));
        // Column 1 goes back to its own colour and not to the row's, so sorting must lay its
        // colours over the column's without overwriting them.
        EXPECT_EQ(colour(0, 1, Qt::BackgroundRole), QColor(255, 204, 204));
        EXPECT_EQ(colour(1, 0, Qt::BackgroundRole), QColor(0, 0, 255));
        // Row 1 has no colours of its own and the sort gives no text colour, so nothing is left to
        // answer with.
        EXPECT_FALSE(colour(1, 0, Qt::ForegroundRole).isValid());
        rows.SetColumnColor(1, CLR_NONE, CLR_NONE);
        EXPECT_EQ(colour(0, 1, Qt::BackgroundRole), QColor(204, 255, 204));
        // A right-click on a heading tells the dialog which column it was.
        RightClickListHeader(&dlg, 1153, 1);
        RightClickListHeader(&dlg, 1153, 0);
        EXPECT_EQ(dlg.m_headerClicks, (std::vector<int>{1, 0}));
    });
    dlg.DoModal();
}

namespace {

TEST_F(ListTest, ListControlScrollsToATopRowAndDrawsTheSelectionInItsColour) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& rows = dlg.m_rows;
        auto* view = static_cast<QTableView*>(rows.GetWidget());
        AddColumns(rows);
        EXPECT_EQ(rows.GetTopIndex(), 0) << "empty";
        // An empty list reports 0 as its top row, yet setting 0 fails, as there is no row 0 to
        // scroll to.
        EXPECT_FALSE(rows.SetTopIndex(0));
        for (int i = 0; i < 100; ++i) rows.InsertItem(i, std::to_string(i).c_str(), 0);
        PumpMessages(10);
        EXPECT_EQ(rows.GetTopIndex(), 0);
        EXPECT_TRUE(rows.SetTopIndex(40));
        EXPECT_EQ(rows.GetTopIndex(), 40);
        // The last row cannot be the top of a full page: the list scrolls as far as it goes.
        EXPECT_TRUE(rows.SetTopIndex(99));
        // How many rows fit on a page depends on font and size, so the exact row is not fixed. It
        // has to lie past 40, and before 99 because more than one row fits.
        const int top = rows.GetTopIndex();
        EXPECT_GT(top, 40);
        EXPECT_LT(top, 99);
        // Rows run from 0 to 99, so 100 is refused, and a refused call must not scroll the list.
        EXPECT_FALSE(rows.SetTopIndex(100));
        EXPECT_EQ(rows.GetTopIndex(), top);

        // Read before the change, so that CLR_NONE can be checked to bring back this very colour.
        const QColor standard = view->palette().color(QPalette::Active, QPalette::Highlight);
        rows.SetSelectionColor(RGB(10, 20, 200));
        // Both groups are checked because Qt draws a window without the focus from the inactive
        // one, where the selection must keep its colour.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(view->palette().color(group, QPalette::Highlight), QColor(10, 20, 200));
            EXPECT_EQ(view->palette().color(group, QPalette::HighlightedText), QColor(Qt::white));
        }
        // The row below the top one is on the visible page, so the saved picture shows the
        // selection colour.
        rows.SetItemState(top + 1, LVIS_SELECTED, LVIS_SELECTED);
        PumpMessages(10);
        EXPECT_TRUE(SaveWindowImage(&dlg, CString(TVLO_TEST_OUTPUT_DIR) + "/ListSelectionColour.png"));
        rows.SetSelectionColor(CLR_NONE);
        EXPECT_EQ(view->palette().color(QPalette::Active, QPalette::Highlight), standard);
    });
    dlg.DoModal();
}

}  // namespace

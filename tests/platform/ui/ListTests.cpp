// Tests of list boxes and list controls, also from another process.
#include <thread>

#include "UiTestMain.h"
#include "platform/Process.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const DialogControlData kControls[] = {
    {WC_LISTBOX, "", 1152, 7, 7, 200, 90, LBS_NOTIFY | WS_VSCROLL},
    {WC_LISTVIEW, "", 1153, 7, 100, 200, 90, LVS_REPORT | WS_BORDER},
    {WC_BUTTON, "OK", IDOK, 150, 195, 50, 14, BS_DEFPUSHBUTTON},
};
const DialogTemplateData kTemplates[] = {
    {9002, "Lists", 214, 215, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

class CListsDlg : public CDialog {
public:
    CListsDlg() : CDialog(9002) {}
    CListBox m_list;
    CListCtrl m_rows;
    std::vector<std::pair<int, UINT>> m_changes;
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 1152, m_list);
        DDX_Control(dx, 1153, m_rows);
    }
    void OnItemChanged(NMHDR* nm, LRESULT*) {
        auto* lv = reinterpret_cast<NMLISTVIEW*>(nm);
        m_changes.emplace_back(lv->iItem, lv->uNewState);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListsDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, 1153, OnItemChanged)
END_MESSAGE_MAP()

class ListTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

}  // namespace

TEST_F(ListTest, ListBoxTakesLinesFromWorkerThreadsAndAnotherProcess) {
    CListsDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        HWND list = dlg.m_list.m_hWnd;
        dlg.m_list.AddString("parent line");
        std::thread worker([list] {
            for (int i = 0; i < 50; ++i) ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("worker"));
            ::SendMessage(list, LB_SETCURSEL, 50, 0);
        });
        worker.join();
        EXPECT_EQ(dlg.m_list.GetCount(), 51);
        EXPECT_EQ(dlg.m_list.GetCurSel(), 50);
        PumpMessages(20);  // the view catches up on the UI thread
        dlg.m_list.SetCurSel(3);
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
        arg.Format("--add-lines=%lld", WindowHandleToNumber(list));
        argv.Add(arg);
        PROCESS_INFORMATION pi;
        ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi));
        ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        EXPECT_EQ(code, 0u);
        ASSERT_EQ(dlg.m_list.GetCount(), 3);
        CString text;
        dlg.m_list.GetText(2, text);
        EXPECT_EQ(text, "child line 3");
        EXPECT_EQ(dlg.m_list.GetHorizontalExtent(), GetTextWidth(list, "measured text"));
        EXPECT_GT(dlg.m_list.GetHorizontalExtent(), 0);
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
        EXPECT_EQ(dlg.m_changes.back(), std::make_pair(2, static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2))));
        rows.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_SELECTED), 1);
        rows.DeleteItem(0);
        EXPECT_EQ(rows.GetItemText(0, 0), "100");
        EXPECT_TRUE(rows.GetCheck(1));
        PumpMessages(10);
        CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/ListsDialog.png";
        EXPECT_TRUE(SaveWindowImage(&dlg, png));
    });
    dlg.DoModal();
}

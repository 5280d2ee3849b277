// The "Memo details" page of the order details sheet: the order's notes, with
// a stamp of this computer and the time when the user starts typing.
#include "orders/ui/OrderMemoPage.h"

#include <cstring>

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/CharacterLimits.h"
#include "orders/ui/OrderDetailsResources.h"
#include "platform/Time.h"

namespace {
// Loads one order's notes into an edit box, stamps them when the user first types, and writes them
// back under a check that nobody changed them meanwhile. LoadMemo keeps two copies: m_strMemo to
// edit and m_strLoadedMemo for that check. ShowData writes to the control with m_bShowing raised,
// so OnMemoChanged ignores the page's own writes, and it records the text in m_strKnown, which
// AddStamp compares with the control to see where the user typed.
const char* kIncludeNameAndTime = "IncludeNameAndTime";

// Byte length of the last UTF-8 character.
int LastCharacterLength(const CString& text) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte. For a text ending in the
    // bytes C3 A9 it goes from A9 to C3 and returns 2; an ASCII ending returns 1. The text must
    // not be empty.
    int start = text.GetLength() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return text.GetLength() - start;
}
}  // namespace

BEGIN_MESSAGE_MAP(COrderMemoPage, COrderDetailsPage)
ON_EN_CHANGE(IDC_ORDER_MEMO, OnMemoChanged)
ON_BN_CLICKED(IDC_MEMO_ADD_STAMP, OnAddStamp)
END_MESSAGE_MAP()

COrderMemoPage::COrderMemoPage(COrderDetailsShared* shared) : COrderDetailsPage(IDD_ORDER_MEMO_PAGE, shared, POSITION) {
    CRegistryKey reg;
    m_bIncludeNameAndTime = reg.ReadBool(REG_PRODUCT_TVLO, "", kIncludeNameAndTime, true) ? 1 : 0;
    SetOrderDetailChanged(ORDER_MEMO_CHANGED, false);
    m_memoFont.lfHeight = -16;
    m_memoFont.lfWeight = FW_NORMAL;
    std::strncpy(m_memoFont.lfFaceName, "Courier New", sizeof(m_memoFont.lfFaceName) - 1);
}

void COrderMemoPage::DoDataExchange(CDataExchange* dx) {
    COrderDetailsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_ORDER_MEMO, m_editMemo);
    DDX_Text(dx, IDC_ORDER_MEMO, m_strMemo);
    DDV_MaxChars(dx, m_strMemo, TVLO_MEMO_MAX_CHARS);
    DDX_Check(dx, IDC_MEMO_ADD_STAMP, m_bIncludeNameAndTime);
}

BOOL COrderMemoPage::OnInitDialog() {
    COrderDetailsPage::OnInitDialog();
    // The font first, so the loaded text and what the user types share it.
    SetWindowLogFont(&m_editMemo, &m_memoFont);
    LoadMemo();
    OnSetActive();
    ShowData();
    return TRUE;
}

BOOL COrderMemoPage::OnSetActive() {
    BOOL result = COrderDetailsPage::OnSetActive();
    if (IsUnlocked() && m_editMemo.m_hWnd) m_editMemo.SetFocus();
    return result;
}

void COrderMemoPage::ApplyReadOnly(bool readOnly) {
    if (m_editMemo.m_hWnd) m_editMemo.SetReadOnly(readOnly ? TRUE : FALSE);
    if (CWnd* box = GetDlgItem(IDC_MEMO_ADD_STAMP)) box->EnableWindow(!readOnly);
}

void COrderMemoPage::ReloadData() { LoadMemo(); }

void COrderMemoPage::ReloadIfLoaded() {
    if (m_bLoaded) LoadMemo();
}

void COrderMemoPage::OnEditOrderButton() {
    if (OnEditOrder()) CaretToEnd();
}

void COrderMemoPage::LoadMemo() {
    CStringArray row;
    m_strMemo.Empty();
    if (ReadOrderRow(m_pShared->m_connection, "SELECT sSalesNum, mNotes FROM TOrder WHERE nOrderSeq = ?",
                     {CDBValue::FromLong(m_pShared->m_nOrderSeq)}, row) &&
        row.GetSize() == 2) {
        SetSheetCaption(row[0]);
        m_strMemo = row[1];
    }
    // Also done after a failed read, when both copies are empty; a save then compares the stored
    // notes with an empty text.
    m_strLoadedMemo = m_strMemo;
    if (m_hWnd) ShowData();
}

void COrderMemoPage::ShowData() {
    m_bShowing = true;
    UpdateData(FALSE);
    m_bShowing = false;
    m_strKnown = m_strMemo;
}

void COrderMemoPage::CaretToEnd() {
    if (!m_editMemo.m_hWnd) return;
    m_editMemo.SetFocus();
    // The caret position is counted in characters, while GetLength counts UTF-8 bytes; the two
    // differ once the memo has a non-ASCII letter.
    m_editMemo.SetSel(CharacterCount(m_editMemo.GetWindowTextString(), true), -1);
}

void COrderMemoPage::OnMemoChanged() {
    if (m_bShowing) return;
    SetOrderDetailChanged(ORDER_MEMO_CHANGED);
    AddStamp(true);
    // Updated after AddStamp, which needs the text from before this change.
    if (m_editMemo.m_hWnd) m_strKnown = m_editMemo.GetWindowTextString();
}

void COrderMemoPage::OnAddStamp() {
    if (!UpdateData(TRUE)) return;
    // Ticking the box stamps at once, with no typed character to move behind the stamp.
    if (m_bIncludeNameAndTime && IsUnlocked()) {
        AddStamp(false);
        CaretToEnd();
    }
}

CString COrderMemoPage::FormatStamp() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString stamp;
    stamp.Format("[%s] %04d/%02d/%02d-%02d:%02d.%02d :", GetUserAndComputerName(false), now.wYear, now.wMonth, now.wDay,
                 now.wHour, now.wMinute, now.wSecond);
    return stamp;
}

void COrderMemoPage::AddStamp(bool typed) {
    if (!m_bIncludeNameAndTime || m_bStamped) return;
    // Text that still begins with what was there before was typed at its end.
    bool typedAtEnd = false;
    if (typed && m_editMemo.m_hWnd) {
        const CString now = m_editMemo.GetWindowTextString();
        // With "ab" known, "abc" was typed at the end, while "xab" was not and gets its stamp
        // without moving a character.
        typedAtEnd = now.GetLength() > m_strKnown.GetLength() && now.Left(m_strKnown.GetLength()) == m_strKnown;
    }
    m_bShowing = true;
    const BOOL read = UpdateData(TRUE);
    m_bShowing = false;
    // Leaves before m_bStamped is set, so the next change tries the stamp again.
    if (!read) return;
    m_bStamped = true;
    CString moved;
    // Typing x after "Call back" gives "Call backx": x is taken off, a line break and the stamp
    // are added, and x goes back behind the stamp.
    if (typedAtEnd && !m_strMemo.IsEmpty()) {
        const int length = LastCharacterLength(m_strMemo);
        moved = m_strMemo.Right(length);
        m_strMemo = m_strMemo.Left(m_strMemo.GetLength() - length);
    }
    if (!m_strMemo.IsEmpty() && m_strMemo.Right(1) != "\n") m_strMemo += "\r\n";
    m_strMemo += FormatStamp();
    m_strMemo += moved;
    ShowData();
    CaretToEnd();
}

bool COrderMemoPage::SaveMemo() {
    if (m_hWnd && !UpdateData(TRUE)) {
        SaveFailed();
        return false;
    }
    COrderSaveSession* session = BeginSave();
    const CDBParams key = {CDBValue::FromLong(m_pShared->m_nOrderSeq)};
    CStringArray loaded;
    loaded.Add(m_strLoadedMemo);
    // The comparison runs before the update in the same save session, and the || chain stops at
    // the first failure, so the update is not reached when the notes differ.
    if (!session || !session->StoredValuesUnchanged("SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", key, loaded) ||
        !session->Execute("UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ?",
                          {CDBValue::FromText(m_strMemo.str()), key[0]})) {
        SaveFailed();
        return false;
    }
    return true;
}

void COrderMemoPage::OnOK() {
    m_bSaveSucceeded = true;
    if (IsOrderDetailChanged(ORDER_MEMO_CHANGED)) SaveMemo();
    // Reads the tick box even when the memo did not change. A page that was never opened has no
    // window and writes back the setting its constructor read.
    if (m_hWnd) UpdateData(TRUE);
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, "", kIncludeNameAndTime, m_bIncludeNameAndTime != 0);
    CPropertyPage::OnOK();
}

// CFastPickEdit: the scan edit of FastPick.
#include "views/ui/FastPickEdit.h"

#include "core/ErrorReport.h"
#include "platform/Utf8.h"

// Sorts the characters of a scan into an order number and an optional comment. Setup builds the
// delimiters from the owner's settings and has to run before the first scan and after a change of
// settings. OnChar tests each character against the delimiters and adds what matches none of them
// to the text of the open section. The order end resets the state and hands both texts to the
// owner.
BEGIN_MESSAGE_MAP(CFastPickEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

FastPickDelimiter FastPickDelimiter::From(const CString& text, bool inUse) {
    FastPickDelimiter d;
    // A delimiter not in use keeps -1 and matches nothing.
    if (!inUse || text.IsEmpty()) return d;
    // The first character, whole: the edit's characters arrive as Unicode.
    size_t at = 0;
    // For "<TAB>" this stores the "<", which does no harm because Matches looks at the two flags
    // first.
    d.ch = static_cast<int>(Utf8Next(text.str(), at));
    d.tab = text.Find("<TAB>") >= 0;
    d.enter = text.Find("<ENTER>") >= 0;
    return d;
}

bool FastPickDelimiter::Matches(UINT c) const {
    if (tab) return c == 9;
    // Enter may arrive as carriage return (13) or line feed (10).
    if (enter) return c == 13 || c == 10;
    return ch >= 0 && c == static_cast<UINT>(ch);
}

void CFastPickEdit::Setup() {
    FastPickScanSettings s;
    if (m_pOwner) s = m_pOwner->GetScanSettings();
    m_bCommentStartInUse = s.commentEnabled && s.useCommentStart;
    m_bOrderStartInUse = s.useOrderStart;
    m_commentStart = FastPickDelimiter::From(s.commentStart, m_bCommentStartInUse);
    m_commentEnd = FastPickDelimiter::From(s.commentEnd, s.commentEnabled);
    m_orderStart = FastPickDelimiter::From(s.orderStart, m_bOrderStartInUse);
    // The order end is in use whatever the switches say, as it alone starts the tasks.
    m_orderEnd = FastPickDelimiter::From(s.orderEnd, true);
    m_section = kNone;
    m_strComment.Empty(), m_strOrder.Empty(), m_strPending.Empty();
    m_bCommentOpened = m_bOrderOpened = false;
}

// Without a start delimiter the comment has gathered in m_strPending. With "%" and "+" as ends,
// "abc%123+" gives the comment "abc" here and the number "123" in OrderEnd.
void CFastPickEdit::CommentEnd() {
    m_section = kNone;
    if (m_bCommentStartInUse) return;
    m_strComment = m_strPending;
    m_strPending.Empty();
}

void CFastPickEdit::OrderEnd() {
    m_section = kNone;
    if (!m_bOrderStartInUse) {
        m_strOrder = m_strPending;
        m_strPending.Empty();
    }
    // The texts are taken before the tasks run: a task's messages may bring further characters here.
    const CString comment = m_strComment, order = m_strOrder;
    m_strOrder.Empty(), m_strPending.Empty(), m_strComment.Empty();
    m_bCommentOpened = m_bOrderOpened = false;
    SetWindowText("");
    if (!m_pOwner) return;
    if (!comment.IsEmpty()) m_pOwner->SetComment(comment);
    // The number is passed on even when empty, the comment only when there is one.
    m_pOwner->SetOrderNumber(order);
    m_pOwner->RunTasks();
}

void CFastPickEdit::OnChar(UINT ch, UINT, UINT) {
    try {
        // Start and end may be the same character, so the flag tells them apart: in "%note%" the
        // first "%" opens the section and the second falls through to the end test.
        if (m_bCommentStartInUse && m_commentStart.Matches(ch) && !m_bCommentOpened) {
            m_bCommentOpened = true;
            m_strComment.Empty(), m_strPending.Empty();
            m_section = kComment;
            Default();
            return;
        }
        if ((m_bCommentStartInUse && m_commentStart.Matches(ch)) || m_commentEnd.Matches(ch)) {
            CommentEnd();
            Default();
            return;
        }
        if (m_bOrderStartInUse && m_orderStart.Matches(ch) && !m_bOrderOpened) {
            m_bOrderOpened = true;
            m_strOrder.Empty(), m_strPending.Empty();
            m_section = kOrder;
            Default();
            return;
        }
        if ((m_bOrderStartInUse && m_orderStart.Matches(ch)) || m_orderEnd.Matches(ch)) {
            OrderEnd();
            // No Default() here: the box has just been emptied and the delimiter must not appear
            // in it.
            return;
        }
        CString& text = m_section == kComment ? m_strComment : m_section == kOrder ? m_strOrder : m_strPending;
        if (ch == 8) {
            // Backspace takes the last character back from what is collected, as from the box.
            std::string kept = text.str();
            while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) kept.pop_back();
            // The loop has dropped the UTF-8 continuation bytes (10xxxxxx); this takes the lead
            // byte. A two-byte character loses one byte there and one here, an ASCII character
            // only this one.
            if (!kept.empty()) kept.pop_back();
            text = CString(kept.c_str());
            Default();
            return;
        }
        // Other control characters (a scanner's Enter or line feed that ends nothing here) are no part of a text.
        if (ch < 32) return;
        std::string typed;
        Utf8Append(typed, ch);
        text += CString(typed.c_str());
        Default();
    } catch (...) {
        ReportCurrentException();
    }
}

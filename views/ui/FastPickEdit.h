// CFastPickEdit: the scan edit of FastPick. The characters a scanner sends around the number (and an optional
// comment) open and close their sections; the order end hands both to the owner, which runs its tasks.
#pragma once

#include "platform/ui/Edit.h"

// The delimiter texts and switches of the FastPick window.
struct FastPickScanSettings {
    bool commentEnabled = false;
    bool useCommentStart = false;
    bool useOrderStart = false;
    CString commentStart = "%", commentEnd = "%", orderStart = "+", orderEnd = "+";
};

// What runs the tasks of a scan (the FastPick window).
class CFastPickOwner {
public:
    virtual ~CFastPickOwner() = default;
    virtual FastPickScanSettings GetScanSettings() const = 0;
    virtual void SetComment(const CString& comment) = 0;
    virtual void SetOrderNumber(const CString& number) = 0;
    virtual void RunTasks() = 0;
};

// One delimiter: a character, or Tab or Enter when its text holds "<TAB>" or "<ENTER>"; none when its text is empty.
struct FastPickDelimiter {
    int ch = -1;
    bool tab = false, enter = false;
    static FastPickDelimiter From(const CString& text, bool inUse);
    bool Matches(UINT c) const;
};

class CFastPickEdit : public CEdit {
public:
    void SetOwner(CFastPickOwner* owner) { m_pOwner = owner; }
    // The delimiters from the owner's settings; the scan starts afresh.
    void Setup();
    void OnChar(UINT ch, UINT repeat, UINT flags);

    enum Section { kNone, kComment, kOrder };

    CFastPickOwner* m_pOwner = nullptr;
    FastPickDelimiter m_commentStart, m_commentEnd, m_orderStart, m_orderEnd;
    bool m_bOrderStartInUse = false, m_bCommentStartInUse = false;
    Section m_section = kNone;
    CString m_strComment, m_strOrder, m_strPending;
    bool m_bCommentOpened = false, m_bOrderOpened = false;

private:
    void CommentEnd();
    void OrderEnd();

    DECLARE_MESSAGE_MAP()
};

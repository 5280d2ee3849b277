// The "Memo details" page of the order details sheet: the order's notes, with
// a stamp of this computer and the time when the user starts typing.
#pragma once

#include "orders/ui/OrderDetailsPage.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Gdi.h"

#define TVLO_MEMO_MAX_CHARS 19500

class COrderMemoPage : public COrderDetailsPage {
public:
    enum : int { POSITION = 3 };
    explicit COrderMemoPage(COrderDetailsShared* shared);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    void LoadMemo();
    void ReloadIfLoaded();
    // The write of the memo inside the sheet's save; false when refused or failed.
    bool SaveMemo();
    // "[%s] %04d/%02d/%02d-%02d:%02d.%02d :" for this computer and the local time now.
    static CString FormatStamp();
    // Once per page: a line break when needed, the stamp, and after it the
    // character just typed at the end of the memo.
    void AddStamp(bool typed);

    CString m_strMemo;
    int m_bIncludeNameAndTime;
    bool m_bStamped = false;
    // The notes as loaded: a save is refused when the stored notes differ by then.
    CString m_strLoadedMemo;

    DECLARE_MESSAGE_MAP()

protected:
    void ApplyReadOnly(bool readOnly) override;
    void ReloadData() override;
    void OnEditOrderButton() override;

private:
    void OnMemoChanged();
    void OnAddStamp();
    void CaretToEnd();
    // Dialog data shown without counting as the user's change.
    void ShowData();

    CEdit m_editMemo;
    LOGFONT m_memoFont;
    // The memo as the control held it after the last change.
    CString m_strKnown;
};

// The base of the order details pages: read-only until "&Edit order details"
// takes the order's edit lock, the save test, saving at a sibling's request
// and the sheet caption.
#pragma once

#include "orders/OrderDetailsShared.h"
#include "platform/ui/PropertyPage.h"

class COrderDetailsPage : public CPropertyPage {
public:
    COrderDetailsPage(UINT templateId, COrderDetailsShared* shared, int position);

    // Records the start page, applies the read-only state and reloads the
    // page's data on its first activation after the unlock.
    BOOL OnSetActive() override;
    // Runs OnOK and gives whether the save went through.
    BOOL OnApply() override;
    // "&Edit order details": the lock procedure; true when editing is unlocked.
    bool OnEditOrder();
    // PSM_QUERYSIBLINGS: saves this page now; 0 passes the request on.
    LRESULT OnSaveRequest(WPARAM, LPARAM);

    // After the sheet's save was committed: what must not be asked inside the transaction.
    virtual void AfterCommit() {}
    // The page's data read again after a save that keeps the sheet open.
    void RefreshAfterSave() {
        if (m_hWnd) ReloadData();
    }

    bool IsUnlocked() const { return m_pShared->m_bUnlocked; }
    int Position() const { return m_nPosition; }
    bool SaveSucceeded() const { return m_bSaveSucceeded; }

    DECLARE_MESSAGE_MAP()

protected:
    // Editable controls follow the unlock flag.
    virtual void ApplyReadOnly(bool readOnly) = 0;
    // The page's data read again (first activation after the unlock).
    virtual void ReloadData() {}
    // Start of every write: the save session, begun, after the save test;
    // nullptr (save-succeeded cleared) when the save may not go on.
    COrderSaveSession* BeginSave();
    // A write of the page failed or was refused.
    void SaveFailed() { m_bSaveSucceeded = false; }
    // "%s : %s", "Order" or "Refund" and the sales number, on the first load.
    void SetSheetCaption(const CString& salesNumber);

    COrderDetailsShared* m_pShared;
    int m_nPosition;
    bool m_bLoaded = false;
    bool m_bSaveSucceeded = true;
    bool m_bTitleSet = false;
    // Set while the page itself puts values into its controls: their change notifications are not the user's.
    bool m_bShowing = false;

    // The members into the controls (when the page has its window), as the page's own change.
    void ShowControls() {
        if (!m_hWnd) return;
        m_bShowing = true;
        UpdateData(FALSE);
        m_bShowing = false;
    }

    // Click of "&Edit order details".
    virtual void OnEditOrderButton() { OnEditOrder(); }
};

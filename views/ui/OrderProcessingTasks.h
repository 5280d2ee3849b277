// COrderProcessingTasks: "Order Processing Tasks", the steps run on the orders
// of an import; the caller sets every value before DoModal and reads them after IDOK.
#pragma once

#include "platform/ui/BitmapComboBox.h"
#include "platform/ui/Dialog.h"

class CHighlightColourTable;

class COrderProcessingTasks : public CDialog {
public:
    // colours: the main window's highlight colours, or null (the combo then stays empty).
    explicit COrderProcessingTasks(const CHighlightColourTable* colours, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The unpaid colour from the combo.
    void OnOK() override;
    void OnShipOrders();
    void OnUnshipOrders();
    void OnCancelSettings();
    void OnCombineSettings();
    void UpdateControls();

    const CHighlightColourTable* m_pColours;
    int m_bFormatAddress = 0;
    int m_bShip = 0;
    int m_bUnShip = 0;
    int m_bPaid = 0;
    int m_bInvoice = 0;
    int m_bPackingList = 0;
    int m_bPickingList = 0;
    int m_bCourierLabel = 0;
    int m_nOrdersInBatchesOn = 0;
    // Taken as typed.
    CString m_strOrdersInBatches;
    // Colour IDs, -1 for none.
    long m_nUnpaidColour = 0;

    int m_bCancelOption = 0;
    int m_nCancelOptionType = 0;
    CString m_strCancelOptionFile;
    int m_bCancelOptionRemote = 0;
    CString m_strCancelOptionServer;
    CString m_strCancelOptionFolder;
    CString m_strCancelOptionUsername;
    CString m_strCancelOptionPassword;
    int m_bCancelOptionPassive = 0;
    int m_nCancelOptionPort = 0;
    int m_nCancelOptionTimeout = 0;

    int m_bAutoCombine = 0;
    int m_nAutoCombineVals = 0;
    int m_bAutoCombineMerge = 0;
    int m_bAutoCombineColour = 0;
    long m_nAutoCombineColourVal = 0;
    int m_bAutoCombineCountry = 0;
    CString m_strAutoCombineCountryList;

    CBitmapComboBox m_cmbUnpaidColour;

    DECLARE_MESSAGE_MAP()
};

// CExportOrders: the Export order details dialog (169), editing the record of
// an export view's settings with a preview of the ticked orders.
#pragma once

#include "connectors/shopfiles/ExportDialogRecord.h"
#include "connectors/shopfiles/ExportListCtrl.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"

// Registers the dialog's template (the constructor does too).
void RegisterExportOrdersResources();

class CExportOrders : public CDialogBase {
public:
    CExportOrders(const CExportView& values, const CExportDialogContext& context, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void UpdateControls();
    void OnBrowse();
    void OnXml();
    void OnSameLine();
    void OnGroupFirst();
    void OnUnique();
    void OnNamed();
    void OnServerSettings();
    void OnView();

    // The values edited; read after DoModal gives IDOK.
    CExportDialogRecord m_record;

    DECLARE_MESSAGE_MAP()

private:
    void FillPreview();
    CExportDialogContext m_context;
    CListCtrl m_preview;
    CComboBox m_special;
    CComboBox m_encoding;
    bool m_bReady = false;
};

// Installs the dialog as the order export's dialog (the programs with windows).
void InstallExportOrdersDialog();

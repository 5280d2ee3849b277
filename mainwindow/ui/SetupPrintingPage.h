// CInterior2: the Quick Setup Wizard's printing page (dialog 118): the invoice and
// packing-list printers and stationery, the PPI and the logo with their print fields.
#pragma once

#include "core/ui/HyperlinkStatic.h"
#include "mainwindow/ui/SetupWizardPages.h"
#include "platform/ui/ComboBox.h"

class CInterior2 : public CSetupWizardPage {
public:
    CInterior2();
    void DoDataExchange(CDataExchange* dx) override;
    // LoadPrintSettings.
    BOOL OnInitDialog() override;
    // StorePrintSettings: FALSE keeps the user on the page.
    BOOL OnKillActive() override;

    BOOL LoadPrintSettings();
    BOOL StorePrintSettings();
    // One print field row of TText (type 1, a local image file): the first row of the token is updated with its
    // own condition, else a row without condition is added.
    static bool StorePrintField(const CString& token, const CString& description, const CString& value);
    void UpdateControls();
    void OnBrowseLogo();

    CComboBox m_invoicePrinters, m_packingPrinters;
    CHyperlinkStatic m_invoiceLink, m_packingLink;
    // Stationery: 0 standard layout, 1 document enclosed wallets, 2 integrated labels (-1: none ticked).
    int m_nInvoicePaper = 0, m_nPackingPaper = 0;
    int m_bIncludePpi = 0;
    int m_nPpiClass = -1;
    CString m_strPpiNumber;
    int m_bIncludeLogo = 0, m_bLabelLogo = 0;
    CString m_strLogoFile;
    // As loaded, to tell what the user changed.
    int m_nLoadedInvoicePaper = 0, m_nLoadedPackingPaper = 0;
    int m_nLoadedPpiClass = -1;
    CString m_strLoadedPpiNumber, m_strLoadedLogoFile;

    DECLARE_MESSAGE_MAP()
};

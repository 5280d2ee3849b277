// CExportProducts: the Export Products dialog (235): the product type, the
// file and the optional columns of a product export; and the export of
// chosen products through it.
#pragma once

#include <functional>
#include <vector>

#include "core/ui/DialogBase.h"
#include "platform/ui/ComboBox.h"
#include "products/ProductExportFormat.h"
#include "products/ProductExportWriter.h"

class CDatabaseConnection;

class CExportProducts : public CDialogBase {
public:
    explicit CExportProducts(const ProductExportChoices& choices, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnAdditionalFields();
    // Between the tab-separated type and the others the separators of the
    // header and the template change with the type.
    void OnTypeChanged();
    void OnTypeEdit();
    void OnAddMacro();
    void UpdateControls();
    // The values as the dialog holds them.
    ProductExportChoices Choices() const;

    int m_nType;
    CString m_strFile;
    int m_bStockLevels;
    int m_bPrice;
    int m_bAdditionalFields;
    int m_bOneRowPerSku;
    CString m_strHeader;
    CString m_strFields;
    CComboBox m_type;
    CComboBox m_macro;

    DECLARE_MESSAGE_MAP()
};

// Shows the dialog with the choices and, on Export, writes the products with
// these ids in the chosen layout (the template engine filling the additional
// fields) and says how many were written; choices receive what was confirmed.
// False when the dialog was cancelled or the export failed.
bool ExportProductsWithDialog(CWnd* parent, CDatabaseConnection& connection, const std::vector<long>& productIds,
                              ProductExportChoices& choices);

// Writes the products in the chosen layout (the file replaced whole only when
// every row is written); a failure says so in a message. progress gets the
// number of products written so far.
bool WriteChosenProductExport(CDatabaseConnection& connection, const std::vector<long>& productIds,
                              const ProductExportChoices& choices, ProductExportCounts& counts,
                              const std::function<void(long)>& progress = {});

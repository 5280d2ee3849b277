// Suppliers derived from SKUs.
#include "products/SupplierGeneration.h"

#include "core/ErrorReport.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"

namespace {

// Works in two steps: GenerateSupplierList has SupplierOfSku cut a supplier id out of each
// product's SKU and joins the two into a pair text, and SetProductSuppliers later splits such
// texts and hands both halves to the product record. An empty supplier id leaves the product out
// of the lists. For "ABC-12", rule 0 with 3 characters and rule 1 with "-" both give "ABC"; a SKU
// that starts with lookFor gives nothing.
CString SupplierOfSku(const CString& sku, int rule, int numChars, const CString& lookFor) {
    if (rule == 0) {
        if (numChars <= 0) return CString();
        return CString(Utf8Left(sku.str(), static_cast<size_t>(numChars)));
    }
    if (lookFor.IsEmpty()) return CString();
    const int at = sku.Find(lookFor);
    return at < 0 ? CString() : sku.Left(at);
}

}  // namespace

bool GenerateSupplierList(CDatabaseConnection& connection, int rule, int numChars, const CString& lookFor,
                          GeneratedSuppliers& result) {
    result = GeneratedSuppliers();
    try {
        g_nErrorCode = -22960;
        if (!connection.IsOpen()) return false;
        CDBProductDetails products(&connection.m_database);
        products.BindOnlyFieldTexts({0});
        products.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSubID]";
        products.Open(CRecordset::forwardOnly);
        for (; !products.IsEOF(); products.MoveNext()) {
            CString sku = products.m_sSKU;
            sku.TrimRight();
            const CString supplier = SupplierOfSku(sku, rule, numChars, lookFor);
            if (supplier.IsEmpty()) continue;
            result.pairs.Add(supplier + kSupplierPairSeparator + sku);
            ++result.pairCount;
            bool known = false;
            // A plain scan of the list keeps the suppliers in the order found.
            for (int i = 0; i < result.suppliers.GetSize() && !known; ++i) known = result.suppliers[i] == supplier;
            if (known) continue;
            result.suppliers.Add(supplier);
            ++result.supplierCount;
        }
        products.Close();
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

long SetProductSuppliers(CDatabaseConnection& connection, const CStringArray& pairs, bool overwrite,
                         const std::function<void(long done)>& progress) {
    long applied = 0;
    try {
        g_nErrorCode = -22961;
        CProductRecord product(nullptr, &connection, FALSE, FALSE);
        for (int i = 0; i < pairs.GetSize(); ++i) {
            // The first separator splits the text, so a later one stays part of the SKU.
            const int at = pairs[i].Find(kSupplierPairSeparator);
            if (at < 0) {
                // A text without a separator still moves the progress on, but is not counted as
                // applied.
                if (progress) progress(i + 1);
                continue;
            }
            const CString supplier = pairs[i].Left(at);
            const CString sku = pairs[i].Mid(at + static_cast<int>(strlen(kSupplierPairSeparator)));
            product.SetSupplierForSKU(sku, supplier, overwrite ? TRUE : FALSE);
            // Counts the calls that returned, so a product that kept its supplier because
            // overwrite is off counts too.
            ++applied;
            if (progress) progress(i + 1);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return applied;
}

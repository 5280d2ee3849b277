// CProductOrderTypeSKUsPage: the product sheet's Order Type SKUs page (237):
// the product's SKU maps, changed in memory and written by the sheet's save,
// and the check of their website links.
#pragma once

#include <vector>

#include "core/ui/ColourLabel.h"
#include "core/ui/IconButton.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "products/ProductSkuMapEntries.h"
#include "products/ui/ProductSheet.h"

class CProductOrderTypeSKUsPage : public CProductPage {
public:
    static constexpr size_t kMaxEntries = 200;
    explicit CProductOrderTypeSKUsPage(COurPages& sheet);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The sheet's save makes the platform SKU columns from the entries.
    void Save(CProductRecord& record) override;

    void FillList();
    void UpdateControls();
    int GetSelectedRow() const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnValidateSKUMappings();
    void OnHeaderClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnListChanged(NMHDR* header, LRESULT* result);

    std::vector<ProductSkuMapEntry>& Entries() { return m_entries; }

    CIconButton m_edit, m_delete, m_add;
    CListCtrl m_list;
    CColourLabel m_label;

    DECLARE_MESSAGE_MAP()

private:
    // The entry edited in the SKU mapping dialog; false after Cancel.
    bool EditEntry(ProductSkuMapEntry& entry);
    void SortList(int selectEntry);
    std::vector<CString> RowTexts(const ProductSkuMapEntry& entry, bool justEdited) const;

    std::vector<ProductSkuMapEntry> m_entries;
    // Entries added or edited since the list was last filled show "Yes" without the connection id.
    std::vector<bool> m_justEdited;
    CImageList m_images;
};

// The sort of every Order Type SKUs page: field 0 unsorted, 1 to 5 the columns.
struct SkuPageSortState {
    int field = 0;
    bool descending = false;
};
SkuPageSortState& GetSkuPageSortState();

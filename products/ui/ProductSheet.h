// COurPages: the product sheet of one product for one details platform, its
// seven pages over the product row it loaded once, and the save of them all;
// CProductPage, the pages' base.
#pragma once

#include <memory>

#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ui/PropertySheet.h"
#include "products/ProductSheetSave.h"

class CDatabaseConnection;
class CProductRecord;
class COurPages;
class CProductMainDetailsPage;
class CProductOrderTypeSKUsPage;
class CProductStockPage;
class CProductComponentsPage;
class CProductNotesPage;
class CProductFeedDetailsPage;
class CProductCustomValuesPage;

class CProductPage : public CPropertyPage {
public:
    CProductPage(UINT templateId, COurPages& sheet, int index);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Writes the page's own product values into the record.
    virtual void Save(CProductRecord& record) = 0;

    long m_nProductID;
    int m_nPlatform;
    CDatabaseConnection* m_pConnection;
    bool m_bInitialised = false;
    int* m_pActivePage;
    int m_nPageIndex;

protected:
    // The product row the sheet loaded; null for a product not found (a new one).
    const CDBProductDetails* Product() const;
    COurPages& m_sheet;
};

class COurPages : public CPropertySheet {
public:
    enum Page { MainDetails, OrderTypeSkus, Stock, Components, Notes, FeedDetails, CustomValues, PageCount };

    COurPages(const char* caption, long productId, int platform, CDatabaseConnection* connection, CWnd* parent,
              int startPage, bool saveAsNew = false);
    ~COurPages() override;
    BOOL OnInitDialog() override;

    // Every page's values in one record, stored in one product write. On success the sheet keeps the product's
    // id, so that a later save updates the same product.
    ProductSheetSaveResult SaveProduct(bool saveAsNew);

    const CDBProductDetails* Product() const { return m_bFound ? m_product.get() : nullptr; }
    long GetProductID() const { return m_nProductID; }
    int GetPlatform() const { return m_nPlatform; }
    CDatabaseConnection* GetConnection() const { return m_pConnection; }
    int GetActivePageIndex() const { return m_nActivePage; }
    bool IsSaveAsNew() const { return m_bSaveAsNew; }

    std::unique_ptr<CProductMainDetailsPage> m_pMainDetails;
    std::unique_ptr<CProductOrderTypeSKUsPage> m_pOrderTypeSkus;
    std::unique_ptr<CProductStockPage> m_pStock;
    std::unique_ptr<CProductComponentsPage> m_pComponents;
    std::unique_ptr<CProductNotesPage> m_pNotes;
    std::unique_ptr<CProductFeedDetailsPage> m_pFeedDetails;
    std::unique_ptr<CProductCustomValuesPage> m_pCustomValues;

protected:
    // OK: the start page kept, the product saved; a save that did not happen keeps the sheet open.
    bool OnPagesApplied() override;

private:
    CProductPage* PageAt(int index) const;

    long m_nProductID;
    int m_nPlatform;
    CDatabaseConnection* m_pConnection;
    int m_nStartPage;
    int m_nActivePage;
    bool m_bSaveAsNew;
    // The sheet's own copy of the product row the pages load from.
    std::unique_ptr<CDBProductDetails> m_product;
    bool m_bFound = false;
};

// The sheet of the product (-1: a new one) for the details platform, on the connection (null: one of its own):
// true when the user saved and, with askCopyBack, answered Yes to copying the changes back.
bool OpenProductSheet(long productId, int platform, CDatabaseConnection* connection, bool askCopyBack, bool saveAsNew);

// The product sheet's pages of plain product fields: Notes (225), Feed
// Details (226) with its five images, and Custom Values (227) with the
// captions every product shares.
#pragma once

#include "products/ui/ProductSheet.h"

class CProductNotesPage : public CProductPage {
public:
    explicit CProductNotesPage(COurPages& sheet);
    void DoDataExchange(CDataExchange* dx) override;
    void Save(CProductRecord& record) override;

    CString m_strNotes;
};

class CProductFeedDetailsPage : public CProductPage {
public:
    explicit CProductFeedDetailsPage(COurPages& sheet);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void Save(CProductRecord& record) override;
    // Buttons 1900-1904: the image's file chosen in the open-file dialog.
    void OnBrowseImage(UINT id);
    void EnableControls();

    CString m_strAvailability, m_strBrand, m_strCategory, m_strCondition, m_strShippingDest, m_strDuration,
        m_strManufacturer, m_strOriginalPrice, m_strProductType, m_strSearchTerms, m_strSellingFormat, m_strWebPage,
        m_strASIN;
    CString m_strImage[5];
    CString m_strScale[5];

    DECLARE_MESSAGE_MAP()
};

class CProductCustomValuesPage : public CProductPage {
public:
    explicit CProductCustomValuesPage(COurPages& sheet);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Also stores the twenty captions.
    void Save(CProductRecord& record) override;
    // Buttons 8636-8655: the caption changed through the change-name prompt.
    void OnRenameCaption(UINT id);
    // The edit of custom value 1 to 20.
    static int ValueControl(int number);

    CString m_strValue[20];
    CString m_strCaption[20];

    DECLARE_MESSAGE_MAP()
};

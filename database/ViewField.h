// CViewField: one field of a field list (an order view column, an export or
// product list column) with its type code and its settings per view.
#pragma once

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Types.h"

// Views a field holds settings for.
constexpr int kMaxFieldViews = 200;

// Inline filter criterion of a field without a filter.
constexpr long kNoInlineFilterCriterion = 44;

class CViewField {
public:
    CViewField(long id, const CString& name, long sortType, long width, const CString& fieldSql, long filterType,
               BOOL enabled, long fieldClass, long order0, BOOL noExport, BOOL total, long defaultWidth, BOOL editable,
               BOOL editAllowed, long listId);
    ~CViewField();
    CViewField(const CViewField&) = delete;
    CViewField& operator=(const CViewField&) = delete;

    // The FilterType is 2.
    BOOL IsDateType() const;
    // The FilterType is 3, 10, 14, 15, 18, 19, 20 or 22 (compared as numbers).
    BOOL IsNumericType() const;
    // The FilterType is 4, 8, 9, 11, 16, 24 or 25 (a stored code with a text).
    BOOL IsCodedType() const;
    // The same types as IsNumericType: the order list fill presets their
    // empty values to "0".
    BOOL IsChoiceType() const;

    long m_nID;
    CString m_sCaption[kMaxFieldViews];
    CString m_sInlineFilterValue[kMaxFieldViews];
    CString m_sInlineFilterValue2[kMaxFieldViews];
    long m_nInlineFilterType[kMaxFieldViews];
    BYTE m_bInlineFilterOn[kMaxFieldViews];
    CString m_sName;
    // The loaded sort kind (the data type: 2 date, 3 number, 4 price, 5 price
    // with currency) and the one in use; saved only when the two differ.
    long m_nSortType;
    long m_nSortTypeInUse;
    long m_nWidth;
    long m_nDefaultWidth;
    CString m_sFieldSQL;
    // The type code that FormatFieldValue and the choices go by.
    long m_nFilterType;
    CString m_sLookupSQL[kMaxFieldViews];
    BYTE m_bNoExport;
    BYTE m_bTotal;
    CStringArray m_arrValues;
    long m_nViewNumber1[kMaxFieldViews];
    BYTE m_bEnabled;
    // The field kind: 11 is a link field, 10 and 15 order-line columns.
    long m_nClass;
    // Column position per view, 0 = not shown.
    long m_nOrder[kMaxFieldViews];
    long m_nViewNumber2[kMaxFieldViews];
    // Template text per view: the link text of a link field, else the text
    // shown for empty values ("!!!" first appends it to every value).
    CString m_sTemplate[kMaxFieldViews];
    CString m_sViewText1[kMaxFieldViews];
    BYTE m_bDefaultOrderAssigned;
    // Markers of the order list fill: the template holds "[%" references,
    // and the operator found in it (CDataView::TokeniseExpression).
    BYTE m_bHasReferences;
    BYTE m_bViewFlag;
    long m_nOperator;
    CString m_sViewText2[kMaxFieldViews];
    CString m_sViewText3[kMaxFieldViews];
    CString m_sViewText4[kMaxFieldViews];
    long m_nViewNumber3[kMaxFieldViews];
    BYTE m_bEditable;
    BYTE m_bEditAllowed;
    // The field value list of the field's choices, 0 = none.
    long m_nListID;
    // Set whenever the view editor changes anything of the field, so that its owner writes it back.
    BYTE m_bChanged = 0;
};

// Copies of view fields and of their per-view settings.
#include "views/ViewFieldCopy.h"

#include "database/ViewField.h"

CViewField* CloneViewField(const CViewField& f) {
    auto* copy = new CViewField(f.m_nID, f.m_sName, f.m_nSortType, f.m_nWidth, f.m_sFieldSQL, f.m_nFilterType,
                                f.m_bEnabled, f.m_nClass, 0, f.m_bNoExport, f.m_bTotal, f.m_nDefaultWidth,
                                f.m_bEditable, f.m_bEditAllowed, f.m_nListID);
    CopyViewFieldSettings(f, *copy);
    return copy;
}

void CopyViewFieldSettings(const CViewField& from, CViewField& to) {
    to.m_nID = from.m_nID;
    to.m_sName = from.m_sName;
    to.m_nSortType = from.m_nSortType;
    to.m_nSortTypeInUse = from.m_nSortTypeInUse;
    to.m_nWidth = from.m_nWidth;
    to.m_nDefaultWidth = from.m_nDefaultWidth;
    to.m_sFieldSQL = from.m_sFieldSQL;
    to.m_nFilterType = from.m_nFilterType;
    to.m_bNoExport = from.m_bNoExport;
    to.m_bTotal = from.m_bTotal;
    to.m_arrValues.RemoveAll();
    for (int i = 0; i < from.m_arrValues.GetSize(); ++i) to.m_arrValues.Add(from.m_arrValues[i]);
    to.m_bEnabled = from.m_bEnabled;
    to.m_nClass = from.m_nClass;
    to.m_bDefaultOrderAssigned = from.m_bDefaultOrderAssigned;
    to.m_bHasReferences = from.m_bHasReferences;
    to.m_bViewFlag = from.m_bViewFlag;
    to.m_nOperator = from.m_nOperator;
    to.m_bEditable = from.m_bEditable;
    to.m_bEditAllowed = from.m_bEditAllowed;
    to.m_nListID = from.m_nListID;
    to.m_bChanged = from.m_bChanged;
    to.m_sCaption = from.m_sCaption;
    to.m_sInlineFilterValue = from.m_sInlineFilterValue;
    to.m_sInlineFilterValue2 = from.m_sInlineFilterValue2;
    to.m_nInlineFilterType = from.m_nInlineFilterType;
    to.m_bInlineFilterOn = from.m_bInlineFilterOn;
    to.m_sLookupSQL = from.m_sLookupSQL;
    to.m_nViewNumber1 = from.m_nViewNumber1;
    to.m_nOrder = from.m_nOrder;
    to.m_nViewNumber2 = from.m_nViewNumber2;
    to.m_sTemplate = from.m_sTemplate;
    to.m_sViewText1 = from.m_sViewText1;
    to.m_sViewText2 = from.m_sViewText2;
    to.m_sViewText3 = from.m_sViewText3;
    to.m_sViewText4 = from.m_sViewText4;
    to.m_nViewNumber3 = from.m_nViewNumber3;
}

void CopyViewSettings(CViewField& f, int from, int to) {
    if (from < 0 || to < 0 || from >= kMaxFieldViews || to >= kMaxFieldViews) return;
    f.m_sCaption[to] = f.m_sCaption[from];
    f.m_sInlineFilterValue[to] = f.m_sInlineFilterValue[from];
    f.m_sInlineFilterValue2[to] = f.m_sInlineFilterValue2[from];
    f.m_nInlineFilterType[to] = f.m_nInlineFilterType[from];
    f.m_bInlineFilterOn[to] = f.m_bInlineFilterOn[from];
    f.m_sLookupSQL[to] = f.m_sLookupSQL[from];
    f.m_nViewNumber1[to] = f.m_nViewNumber1[from];
    f.m_nOrder[to] = f.m_nOrder[from];
    f.m_nViewNumber2[to] = f.m_nViewNumber2[from];
    f.m_sTemplate[to] = f.m_sTemplate[from];
    f.m_sViewText1[to] = f.m_sViewText1[from];
    f.m_sViewText2[to] = f.m_sViewText2[from];
    f.m_sViewText3[to] = f.m_sViewText3[from];
    f.m_sViewText4[to] = f.m_sViewText4[from];
    f.m_nViewNumber3[to] = f.m_nViewNumber3[from];
}

void ClearViewSettings(CViewField& f, int v) {
    if (v < 0 || v >= kMaxFieldViews) return;
    f.m_sCaption[v] = f.m_sName;
    f.m_sInlineFilterValue[v].Empty();
    f.m_sInlineFilterValue2[v].Empty();
    f.m_nInlineFilterType[v] = kNoInlineFilterCriterion;
    f.m_bInlineFilterOn[v] = 0;
    f.m_sLookupSQL[v].Empty();
    f.m_nViewNumber1[v] = f.m_nOrder[v] = f.m_nViewNumber2[v] = f.m_nViewNumber3[v] = 0;
    f.m_sTemplate[v].Empty();
    f.m_sViewText1[v].Empty();
    f.m_sViewText2[v].Empty();
    f.m_sViewText3[v].Empty();
    f.m_sViewText4[v].Empty();
}

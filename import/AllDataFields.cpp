// The converter's field arrays filled from a CAllData row of a site database.
#include "import/AllDataFields.h"

#include "database/recordsets/OrderRecordsets.h"
#include "platform/ClassicNumbers.h"

namespace {
CString WeightText(double value) { return FixedClassic(value + 0.0, 4); }
}  // namespace

CString MoneyText(double amount) {
    CString text = FixedClassic(amount + 0.0, 2);
    if (text == "-0.00") text = "0.00";
    return text;
}

void FillCustomerFields(CStringArray& fields, const CAllDataCustomer& c) {
    const CString* values[] = {&c.m_sName,      &c.m_sTel,      &c.m_sEmail,   &c.m_sAddress1, &c.m_sAddress2,
                               &c.m_sAddress3,  &c.m_sAddress4, &c.m_sCounty,  &c.m_sPostCode, &c.m_sCountry,
                               &c.m_sVATNumber, &c.m_sBuyerID,  &c.m_sCompany, &c.m_sFax};
    for (int i = 0; i < fields.GetSize(); ++i) {
        if (i < 14) fields[i] = *values[i];
        else fields[i].Empty();
    }
}

void FillOrderFields(CStringArray& f, const CAllData& rs, const CString& connectionText) {
    f[0] = rs.m_sSalesSource;
    f[1] = rs.m_sSalesNum;
    f[2] = MoneyText(rs.m_dSubTotalTax);
    f[3] = MoneyText(rs.m_dTotalPnP);
    f[4] = MoneyText(rs.m_dTotalPnPTax);
    f[5] = MoneyText(rs.m_dInsurance);
    f[6] = MoneyText(rs.m_dGrandTotal);
    f[7] = rs.m_sPaymentMethod;
    f[8] = rs.m_sOrderDate;
    f[9] = rs.m_sCheckoutDate;
    f[10] = rs.m_sPaymentDate;
    f[11] = rs.m_sDispatchDate;
    f[12] = rs.m_sInvoiceDate;
    f[13] = rs.m_sInvoiceNumber;
    f[14] = rs.m_sFeedbackLeft;
    f[15] = rs.m_sFeedbackReceived;
    f[16] = rs.m_mNotes;
    f[17] = rs.m_sListedOn;
    f[18] = rs.m_sPostalService;
    f[19] = rs.m_sTransactionID;
    f[20] = rs.m_sOrderID;
    f[21] = rs.m_sCurrency;
    f[22] = rs.m_sOrderVATNumber;
    f[23] = rs.m_sPaypalID;
    f[24] = rs.m_sPurchaseOrderNum;
    f[25] = WeightText(rs.m_dOrderWeight);
    f[26] = WholeClassic(rs.m_nPaymentStatus);
    f[27] = WholeClassic(rs.m_nShippedStatus);
    f[28] = MoneyText(rs.m_dSubTotal);
    f[29] = WholeClassic(rs.m_nInvoiceSeq);
    f[30] = WholeClassic(rs.m_nDeliverySeq);
    f[31] = MoneyText(rs.m_dInsuranceTax);
    f[32] = WholeClassic(rs.m_nTotalItems);
    f[33] = MoneyText(rs.m_nFees);
    f[34] = MoneyText(rs.m_dTotalTax);
    f[35] = rs.m_sShippingInstructions;
    f[36] = WholeClassic(rs.m_nColourSeq);
    f[37] = WholeClassic(rs.m_nInvoiceStatus);
    f[38] = WholeClassic(rs.m_nPackingListStatus);
    f[39] = rs.m_sCourier;
    f[40] = rs.m_sTrackingID;
    f[41] = rs.m_sTrackingInfo;
    f[42] = connectionText;
    f[43] = rs.m_sCourierAct;
    f[44] = rs.m_sTrackingIDAct;
    f[45] = rs.m_sTrackingInfoAct;
    f[46] = WholeClassic(rs.m_nCourier);
    f[47] = WholeClassic(rs.m_nService);
    f[48] = rs.m_sTrackingImage;
    f[49] = rs.m_sLabelPrintDate;
    f[50] = WholeClassic(rs.m_nLabelStatus);
    f[51] = rs.m_sLabelCourierDate;
    f[52] = MoneyText(rs.m_dWidth);
    f[53] = MoneyText(rs.m_dHeight);
    f[54] = MoneyText(rs.m_dDepth);
    for (int i = 55; i < f.GetSize(); ++i) f[i].Empty();
}

bool FillCustomValues(CStringArray& values, const CAllData& rs, long orderSeq) {
    values[0] = WholeClassic(orderSeq);
    bool any = false;
    for (int i = 0; i < 50; ++i) {
        values[i + 1] = rs.m_C[i];
        if (!rs.m_C[i].IsEmpty()) any = true;
    }
    for (int i = 51; i < values.GetSize(); ++i) values[i].Empty();
    return any;
}

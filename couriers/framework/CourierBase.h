// The courier base: one object stands for one order and its shipment with one
// courier. The factory builds it from the order's courier id through the makers
// that each courier folder registers at start-up.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "platform/CString.h"
#include "platform/Collections.h"

class CDatabaseConnection;
class CSubstData;

struct ShipmentAddress {
    std::string company, building, street, locality, town, county, zip, countryName, countryCode, vatNumber;
};

struct ShipmentContact {
    std::string name, telephone, extension, mobile, fax, email;
};

struct ShipmentDetails {
    time_t collectionTime = 0;
    int reserved = 0;
    time_t collectionCloseTime = 0;
    std::string description;
    std::string reference;
    int pieces = 1;
    double weight = 0;
    std::string deliveryInstructions;
    std::string nonDeliveryInstruction;
    std::string trackingNumbers;  // sTrackingID
    std::string stamps;           // sTrackingIDAct
    double width = 0, height = 0, depth = 0;
    ShipmentAddress collectionAddress;
    ShipmentContact collectionContact;
    ShipmentAddress deliveryAddress;
    ShipmentContact deliveryContact;
    double orderValue = 0;
    double shippingCost = 0;
    std::string currency;
};

// The courier's label section of the product key: "\\CourierLabel" and the id.
CString CourierLabelSection(int courierId);

class CCourierBase {
public:
    virtual ~CCourierBase();

    // Books the shipment: returns the tracking number and fills the unique
    // reference (not empty: booked), the label image file name and the error text.
    virtual CString SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) = 0;
    // 0: cancelled; anything else is an error with its text in message.
    virtual int CancelShipment(CString& message, const CString& reference) = 0;
    virtual CString GetCourierName() = 0;
    virtual bool HasCourierCode();
    virtual bool CanPrintLabelsNow();
    // Asked after a failed order; true ends the send run.
    virtual bool IsBatchFull(long& failures);

    bool IsLabelPrinted() const { return m_bLabelPrinted; }
    int GetWeightOption() const { return m_nWeightOption; }
    int GetSizeOption() const { return m_nSizeOption; }
    CString GetLabelPrinter() const { return m_strLabelPrinter; }
    bool IsAutoSendToCourier() const;
    CString GetSalesNumber() const { return m_strSalesNum; }
    CString GetPurchaseOrderNumber() const { return m_strPurchaseOrderNum; }
    CString GetLabelFileList() const { return m_strLabelFiles; }
    CString GetTrackingID() const;
    CString GetCourierCode() const;
    int GetOrderSeq() const { return m_nOrderSeq; }
    int GetCourierId() const { return m_nCourierId; }
    void SetRunOrderList(const CString& list) { m_strRunOrderList = list; }
    int CountLabelFiles() const;
    CString GetShipmentStampAt(int n) const;
    static std::string EncodeText(const std::string& text);
    bool IsSkipped() const { return m_bSkipped; }
    bool ShipAfterSending() const { return m_bShipAfterSending; }
    const ShipmentDetails& GetShipmentDetails() const { return m_details; }

    // Label files, counts and stored values.
    CString GetLabelFilePath(int pageIndex, bool documentPage);
    CString AddLabelText(const CString& imagePath, const CString& text, int x, int y, int textHeight, int lineLength,
                         int maxLineWidth);
    CString ReadGwcValue(int index);
    long IncrementLabelCount();
    long DecrementLabelCount();
    long AdjustLabelCount(int delta);

protected:
    // row: the open order row, positioned on its first line.
    CCourierBase(CSubstData& row, int courierId);
    void PrepareShipmentTexts(bool transliterate, bool encode);

    ShipmentDetails m_details;
    CString m_strSalesNum;
    CString m_strPurchaseOrderNum;
    CString m_strLabelFiles;
    bool m_bLabelPrinted = false;
    int m_nCourierId = 0;
    int m_nWeightOption = 1;
    int m_nSizeOption = 0;
    CString m_strLabelPrinter;
    int m_nOrderSeq = 0;
    CString m_strRunOrderList;
    CStringArray m_storedValues;
    bool m_bStoredValuesRead = false;
    bool m_bSkipped = false;
    bool m_bShipAfterSending = false;
};

// Builds the courier of the order's courier id from its row (open while called).
using CourierMaker = std::function<CCourierBase*(CSubstData& row)>;
// Registers the maker of a courier id (replacing one before) and the clearer of
// its once-per-run batch flags, which the send run calls when it starts.
void RegisterCourierMaker(int courierId, CourierMaker maker, std::function<void()> clearBatchFlags = nullptr);
// Clears every registered courier's batch flags.
void ClearCourierBatchFlags();
// The courier object of the order (one order number in decimal), or null when
// the order is not found or its courier id has no maker. The caller deletes it.
CCourierBase* CreateCourier(CDatabaseConnection* connection, const CString& orders);

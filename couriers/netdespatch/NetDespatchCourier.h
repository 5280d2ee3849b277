// The NetDespatch couriers (Royal Mail, Royal Mail International, UK Mail,
// Yodel, Yodel International): one class driven by each courier's table row,
// booking a job, fetching and preparing its label, cancelling it.
#pragma once

#include <functional>
#include <string>

#include "couriers/framework/CourierBase.h"
#include "couriers/netdespatch/NetDespatchHttp.h"
#include "couriers/netdespatch/NetDespatchLabels.h"
#include "couriers/netdespatch/NetDespatchReplies.h"
#include "couriers/netdespatch/NetDespatchRequests.h"

enum : int {
    COURIER_ROYAL_MAIL = 1,
    COURIER_ROYAL_MAIL_INTERNATIONAL = 2,
    COURIER_YODEL = 3,
    COURIER_YODEL_INTERNATIONAL = 4,
    COURIER_UK_MAIL = 13,
};

// What sets one NetDespatch courier apart from the others.
struct NetDespatchCourierKind {
    int courierId;
    const char* name;
    NetDespatchLabelStyle labelStyle;
    bool trackingFromJobNumber;  // Yodel's: the "jobNumber" text, else the consignment's "number"
    bool logsErrors;             // the error message also goes to the log file
    bool asksSizeWithWeight;     // weight and size in one prompt
    int slot;                    // index of the courier's once-per-run values
};

// The kind of a courier id; null for an id that is not a NetDespatch courier.
const NetDespatchCourierKind* FindNetDespatchCourierKind(int courierId);

// The once-per-run values of one courier, shared by its objects.
struct NetDespatchBatchValues {
    CString weight;
    bool weightSet = false;
    CString width, height, depth;
    bool sizeSet = false;
};
NetDespatchBatchValues& GetNetDespatchBatchValues(int courierId);
void ClearNetDespatchBatchFlags(int courierId);

// Waits between two label downloads; the program installs one that keeps its
// windows painting (a plain sleep without one).
void SetNetDespatchWaitFunction(std::function<void(int milliseconds)> wait);

class CNetDespatchCourier : public CCourierBase, public CNetDespatchHttp {
public:
    CNetDespatchCourier(CSubstData& row, const NetDespatchCourierKind& kind);
    ~CNetDespatchCourier() override;

    CString SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) override;
    int CancelShipment(CString& message, const CString& reference) override;
    CString GetCourierName() override;

    // The exchanges: 0, 45 or 46.
    int SendRequest(const std::string& request, std::string& reply);
    int ParseCreateJobReply(NetDespatchJobOptions options, NetDespatchJobResult& result);
    int CancelJob(int requestNumber, const std::string& uniqueReference, const std::string& code,
                  const std::string& detail);
    int FetchLabel(const CString& labelUrl, CString& path);
    CString ReportNetworkError(int code);

    const NetDespatchReplyStatus& GetReplyStatus() const { return m_status; }
    const NetDespatchJobOptions& GetJobOptions() const { return m_options; }
    const NetDespatchAccount& GetAccount() const { return m_account; }

    std::string BuildCreateJobRequest(const NetDespatchJobOptions& options, bool labelURL);
    std::string BuildCancelJobRequest(int requestId, const std::string& uniqueReference, const std::string& code,
                                      const std::string& detail);

private:
    NetDespatchTestAccount TestAccount();
    // The weight and size steps before booking; false when a prompt was not answered OK.
    bool SettleWeightAndSize();
    bool AskWeightAndSize(bool askWeight, bool askSize, bool& weightHandled);
    bool SettleWeight();
    // Fetches, extracts and prepares the label of the booked job.
    void FetchAndPrepareLabel(const NetDespatchJobResult& job, CString& labelImage, CString& errorText);
    void LoadSettings(CSubstData& row);

    const NetDespatchCourierKind& m_kind;
    NetDespatchJobOptions m_options;
    NetDespatchAccount m_account;
    NetDespatchReplyStatus m_status;
    int m_nLabelOption = 0;
};

// Registers the makers of the five couriers and their batch clearers.
void InstallNetDespatchCouriers();

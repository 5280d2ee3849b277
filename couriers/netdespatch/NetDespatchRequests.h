// The requests of the NetDespatch XML service ("ndxml" 2.0): the envelope and
// credentials every request carries, the cancelJob request, and the createNewJob
// request of each of the five NetDespatch couriers, built by one skeleton from
// the courier's table. The builders only compose text.
//
// Shipment texts arrive entity-encoded by the courier base and go in as they
// are (so "&#123;" markers still match); every other value (e-mails,
// credentials, codes, job options, rendered settings) is XML-escaped here.
#pragma once

#include <ctime>
#include <string>

struct ShipmentDetails;

// The courier's NetDespatch account.
struct NetDespatchAccount {
    std::string sIdentity;
    std::string sPassword;  // plain; never logged
    std::string sAccountId;
    std::string sLanguageName;
    std::string sLanguageModifier = "en";
    bool bTestMode = false;  // the run mode is not 0
};

// The account of test mode, from the courier value file (empty when there is none).
struct NetDespatchTestAccount {
    std::string identity;
    std::string password;
    std::string accountId;
};

// The per-order options of a createNewJob request, filled by the courier.
struct NetDespatchJobOptions {
    int nCount = 1;
    std::string sServiceCode;  // the tariff
    std::string sCostCentre;
    std::string sPickupTime;  // UK Mail: "HH:MM"
    std::string sCustomerNotes;
    std::string sConfirmEmail;
    std::string sPODEmail;
    bool bConfirmEmail = false;
    bool bPODEmail = false;
    std::string sExportType;
    std::string sHSTariff;
    int nLabelSize = 0;
};

// Index in the courier value file of the courier's test identity (then its
// password and account id); -1 for a courier id that is not a NetDespatch courier.
int NetDespatchTestAccountIndex(int courierId);

// The credentials block.
std::string BuildNetDespatchCredentials(const NetDespatchAccount& account, const NetDespatchTestAccount& test);
// The whole cancelJob request, dated now.
std::string BuildNetDespatchCancelJobRequest(const NetDespatchAccount& account, const NetDespatchTestAccount& test,
                                             int requestId, const std::string& uniqueReference,
                                             const std::string& trackingCode, const std::string& detail, time_t now);
// The whole createNewJob request of the courier (1, 2, 3, 4 or 13); empty for another id.
std::string BuildNetDespatchCreateJobRequest(int courierId, const ShipmentDetails& shipment,
                                             const NetDespatchAccount& account, const NetDespatchTestAccount& test,
                                             NetDespatchJobOptions options, bool labelURL, int requestId);

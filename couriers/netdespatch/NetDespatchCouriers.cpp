// The five NetDespatch couriers: their table, the courier object built from
// an order's row and its courier's settings, the request builders it uses,
// the once-per-run values, and the makers registered at start-up.
#include <cstdlib>
#include <memory>

#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/CourierOrderRecord.h"
#include "couriers/framework/CourierRequestCounter.h"
#include "couriers/framework/LabelText.h"
#include "couriers/framework/NetDespatchSettings.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "database/recordsets/SubstDataRecordset.h"
#include "printing/OrderRecord.h"

namespace {

// clang-format off
const NetDespatchCourierKind kKinds[] = {
    {COURIER_ROYAL_MAIL, "Royal Mail", NetDespatchLabelStyle::RoyalMail,
     false, true, false, 0},
    {COURIER_ROYAL_MAIL_INTERNATIONAL, "Royal Mail International", NetDespatchLabelStyle::RoyalMailInternational,
     false, true, true, 1},
    {COURIER_YODEL, "Yodel", NetDespatchLabelStyle::Yodel,
     true, false, true, 2},
    {COURIER_YODEL_INTERNATIONAL, "Yodel International", NetDespatchLabelStyle::YodelInternational,
     true, true, true, 3},
    {COURIER_UK_MAIL, "UKMail", NetDespatchLabelStyle::UKMail,
     false, true, false, 4},
};
// clang-format on

NetDespatchBatchValues g_batch[std::size(kKinds)];

// UK Mail has no case of its own and is served by the default, so a courier added to kKinds needs
// a case here or it would read UK Mail's settings.
std::unique_ptr<CNetDespatchSettings> MakeSettings(int courierId) {
    switch (courierId) {
    case COURIER_ROYAL_MAIL: return std::make_unique<CRoyMailDMOSettings>();
    case COURIER_ROYAL_MAIL_INTERNATIONAL: return std::make_unique<CRoyMailDMOIntSettings>();
    case COURIER_YODEL: return std::make_unique<CYodelSettings>();
    case COURIER_YODEL_INTERNATIONAL: return std::make_unique<CYodelIntSettings>();
    default: return std::make_unique<CUKMailSettings>();
    }
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// deleted.
const NetDespatchCourierKind* FindNetDespatchCourierKind(int courierId) {
    for (const NetDespatchCourierKind& kind : kKinds)
        if (kind.courierId == courierId) return &kind;
    return nullptr;
}

// Goes from id to table row to slot: Yodel's id 3 gives slot 2. An id without a row gets slot 0.
// Slots must stay below the number of rows, which is also the size of g_batch.
NetDespatchBatchValues& GetNetDespatchBatchValues(int courierId) {
    const NetDespatchCourierKind* kind = FindNetDespatchCourierKind(courierId);
    return g_batch[kind ? kind->slot : 0];
}

// Clears the two flags and leaves the texts in place, so the flags and not the texts tell whether
// a value was set in this run.
void ClearNetDespatchBatchFlags(int courierId) {
    NetDespatchBatchValues& batch = GetNetDespatchBatchValues(courierId);
    batch.weightSet = false;
    batch.sizeSet = false;
}

// Keeps a reference to kind, which must therefore outlive the object; the registered makers pass
// rows of the static table. An error in LoadSettings is reported here and not passed on, so the
// object still exists, with the values loaded up to that point.
CNetDespatchCourier::CNetDespatchCourier(CSubstData& row, const NetDespatchCourierKind& kind)
    : CCourierBase(row, kind.courierId), m_kind(kind) {
    try {
        g_nErrorCode = -11641;
        LoadSettings(row);
    } catch (...) {
        ReportCurrentException();
    }
}

CNetDespatchCourier::~CNetDespatchCourier() = default;

// Builds the account, job options and shipment details from the courier's settings and the order.
// The order record must be loaded before the first render, and the base class's details count
// wherever a setting does not replace them.
void CNetDespatchCourier::LoadSettings(CSubstData& row) {
    std::unique_ptr<CNetDespatchSettings> settings = MakeSettings(m_kind.courierId);
    const NetDespatchSettingNames& names = settings->Names();
    m_account.sIdentity = settings->m_strUserID.str();
    m_account.sPassword = settings->m_strPassword.str();
    m_account.sAccountId = settings->m_strAccountID.str();
    m_account.bTestMode = settings->m_nRunMode != 0;
    // Raised once per courier object; BuildCreateJobRequest later reads the counter without
    // raising it.
    RaiseCourierRequestCounter();

    g_nErrorCode = -11642;
    // Without a matching service the code keeps its initial value.
    if (const CourierServiceEntry* service = FindCourierService(row.m_nCourier, row.m_nService))
        m_options.sServiceCode = service->m_strCode.str();

    g_nErrorCode = -11643;
    COrderRecord record;
    LoadCourierOrderRecord(row.m_nOrderSeq, record);
    // Fills a setting's text from the order record; an empty setting gives an empty string without
    // that step.
    auto render = [&](const CString& text) {
        return text.IsEmpty() ? std::string() : RenderLabelText(text, record).str();
    };
    m_options.sCostCentre = render(settings->m_strCostCentre);
    // Taken as typed, without render, and just for couriers whose settings name a pickup time.
    if (names.pickupTime) m_options.sPickupTime = settings->m_strPickupTime.str();
    m_options.sCustomerNotes = render(settings->m_strCustomerNotes);
    m_options.sConfirmEmail = render(settings->m_strConfirmEmail);
    m_options.sPODEmail = render(settings->m_strPODEmail);
    // The two flags follow whether the setting is filled in, not what it renders to.
    m_options.bConfirmEmail = !settings->m_strConfirmEmail.IsEmpty();
    m_options.bPODEmail = !settings->m_strPODEmail.IsEmpty();
    m_options.sExportType = render(settings->m_strExportType);
    m_options.sHSTariff = render(settings->m_strCustomsCode);
    // A courier without a label size setting, or a size of 0 or less, gives 0; a size of 2 stays
    // 2.
    m_nLabelOption = names.labelSize && settings->m_nLabelSize > 0 ? settings->m_nLabelSize : 0;
    m_options.nLabelSize = m_nLabelOption;

    g_nErrorCode = -11644;
    // An empty setting leaves the value already in m_details; a filled one replaces it with its
    // rendered text.
    auto override = [&](const CString& setting, std::string& value) {
        if (!setting.IsEmpty()) value = render(setting);
    };
    override(settings->m_strDescription, m_details.description);
    override(settings->m_strReference, m_details.reference);
    override(settings->m_strDeliveryInstructions, m_details.deliveryInstructions);
    if (names.nonDeliveryInstructions)
        override(settings->m_strNonDeliveryInstructions, m_details.nonDeliveryInstruction);

    g_nErrorCode = -11645;
    // Renders first, so a setting may take its number from the order. atof reads the leading
    // number and gives 0 for empty or non-numeric text: "2.5 kg" becomes 2.5.
    auto number = [&](const CString& text) { return atof(render(text).c_str()); };
    // Option 0 adds the setting to the order's weight, so 0.2 and 1.5 give 1.7; option 1 uses the
    // second setting alone. Other options leave the weight as it was.
    if (GetWeightOption() == 0) m_details.weight = number(settings->m_strWeight1) + row.m_dOrderWeight;
    else if (GetWeightOption() == 1) m_details.weight = number(settings->m_strWeight2);
    if (names.sizeOption) {
        // Every courier with size settings applies them; the "ask" options start from 0.
        CString width, height, depth;
        if (GetSizeOption() == 0) {
            width = settings->m_strWidth;
            height = settings->m_strHeight;
            depth = settings->m_strDepth;
        } else if (GetSizeOption() == 3 && m_kind.courierId == COURIER_ROYAL_MAIL_INTERNATIONAL) {
            // Option 3 keeps the measurements already in m_details for this one courier; they pass
            // through text because the three lines below turn text into numbers.
            width = FormatFourDecimals(m_details.width);
            height = FormatFourDecimals(m_details.height);
            depth = FormatFourDecimals(m_details.depth);
        }
        // Runs for every size option; where no branch above filled the texts, they are empty and
        // the sizes become 0.
        m_details.width = number(width);
        m_details.height = number(height);
        m_details.depth = number(depth);
    }

    g_nErrorCode = -11646;
    PrepareShipmentTexts(true, true);
    // The account values were copied unrendered at the top, before the order record was loaded,
    // and get their order fields filled in here.
    m_account.sIdentity = render(m_account.sIdentity.c_str());
    m_account.sPassword = render(m_account.sPassword.c_str());
    m_account.sAccountId = render(m_account.sAccountId.c_str());
}

CString CNetDespatchCourier::GetCourierName() { return m_kind.name; }

// Gives an empty account outside test mode or when the courier has no index. Otherwise identity,
// password and account id come from three values in a row, so index 6 would read 6, 7 and 8.
NetDespatchTestAccount CNetDespatchCourier::TestAccount() {
    NetDespatchTestAccount test;
    const int index = NetDespatchTestAccountIndex(m_kind.courierId);
    if (!m_account.bTestMode || index < 0) return test;
    test.identity = ReadGwcValue(index).str();
    test.password = ReadGwcValue(index + 1).str();
    test.accountId = ReadGwcValue(index + 2).str();
    return test;
}

// Uses the counter as it stands at the call, so building twice with no new courier object in
// between gives the same number.
std::string CNetDespatchCourier::BuildCreateJobRequest(const NetDespatchJobOptions& options, bool labelURL) {
    return BuildNetDespatchCreateJobRequest(m_kind.courierId, m_details, m_account, TestAccount(), options, labelURL,
                                            GetCourierRequestCounter());
}

// Unlike a booking, a cancellation takes its request number from the caller and adds the courier
// time.
std::string CNetDespatchCourier::BuildCancelJobRequest(int requestId, const std::string& uniqueReference,
                                                       const std::string& code, const std::string& detail) {
    return BuildNetDespatchCancelJobRequest(m_account, TestAccount(), requestId, uniqueReference, code, detail,
                                            GetCourierTime());
}

void InstallNetDespatchCouriers() {
    for (const NetDespatchCourierKind& kind : kKinds) {
        // The lambda copies this pointer to the static row, so the maker still works after the
        // loop has ended. It returns a plain new object, which the caller then owns.
        const NetDespatchCourierKind* entry = &kind;
        RegisterCourierMaker(
            kind.courierId, [entry](CSubstData& row) -> CCourierBase* { return new CNetDespatchCourier(row, *entry); },
            [id = kind.courierId] { ClearNetDespatchBatchFlags(id); });
    }
}

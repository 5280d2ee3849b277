// The program's e-mail templates and sending options ("\Email Templates").
#include "email/EmailTemplateStore.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"

namespace {
// Keeps the templates in a fixed array whose first m_nTemplateCount entries are in use, and moves
// that list and the sending options to and from the registry. LoadTemplates builds defaults for an
// empty list and then appends the one-time extras; AddTemplate and DeleteTemplate change memory
// only, until SaveTemplates stores the result. For batches, GetBatchPauseSeconds compares
// m_nEmailsSent with the limit and WaitBetweenBatches does the waiting. Neither resets the
// counter, so that is left to their caller.
const int kCode = REG_PRODUCT_TVLO;
const char* const kSection = EMAIL_TEMPLATES_SECTION;

// Without a memo text the subject doubles as the memo line. Fields not set here keep the class
// defaults, so such a template goes to the customer unless its maker changes SendTo.
CEmailTemplate MakeTemplate(const char* name, const char* subject, const char* file, const char* memo = nullptr) {
    CEmailTemplate t;
    t.Name = name;
    t.Subject = subject;
    t.MessageFile = GetProgramFilePath(file);
    t.AddToMemo = true;
    t.AddToMemoText = memo ? memo : subject;
    return t;
}
}  // namespace

// Overwrites entries 0 to 6 of the caller's array, which must have room for them. LoadTemplates
// sets its count to 7 to match, so another default needs both places changed.
void FillDefaultEmailTemplates(CEmailTemplate* t) {
    t[0] = MakeTemplate("Orders received", "Order [%ORD_NUM%] has been received", "TarvelloOrdRec.txt");
    t[1] = MakeTemplate("Payments received", "Order [%ORD_NUM%]. Payment has been received", "TarvelloPayRec.txt");
    t[2] = MakeTemplate("Orders shipped", "Order [%ORD_NUM%] has been shipped", "TarvelloOrdShp.txt");
    // Shipping uses flag 0 and the feedback request flag 1; with a shared number, sending one
    // would also mark the other as sent.
    t[2].UseFlag(0);
    t[3] = MakeTemplate("Orders delayed", "Your order, [%ORD_NUM%], has been delayed", "TarvelloDelayed.txt");
    t[4] = MakeTemplate("Customer Feedback", "Thankyou for your recent order [%ORD_NUM%]", "FeedbackEmail.txt",
                        "Customer Feedback Request [%ORD_NUM%]");
    t[4].UseFlag(1);
    t[5] = MakeTemplate("Track Order", "Tracking your order [%ORD_NUM%]", "TrackOrderEmail.txt");
    t[6] = MakeTemplate("UKMail", "Tracking your order [%ORD_NUM%]", "BusinessPostEmail.html");
}

CEmailTemplate DropShipEmailTemplate() {
    CEmailTemplate t = MakeTemplate("Drop Ship", "Despatch request [%ORD_NUM%]", "dropship.txt");
    t.SendTo = EMAIL_SEND_TO_TYPED;
    return t;
}

CEmailTemplate SuppliersEmailTemplate() {
    CEmailTemplate t = MakeTemplate("Suppliers", "Order Despatch [%ORD_NUM%]", "SuppliersPO.txt",
                                    "Order Despatch to [%SUPPLIER_NAME1-1%] [%ORD_NUM%]");
    t.SendTo = EMAIL_SEND_TO_SUPPLIER;
    t.AddToMemo2 = true;
    return t;
}

void CEmailTemplateStore::LoadTemplates() {
    try {
        CRegistryKey reg;
        // The store holds 200 templates: a count outside that is clamped.
        m_nTemplateCount = std::clamp(reg.ReadInt(kCode, kSection, TEMPLATE_COUNT, 0), 0, EMAIL_MAX_TEMPLATES);
        Confirm = reg.ReadInt(kCode, kSection, TEMPLATE_CONFIRM, 1);
        StopOnError = reg.ReadInt(kCode, kSection, TEMPLATE_STOP_ON_ERROR, 1);
        NumEmailsToWaitFor = reg.ReadInt(kCode, kSection, TEMPLATE_EMAILS_TO_WAIT_FOR, 20);
        PauseOnSend = reg.ReadInt(kCode, kSection, TEMPLATE_PAUSE_ON_SEND, 0);
        NumSecondsToWait = reg.ReadInt(kCode, kSection, TEMPLATE_SECONDS_TO_WAIT, 5);
        for (int i = 0; i < m_nTemplateCount; ++i) m_Templates[static_cast<size_t>(i)].Read(i);
        // A negative stored count is clamped to 0 and lands here too. For a new user the list
        // grows from 0 to 7, then Drop Ship takes index 7 and Suppliers index 8, and 9 templates
        // are saved.
        if (m_nTemplateCount == 0) {
            FillDefaultEmailTemplates(m_Templates.data());
            m_nTemplateCount = 7;
        }
        bool appended = false;
        auto appendOnce = [&](const char* flagName, const CEmailTemplate& t) {
            if (reg.ReadInt(kCode, kSection, flagName, 0) != 0) return;
            reg.WriteInt(kCode, kSection, flagName, 1);
            // AddTemplate stands first so that it is called each time; with the operands swapped,
            // a first successful append would skip the second template.
            appended = AddTemplate(t) || appended;
        };
        appendOnce(TEMPLATE_EXTRA_TEMPLATES1, DropShipEmailTemplate());
        appendOnce(TEMPLATE_EXTRA_TEMPLATES2, SuppliersEmailTemplate());
        // The flags are written at once, so the list they added is too.
        if (appended) SaveTemplates();
    } catch (...) {
        ReportCurrentException();
    }
}

// Writes only the entries in use. After a deletion the values under the old last index stay in the
// registry, and the lower count keeps LoadTemplates from reading them.
void CEmailTemplateStore::SaveTemplates() {
    CRegistryKey reg;
    reg.WriteInt(kCode, kSection, TEMPLATE_COUNT, m_nTemplateCount);
    reg.WriteInt(kCode, kSection, TEMPLATE_CONFIRM, Confirm);
    reg.WriteInt(kCode, kSection, TEMPLATE_STOP_ON_ERROR, StopOnError);
    reg.WriteInt(kCode, kSection, TEMPLATE_EMAILS_TO_WAIT_FOR, NumEmailsToWaitFor);
    reg.WriteInt(kCode, kSection, TEMPLATE_PAUSE_ON_SEND, PauseOnSend);
    reg.WriteInt(kCode, kSection, TEMPLATE_SECONDS_TO_WAIT, NumSecondsToWait);
    for (int i = 0; i < m_nTemplateCount; ++i) m_Templates[static_cast<size_t>(i)].Write(i);
}

// With a limit of 20 and a wait of 5 seconds, 19 sent e-mails give 0 and 20 give 5. A wait outside
// 1 to 998 counts as no pause.
int CEmailTemplateStore::GetBatchPauseSeconds() const {
    if (PauseOnSend == 0 || m_nEmailsSent < NumEmailsToWaitFor) return 0;
    return NumSecondsToWait > 0 && NumSecondsToWait < 999 ? NumSecondsToWait : 0;
}

// Looks at neither PauseOnSend nor the number sent, so callers ask GetBatchPauseSeconds first. The
// steady clock keeps a change of the system time from stretching or cutting the wait.
void CEmailTemplateStore::WaitBetweenBatches(const std::function<void()>& pump) const {
    if (NumSecondsToWait <= 0 || NumSecondsToWait >= 999) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(NumSecondsToWait);
    while (std::chrono::steady_clock::now() < end) {
        if (pump) pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(pump ? 20 : 100));
    }
}

CString CEmailTemplateStore::GetTemplateText(int index) const {
    if (index < 0 || index >= m_nTemplateCount) return CString();
    const CString& file = m_Templates[static_cast<size_t>(index)].MessageFile;
    return file.IsEmpty() ? CString() : ReadFileText(file);
}

bool CEmailTemplateStore::DeleteTemplate(int index) {
    if (index < 0 || index >= m_nTemplateCount) return false;
    // With 5 templates and index 1, entries 2 to 4 move to 1 to 3. The count drops only afterwards
    // because it marks the end of the range, and the freed entry 4 is then reset.
    std::move(m_Templates.begin() + index + 1, m_Templates.begin() + m_nTemplateCount, m_Templates.begin() + index);
    --m_nTemplateCount;
    m_Templates[static_cast<size_t>(m_nTemplateCount)] = CEmailTemplate();
    return true;
}

bool CEmailTemplateStore::AddTemplate(const CEmailTemplate& t) {
    if (m_nTemplateCount >= EMAIL_MAX_TEMPLATES) return false;
    m_Templates[static_cast<size_t>(m_nTemplateCount++)] = t;
    return true;
}

// The program's e-mail templates and sending options ("\Email Templates").
#pragma once

#include <array>
#include <functional>

#include "email/EmailTemplate.h"

#define EMAIL_MAX_TEMPLATES 200

// Held by the e-mail options page, which the main window keeps for its
// lifetime; its e-mail command reads the templates and options directly.
class CEmailTemplateStore {
public:
    CEmailTemplateStore() = default;
    virtual ~CEmailTemplateStore() = default;

    // (Re)reads the options and templates. With nothing stored the default
    // templates are built; "Drop Ship" and "Suppliers" are appended once per
    // user, and such a load saves the list so that later loads keep them.
    // Errors are reported; the store keeps what was read so far.
    void LoadTemplates();
    void SaveTemplates();

    // Seconds to pause before the next e-mail, or 0.
    int GetBatchPauseSeconds() const;
    // Pauses NumSecondsToWait seconds (when 1 to 998), calling `pump` every
    // few milliseconds so that windows keep painting.
    void WaitBetweenBatches(const std::function<void()>& pump = {}) const;

    // The whole text of the template's message file; empty when the index is
    // not a template or the file cannot be read.
    CString GetTemplateText(int index) const;
    // Removes template `index`, moving the later ones forward.
    bool DeleteTemplate(int index);
    // Stores `t` behind the last template; false at 200 templates.
    bool AddTemplate(const CEmailTemplate& t);

    int Confirm = 0;
    int StopOnError = 0;
    int NumEmailsToWaitFor = 0;
    int PauseOnSend = 0;
    int NumSecondsToWait = 0;
    std::array<CEmailTemplate, EMAIL_MAX_TEMPLATES> m_Templates;
    int m_nTemplateCount = 0;
    int m_nCurrentTemplate = 0;
    int m_nEmailsSent = 0;  // since the last batch pause
};

// The built-in templates, message files in the program folder.
void FillDefaultEmailTemplates(CEmailTemplate* templates);  // the seven defaults
CEmailTemplate DropShipEmailTemplate();
CEmailTemplate SuppliersEmailTemplate();

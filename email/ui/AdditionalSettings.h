// The "Options" page of the mailing-list sheet over the export's options record.
#pragma once

#include "email/MailingListOptions.h"
#include "platform/ui/PropertyPage.h"

class CAdditionalSettings : public CPropertyPage, public CMailingListOptions {
public:
    // Reads the settings.
    CAdditionalSettings();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the settings when the page's window has existed, its controls read first.
    void SaveSettings();
    // The controls read when the window exists (the export's questions then see what is ticked).
    void ReadControls();
    void UpdateControls();
    // A unique-field choice or the dummy box: the controls and the key rule follow.
    void OnUniqueFieldClicked();
    // Makes the chosen unique field the key rule that the list's rows are read with.
    void ApplyUniqueFieldRule() { m_keyRule = GetUniqueKeyRule(); }

    bool m_bControlsReady = false;
    MailingListKeyRule m_keyRule;

    DECLARE_MESSAGE_MAP()
};

// The "Options" page of the mailing-list sheet over the export's options record.
#pragma once

#include <functional>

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
    // Hands the key rule to the row reader of the list.
    void ApplyUniqueFieldRule();

    bool m_bControlsReady = false;
    // The row reader's key rule is installed by the sheet.
    std::function<void(const MailingListKeyRule&)> m_onUniqueKeyRule;

    DECLARE_MESSAGE_MAP()
};

// The settings of the five NetDespatch couriers (Royal Mail, Royal Mail
// International, UK Mail, Yodel, Yodel International): account details,
// consignment defaults and label options in the courier's account section and
// label section. One record class, told by a table of value names which
// settings its courier has; building a record loads them, SaveSettings writes
// them back when the page was shown. The couriers only read them.
#pragma once

#include <ctime>

#include "couriers/framework/CourierCommonSettings.h"

// The registry value names of one courier's settings; null: the courier has no such setting.
struct NetDespatchSettingNames {
    int courierId = 0;
    int dialogId = 0;
    const char* accountSection = nullptr;
    // Account section.
    const char* userId = nullptr;
    const char* password = nullptr;
    const char* accountId = nullptr;
    const char* costCentre = nullptr;
    const char* confirmEmail = nullptr;
    const char* podEmail = nullptr;
    const char* description = nullptr;
    const char* deliveryInstructions = nullptr;
    const char* reference = nullptr;
    const char* customerNotes = nullptr;  // Yodel: the Collect+ id
    const char* nonDeliveryInstructions = nullptr;
    const char* exportType = nullptr;
    const char* exportTypeDefault = nullptr;
    const char* customsCode = nullptr;
    const char* pickupTime = nullptr;
    const char* labelSize = nullptr;
    // Label section.
    const char* weight1 = nullptr;
    const char* weight2 = nullptr;
    const char* width = nullptr;
    const char* height = nullptr;
    const char* depth = nullptr;
    bool sizeOption = false;
    const char* runMode = nullptr;
};

extern const NetDespatchSettingNames kRoyMailDMOSettingNames;
extern const NetDespatchSettingNames kRoyMailDMOIntSettingNames;
extern const NetDespatchSettingNames kUKMailSettingNames;
extern const NetDespatchSettingNames kYodelSettingNames;
extern const NetDespatchSettingNames kYodelIntSettingNames;

// What the password box shows in place of a stored password.
extern const char* const kPasswordBoxMask;  // "XXXXXXXXXXXX"

// A collection time text ("H:MM" or "HH:MM") as hour and minute; 00:00 when it
// names no time of day.
void ParsePickupTime(const CString& text, int& hour, int& minute);
// "HH:MM" of the text as ParsePickupTime reads it.
CString NormalizePickupTime(const CString& text);

// The common label settings are a virtual base: a class that is also a page
// names the courier id in its own constructor.
class CNetDespatchSettings : public virtual CCourierCommonSettings {
public:
    // Writes the common label settings, then, when the page was shown, every
    // setting of the courier; the password scrambled, from the password box
    // only when the user typed in it.
    void SaveSettings();
    const NetDespatchSettingNames& Names() const { return m_names; }

    CString m_strUserID;
    CString m_strPassword;  // the stored password, plain; never shown or logged
    CString m_strPasswordBox = kPasswordBoxMask;
    bool m_bPasswordTyped = false;
    CString m_strAccountID;
    CString m_strCostCentre;
    CString m_strConfirmEmail;
    CString m_strPODEmail;
    CString m_strDescription;
    CString m_strDeliveryInstructions;
    CString m_strReference;
    CString m_strCustomerNotes;
    CString m_strNonDeliveryInstructions;
    CString m_strExportType;
    CString m_strCustomsCode;
    CString m_strPickupTime;    // "HH:MM"
    time_t m_tPickupTime = 0;   // 1 January 2000 at that time, local
    CString m_strTrackingText;  // "TrackingIDForWebsites"
    CString m_strWeight1;       // packaging allowance, kg
    CString m_strWeight2;       // default weight, kg
    CString m_strWidth, m_strHeight, m_strDepth;
    int m_nWeightOption = -1;
    int m_nSizeOption = -1;
    int m_nRunMode = -1;  // 0 live, 1 test
    int m_nLabelSize = -1;
    int m_nEnabled = 0;

protected:
    // Loads every setting of the table; the common part is built before.
    explicit CNetDespatchSettings(const NetDespatchSettingNames& names);

private:
    void Load();
    const NetDespatchSettingNames& m_names;
};

class CRoyMailDMOSettings : public CNetDespatchSettings {
public:
    CRoyMailDMOSettings();
};

class CRoyMailDMOIntSettings : public CNetDespatchSettings {
public:
    CRoyMailDMOIntSettings();
};

class CUKMailSettings : public CNetDespatchSettings {
public:
    CUKMailSettings();
};

class CYodelSettings : public CNetDespatchSettings {
public:
    CYodelSettings();
};

class CYodelIntSettings : public CNetDespatchSettings {
public:
    CYodelIntSettings();
};

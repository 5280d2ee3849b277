// CTrackOrdersSettings: the online order tracking settings of the current site
// ("\TrackOrders\<site>"), and the remote names of its pages.
#pragma once

#include "platform/CString.h"

#define TVLO_TRACK_PASSWORD_MASK "XXXXXXXXXXXX"

struct CTrackOrdersSettings {
    bool bConfirmEachOrder = true;  // "ConfirmEachOrder"
    CString strFtpServer;           // "Ftp Server"
    int nFtpPort = 21;              // "FtpPort", not on the page
    bool bPassiveFtp = true;        // "PassiveFTP"
    CString strFtpDirectory = ".";  // "Ftp Directory"
    CString strUserName;            // "Username"
    CString strPassword;            // "Password", held clear; stored scrambled
    CString strWebsite = "http://";  // "Website"
    CString strTemplate;            // "Template", a full path
    CString strTemplate2;           // "Template2", the failure page
    bool bSetMemo = true;           // "SetMemo"
    CString strMemoValue = "Tracking details sent to website.";  // "MemoValue"

    // "\TrackOrders\" and the current site's name.
    static CString Section();
    // The stored values of the current site, with their defaults.
    void Load();
    void Save() const;
};

// The folder text with its separator: unchanged when empty or ending in "\"
// or "/"; else "\" added when it holds one, otherwise "/".
CString AddTrackingSeparator(const CString& folder);
// Website addresses start with "http://" or "https://".
bool IsTrackingWebsiteValid(const CString& website);
// Where a page goes on the server: the folder with its separator and the
// file name; a folder in the SFTP form gets the name inside its remote path.
CString TrackingRemoteName(const CString& folder, const CString& fileName);
// "_VN_" + the sales number + ".html".
CString TrackingPageFileName(const CString& salesNumber);
// Why a sales number may not name an uploaded page (a separator, "..", a
// control character; braces in the SFTP form); empty when it may.
CString UnsafeSalesNumberReason(const CString& salesNumber, bool sftpForm);

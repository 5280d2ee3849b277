// CTrackOrdersSettings: the online order tracking settings of the current site.
#include "couriers/framework/TrackOrdersSettings.h"

#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/RemoteTransfer.h"
#include "core/Scrambler.h"

CString CTrackOrdersSettings::Section() { return "\\TrackOrders\\" + GetCurrentSiteName(); }

void CTrackOrdersSettings::Load() {
    CRegistryKey reg;
    const CString section = Section();
    bConfirmEachOrder = reg.ReadBool(REG_PRODUCT_TVLO, section, "ConfirmEachOrder", true);
    strFtpServer = reg.ReadString(REG_PRODUCT_TVLO, section, "Ftp Server", "");
    nFtpPort = reg.ReadInt(REG_PRODUCT_TVLO, section, "FtpPort", 21);
    bPassiveFtp = reg.ReadInt(REG_PRODUCT_TVLO, section, "PassiveFTP", 1) != 0;
    strFtpDirectory = reg.ReadString(REG_PRODUCT_TVLO, section, "Ftp Directory", ".");
    strUserName = reg.ReadString(REG_PRODUCT_TVLO, section, "Username", "");
    const CString stored = reg.ReadString(REG_PRODUCT_TVLO, section, "Password", "");
    strPassword.Empty();
    UnscrambleTextReversed(stored, strPassword);
    strWebsite = reg.ReadString(REG_PRODUCT_TVLO, section, "Website", "http://");
    strTemplate = reg.ReadString(REG_PRODUCT_TVLO, section, "Template", GetProgramFilePath("OrderTracking.html"));
    strTemplate2 =
        reg.ReadString(REG_PRODUCT_TVLO, section, "Template2", GetProgramFilePath("OrderTrackingFailed.html"));
    bSetMemo = reg.ReadInt(REG_PRODUCT_TVLO, section, "SetMemo", 1) != 0;
    strMemoValue = reg.ReadString(REG_PRODUCT_TVLO, section, "MemoValue", "Tracking details sent to website.");
}

void CTrackOrdersSettings::Save() const {
    CRegistryKey reg;
    const CString section = Section();
    reg.WriteBool(REG_PRODUCT_TVLO, section, "ConfirmEachOrder", bConfirmEachOrder);
    CString scrambled;
    ScrambleTextReversed(strPassword, scrambled);
    reg.WriteString(REG_PRODUCT_TVLO, section, "Password", scrambled);
    reg.WriteString(REG_PRODUCT_TVLO, section, "Ftp Server", strFtpServer);
    reg.WriteInt(REG_PRODUCT_TVLO, section, "FtpPort", nFtpPort);
    reg.WriteInt(REG_PRODUCT_TVLO, section, "PassiveFTP", bPassiveFtp ? 1 : 0);
    reg.WriteString(REG_PRODUCT_TVLO, section, "Username", strUserName);
    reg.WriteString(REG_PRODUCT_TVLO, section, "Ftp Directory", strFtpDirectory);
    reg.WriteString(REG_PRODUCT_TVLO, section, "Website", strWebsite);
    reg.WriteString(REG_PRODUCT_TVLO, section, "Template", strTemplate);
    reg.WriteString(REG_PRODUCT_TVLO, section, "Template2", strTemplate2);
    reg.WriteInt(REG_PRODUCT_TVLO, section, "SetMemo", bSetMemo ? 1 : 0);
    reg.WriteString(REG_PRODUCT_TVLO, section, "MemoValue", strMemoValue);
}

CString AddTrackingSeparator(const CString& folder) {
    if (folder.IsEmpty() || folder.Right(1) == "\\" || folder.Right(1) == "/") return folder;
    return folder + (folder.Find('\\') >= 0 ? "\\" : "/");
}

bool IsTrackingWebsiteValid(const CString& website) {
    return website.Left(7) == "http://" || website.Left(8) == "https://";
}

CString TrackingRemoteName(const CString& folder, const CString& fileName) {
    if (!IsSftpPath(folder)) return AddTrackingSeparator(folder) + fileName;
    // "{SFTP}{command}{template}{folder}": the file goes inside the last field.
    const CSftpFields fields = ReadSftpFields(folder);
    return "{SFTP}{" + fields.commandLine + "}{" + fields.templatePath + "}{" +
           AddTrackingSeparator(fields.remotePath) + fileName + "}";
}

CString TrackingPageFileName(const CString& salesNumber) { return "_VN_" + salesNumber + ".html"; }

CString UnsafeSalesNumberReason(const CString& salesNumber, bool sftpForm) {
    if (salesNumber.FindOneOf("/\\") >= 0) return "it holds a folder separator";
    if (salesNumber.Find("..") >= 0) return "it holds \"..\"";
    for (int i = 0; i < salesNumber.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(salesNumber[i]);
        if (c < 0x20 || c == 0x7F) return "it holds a control character";
    }
    if (sftpForm && salesNumber.FindOneOf("{}") >= 0) return "it holds a brace";
    return CString();
}

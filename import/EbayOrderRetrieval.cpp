// The eBay retrieval step: the type's orders downloaded through the eBay
// client and written as "EbayOrders.csv" for the eBay order file import.
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayDefinition.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "import/ImportOrders.h"
#include "platform/File.h"
#include "platform/Time.h"

namespace {
// Downloads one import type's eBay orders into a file and hands back that file's path, or an empty
// text when a step before that fails. Control passes a row of guards: the old file is deleted, the
// credentials and the token are checked, the orders are downloaded into the client and then
// written out. The result is set only after these, so the early returns and a thrown exception
// leave it empty.
void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }
}  // namespace

CString CImportOrders::RetrieveEbayOrders(const CString& definition, long typeNumber, const CString&, int) {
    CString result;
    try {
        g_nErrorCode = 112003;
        LogLine("Ebay: Retrieving Ebay connection details");
        // A file left by an earlier run goes first, so a failed download leaves none.
        const CString path = GetProgramFilePath("EbayOrders.csv");
        DeleteFile(path);
        CEbayDefinition account;
        account.Read(definition);
        const CEbayCredentials set = GetEbayCredentials(account.m_bSandbox != 0);
        if (set.m_sAppId.IsEmpty() || set.m_sDevId.IsEmpty() || set.m_sCertId.IsEmpty()) {
            LogLine(EbayCredentialsMissingText(account.m_bSandbox != 0), true);
            return result;
        }
        if (account.m_strToken.IsEmpty()) {
            LogLine("Ebay: The Ebay import type is not set up: click on 'Setup Tarvello Order Processing with Ebay'",
                    true);
            return result;
        }
        CEbaySite site = MakeEbaySite(account);
        // The cast stands before the multiplication, so the seconds are counted in time_t and not
        // in int; 30 days put the start 2592000 seconds before the end.
        site.m_tCreateTimeFrom = site.m_tCreateTimeTo - static_cast<time_t>(account.m_nDays) * 24 * 60 * 60;
        CString line;
        line.Format("Ebay: Retrieving orders between %s and %s",
                    CTime(site.m_tCreateTimeFrom).Format("%A, %d %B, %Y").GetString(),
                    CTime(site.m_tCreateTimeTo).Format("%A, %d %B, %Y").GetString());
        LogLine(line);
        CRegistryKey reg;
        // Settings are kept per import type: the type's number goes into the value's name, with 0
        // passed as the default.
        auto setting = [&](const char* name) {
            return reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", NumberedName(name, typeNumber, 0), 0);
        };
        CEbayApi client(site, m_bVerbose, setting("EbayCustomSKUToUse"), setting("EbayUniqueOrderID") == 1);
        const int r = client.DownloadOrders(setting("EbayNoUnshippedOrders"));
        if (r != 0) {
            line.Format("Ebay: There is a problem retrieving orders (%ld)", (long)r);
            LogLine(line, true);
            return result;
        }
        const int written = client.WriteSalesRecordFile(path.str());
        if (written != 0) {
            line.Format("Ebay: Error retrieving orders - error %ld", (long)written);
            LogLine(line, true);
            return result;
        }
        // Unlike the failures above, this one is only logged: the orders are already in the file,
        // so its path is still returned.
        const int seller = client.AddSellerLine(path.str());
        if (seller != 0) {
            line.Format("Ebay: Error setting Seller ID (%ld)", (long)seller);
            LogLine(line, true);
        }
        result = path;
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

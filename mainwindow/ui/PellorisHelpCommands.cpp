// The Help menu (help, guides, support pages, update and message checks), "Send Logs to Support", "Print Setup",
// "Set Backup Options" and "Exit" of the main window.
#include "commands/UpdateCheck.h"
#include "core/AppBase.h"
#include "core/CurrentSite.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/MessageCheck.h"
#include "core/RegistryKey.h"
#include "core/RemoteTransfer.h"
#include "core/RunOptions.h"
#include "core/SystemInfo.h"
#include "core/ui/SendLogsDlg.h"
#include "email/Mailer.h"
#include "email/ui/EmailAddressDlg.h"
#include "email/ui/EmailSetupDlg.h"
#include "mainwindow/ui/CommandLogCapture.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/AppHelp.h"
#include "platform/ui/PropertySheet.h"
#include "platform/WaitCursor.h"
#include "printing/OrderDocument.h"
#include "printing/ui/MacroOptionsPage.h"
#include "printing/ui/ReportOptions.h"
#include "printing/ui/ReportOptionsPage.h"

namespace {

// The registry section that Setting() reads for the page addresses; the support address for log
// files is read from "\\LogSettings" instead.
constexpr const char* kSection = "\\TVLO";

// A value that is present but empty counts as missing, so clearing it in the registry brings the
// fallback back instead of opening an empty address.
CString Setting(const char* name, const char* fallback) {
    CString value = CRegistryKey().ReadString(REG_PRODUCT_TVLO, kSection, name, fallback);
    return value.IsEmpty() ? CString(fallback) : value;
}

// The lambdas below call this when their command runs, not when it is installed, so an address
// loaded into the globals later is still picked up. An empty global gives the fallback.
CString SupportAddress(const CString& loaded, const char* fallback) { return loaded.IsEmpty() ? CString(fallback) : loaded; }

// The address in the desktop's browser (a failure is said there).
void OpenAddress(const CString& address, CWnd* window) { ShellOpenFile(address, window ? window->GetSafeHwnd() : nullptr); }

}  // namespace

// Ties each menu id to its action in the window's command table. The lambdas hold a plain pointer
// to this dialog, so they must not run once it is gone.
void CPellorisDlg::InstallHelpAndLifecycleCommands() {
    m_commands.Install(32795, [this] { OnHelpContents(); });
    m_commands.Install(32796, [this] {
        OpenAddress(Setting("GettingStartedPage", "https://www.tarvelloorders.co.uk/getting-started/"), this);
    });
    m_commands.Install(32887, [this] { OnMacrosGuide(); });
    m_commands.Install(32878, [this] {
        OpenAddress(SupportAddress(g_strSupportKnowledgeBase, "https://support.tarvelloorders.co.uk/kb"), this);
    });
    // This command and 32835 read different globals but share one fallback, so with both globals
    // empty they open the same page.
    m_commands.Install(32797, [this] {
        OpenAddress(SupportAddress(g_strSupportNewTicket, "https://support.tarvelloorders.co.uk/tickets/new"), this);
    });
    m_commands.Install(32835, [this] {
        OpenAddress(SupportAddress(g_strSupportNewTicket2, "https://support.tarvelloorders.co.uk/tickets/new"), this);
    });
    m_commands.Install(32798, [this] { OnCheckForUpdates(); });
    m_commands.Install(32978, [] { CheckForMessages(); });
    m_commands.Install(32907, [this] { OnSendLogsToSupport(); });
    m_commands.Install(32788, [this] { OnPrintSetup(); });
    m_commands.Install(32789, [this] { OnExit(); });
    m_commands.Install(32823, [this] { OnBackupOptions(); });
}

void CPellorisDlg::OnHelpContents() { CallApplicationHelp(0, 0); }

// Opens the guide from the program folder and downloads it only when it is not there. Saying no to
// the question, or still having no file after the download, ends the command with nothing opened.
void CPellorisDlg::OnMacrosGuide() {
    try {
        g_nErrorCode = -17131;
        CString file = GetProgramFilePath("QW_TVLOMacros.pdf");
        if (!WaitForFile(file, 1, 0)) {
            if (AfxMessageBox("The help file needs to be downloaded. Would you like to do this now?", MB_YESNO) != IDYES)
                return;
            // The wait cursor lives only in this block, so it is gone again before the guide is
            // opened.
            CWaitCursor wait;
            // The file name is appended as it stands, so a configured site must end with a slash:
            // "download/" gives "download/QW_TVLOMacros.pdf", while "download" would give
            // "downloadQW_TVLOMacros.pdf".
            const CString site = Setting("HelpDownloadSite", "https://www.tarvelloorders.co.uk/download/");
            // A download that fails part-way leaves no file (it is written under another name first).
            DownloadUrlToFile(file, site + "QW_TVLOMacros.pdf", true, m_hWnd, 484924);
            // The file itself is checked again, as the download's own result is not used here.
            if (!WaitForFile(file, 1, 0)) return;
        }
        OpenAddress(file, this);
    } catch (...) {
        ReportCurrentException();
    }
}

// Ends in one of three ways: the version could not be read, it is the latest, or a newer one
// exists and its page is opened if the user agrees.
void CPellorisDlg::OnCheckForUpdates() {
    CBusyScope busy;
    try {
        g_nErrorCode = -17132;
        // Declared outside the inner block so that the result outlives the wait cursor, which has
        // to be gone before a message box asks for the mouse.
        UpdateCheckResult result;
        {
            CWaitCursor wait;
            result = CheckForNewerVersion(TVLO_VERSION_TEXT);
        }
        // Tested before "newer", so that a failed lookup is not reported as having the latest
        // version.
        if (!result.retrieved) {
            AfxMessageBox("The version can not be retrieved from the website", MB_OK);
            return;
        }
        if (!result.newer) {
            ShowAssistantMessage("You are using the latest version");
            return;
        }
        if (AfxMessageBox("A newer version of Tarvello Order Proessing is available. Would you like to download it?",
                          MB_YESNO) != IDYES)
            return;
        ShowAssistantMessage(
            "You will now be asked to download and run a new installation program. This will install the latest "
            "version of the software.");
        // The release page, in the browser: nothing is downloaded or run by the program itself.
        OpenAddress(GetReleasePage(), this);
    } catch (...) {
        ReportCurrentException();
    }
}

// Goes through a fixed chain: sender address, log dialog, archive, address dialog, sending. Each
// early return comes before Send, so stopping at any step mails nothing.
void CPellorisDlg::OnSendLogsToSupport() {
    CBusyScope busy;
    try {
        g_nErrorCode = -17126;
        ShowAssistantMessage(
            "This will send any logfiles to tarvelloorders (Vantorel Ltd)\nThis will not send any login details or "
            "credentials\nAll Information sent is encrypted");
        // Shared by two mailers: a short-lived one that only tells whether a sender address is set
        // up, and the one that sends after the dialogs.
        CMailerSettings settings;
        settings.site = GetCurrentSiteName();
        {
            CMailer mailer(settings);
            if (mailer.GetSenderAddress().IsEmpty()) {
                AfxMessageBox(
                    "To be able to send support information you need to setup your email settings in Tarvello Order "
                    "Processing",
                    MB_OK);
                // The command ends after the setup dialog whatever was entered there; the user has
                // to choose it again to send the logs.
                CEmailSetupDlg setup(REG_PRODUCT_TVLO, GetCurrentSiteName(), true, 0, this);
                setup.m_strSiteDatabaseLocation = GetSiteDatabaseLocation(true);
                setup.DoModal();
                return;
            }
        }
        CSendLogsDlg logs(this);
        logs.DoModal();
        // The dialog's flag decides, not the result of DoModal, so closing it without asking for
        // an email stops here.
        if (!logs.m_bEmailRequested) return;
        const CString archive = logs.BuildLogArchive();
        // Covers both an archive that was not built (empty path) and a path with no file behind
        // it.
        if (archive.IsEmpty() || !PathFileExists(archive)) return;
        const CString installation = GetUserAndComputerName(false);
        CEmailAddressDlg address(true, true, this);
        address.m_strSendTo =
            CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\LogSettings", "SupportAddress", "support@tarvelloorders.co.uk");
        address.m_strSubject = "Logfiles for " + installation;
        address.m_strMessage = "Log files attached";
        address.m_strCustomerName = GetUserAndComputerName(true) + " / " + installation;
        if (address.DoModal() != IDOK) return;
        // Started after the last dialog and kept to the end of the try block, so it spans the
        // sending and is still there when ShowCapturedLines runs.
        CCommandLogCapture capture(GetDlgItem(IDC_WINDOW_LOG));
        CMailer mailer(settings);
        // Only text with a "[%" marker goes through the document builder, with no order behind it.
        // "Log files attached" has none and is returned unchanged.
        auto fill = [](const CString& text) {
            if (text.Find("[%") < 0) return text;
            return BuildOrderDocument(text, nullptr, false, 0, 0, 0, 0, false, false, "", 0, 0, 0, 0, 0);
        };
        // Filled from the dialog's fields after OK, not from the defaults set above.
        CMailMessage message;
        message.to = address.m_strSendTo;
        message.subject = fill(address.m_strSubject);
        message.body = fill(address.m_strMessage);
        message.attachments = archive;
        mailer.Send(message);
        ShowCapturedLines("Update tracking results", this);
    } catch (...) {
        ReportCurrentException();
    }
}

// Builds all four pages, adds those whose feature is on, copies the window's settings into them
// and, after OK, copies the address settings back to the globals.
void CPellorisDlg::OnPrintSetup() {
    CBusyScope busy;
    try {
        g_nErrorCode = -17114;
        // Brings the window's controls into its members before the pages are given values from
        // them.
        UpdateData(TRUE);
        CReportOptionsPage invoice(CReportPrintOptions::Invoice());
        CReportOptionsPage packingList(CReportPrintOptions::PackingList());
        CReportOptionsPage purchaseOrder(CReportPrintOptions::PurchaseOrder());
        CMacroOptionsPage printFields;
        // The order of the rows is the order of the tabs. The last two fields are the arguments
        // handed to IsFeatureOn.
        const struct {
            CPropertyPage* page;
            int feature;
            bool second;
        } pages[] = {{&invoice, 0x200000, false},
                     {&packingList, 0x400000, false},
                     {&purchaseOrder, 0x20, false},
                     {&printFields, 1, true}};
        CPropertySheet sheet("Options", this);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        for (const auto& p : pages)
            if (IsFeatureOn(p.feature, p.second)) sheet.AddPage(p.page);
        // Has to follow the loop that adds pages, as the index depends on which ones went in. With
        // only the invoice page off, the packing list gets 0, the purchase order 1 and the print
        // fields 2.
        for (CReportOptionsPage* page : {&invoice, &packingList, &purchaseOrder}) {
            page->m_nPageNumber = sheet.GetPageIndex(page);
            page->m_bRetailValues = m_bOtherPricesIncludeVAT;
            page->m_bInvoiceAndPackingList = m_bPrintInvoiceAndPackList;
        }
        // A page that was not added has an index below zero. The globals are then left alone even
        // if the sheet is closed with OK.
        const bool fields = sheet.GetPageIndex(&printFields) >= 0;
        printFields.m_nPageNumber = sheet.GetPageIndex(&printFields);
        printFields.m_nIncludeCountry = g_nIncludeCountryPrintName;
        printFields.m_nAddressWidth = g_nAddressBlockWidth;
        printFields.m_bEUFormat = g_bEUFormatForAddresses;
        // With all four features off the sheet has no pages and is not opened at all.
        if (sheet.GetPageCount() > 0 && sheet.DoModal() == IDOK && fields) {
            g_nIncludeCountryPrintName = printFields.m_nIncludeCountry;
            g_nAddressBlockWidth = printFields.m_nAddressWidth;
            g_bEUFormatForAddresses = printFields.m_bEUFormat != 0;
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Outside the try block, so the captions are renewed after OK, after Cancel and after a
    // reported exception alike.
    UpdateButtonTexts();
}

// Goes through WM_CLOSE, so the menu command and the window's close button take the same path.
void CPellorisDlg::OnExit() { SendMessage(WM_CLOSE); }

// Windows also sends this message with a zero "ending" when the session is not ending after all;
// nothing may be closed then. m_bClosing keeps OnClose from being started a second time while the
// window is already closing.
LRESULT CPellorisDlg::OnEndSession(WPARAM ending, LPARAM) {
    if (ending && !m_bClosing) OnClose();
    return 0;
}

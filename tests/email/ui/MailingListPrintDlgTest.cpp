// The mailing-list "Printing" dialog's printer line: each template shows the
// printer stored for it, and "&Default" goes back to the default printer.
#include "core/PrinterSettings.h"
#include "email/ui/MailingListPrintDlg.h"
#include "resources/tvlo/MailingListSheetResource.h"
#include "tests/support/FakeTools.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Stores a printer for the envelope template, then switches templates in the printing dialog and
// reads the printer line after each click. The fake tool and the stored setting must be in place
// before the dialog opens.
TEST_F(UiTest, MailingListPrintingShowsThePrinterOfEachTemplate) {
    CFakeTools tools;
    // Answers the printer queries in place of the system: "-e" lists Office and Labels, "-d" names
    // Office as the default.
    tools.Add("lpstat",
              "case \"$1\" in -e) echo Office; echo Labels ;; -d) echo 'system default destination: Office' ;; "
              "esac\n");
    CPrinterSettings envelope;
    envelope.m_strPrinterName = "Labels";
    envelope.Save("ML_Envelope.html");
    const char* const kDefault = "Use Default Printer and Settings";
    CMailingListPrintDlg dlg(nullptr, nullptr);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_MLP_PRINTER), kDefault) << "the labels have no printer of their own";
        ClickDlgButton(&d, IDC_MLP_ENVELOPES);
        EXPECT_NE(d.GetDlgItemTextString(IDC_MLP_PRINTER).Find("Labels"), -1)
            << d.GetDlgItemTextString(IDC_MLP_PRINTER);
        // The report prints the envelope template, on its printer.
        ClickDlgButton(&d, IDC_MLP_REPORT);
        EXPECT_NE(d.GetDlgItemTextString(IDC_MLP_PRINTER).Find("Labels"), -1);
        ClickDlgButton(&d, IDC_MLP_LABEL_SHEETS);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_MLP_PRINTER), kDefault);
        // "&Default" acts on the template in use, so the envelopes are selected again first.
        ClickDlgButton(&d, IDC_MLP_ENVELOPES);
        ClickDlgButton(&d, IDC_MLP_DEFAULT);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_MLP_PRINTER), kDefault);
        ClickDlgButton(&d, IDOK);
    });
    dlg.DoModal();
    // A new settings object reads the stored value, so this checks what was saved and not just the
    // text on screen.
    EXPECT_EQ(CPrinterSettings().GetStoredPrinterName("ML_Envelope.html"), "") << "\"&Default\" forgets the printer";
}

}  // namespace

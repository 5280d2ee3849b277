// The print options of the four documents: defaults, stored values, ranges,
// per-site templates and the template path.
#include <gtest/gtest.h>

#include "FakeTools.h"
#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "printing/ReportPrintOptions.h"

namespace {

class ReportPrintOptionsTest : public ProgramStateTest {
protected:
    CFakeTools m_tools;
    CRegistryKey m_reg;
};

TEST_F(ReportPrintOptionsTest, DefaultsStoredValuesAndPerSiteTemplates) {
    m_tools.Add("lpstat", "echo Office_Laser\necho Labels\n");
    CReportPrintOptions invoice = CReportPrintOptions::Invoice();
    EXPECT_EQ(invoice.m_strSection, "\\Invoice Options");
    EXPECT_EQ(invoice.m_strTemplate, "Templates\\InvoiceStandard.html");
    EXPECT_EQ(invoice.m_strPrinter, "Office_Laser");  // no printer named: the first one
    EXPECT_EQ(invoice.m_nCopies, 1);
    EXPECT_TRUE(invoice.m_bDismissPrintDialog);
    EXPECT_EQ(invoice.m_strHighlightCode, "<font color=\"#FF0000\" size=\"+2\"><b>[%%]</b></font>");
    EXPECT_EQ(invoice.GetTemplatePath(), GetProgramFilePath("Templates/InvoiceStandard.html"));
    EXPECT_EQ(CReportPrintOptions::MailingList().m_strTemplate, "Templates\\Avery8165.html");

    // Stored values outside the page's ranges come back inside them.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportsCopiesToPrint", 101);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportsOutputToPrinter", 0);
    CReportPrintOptions packing = CReportPrintOptions::PackingList();
    EXPECT_EQ(packing.m_nCopies, 100);
    EXPECT_EQ(packing.m_nOutputToPrinter, 1);

    // A different layout per site keeps the template under the site's name.
    SetUseLocalSites(true);
    SetLocalSiteName("Main Shop");
    invoice.m_bUseDifferentReport = true;
    invoice.m_strTemplate = "Templates\\Mine.html";
    invoice.m_strPrinter = "Labels";
    invoice.Save();
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplateMain Shop", ""),
              "Templates\\Mine.html");
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "none"), "none");
    CReportPrintOptions again = CReportPrintOptions::Invoice();
    EXPECT_EQ(again.m_strTemplate, "Templates\\Mine.html");
    EXPECT_EQ(again.m_strPrinter, "Labels");
    SetLocalSiteName("Other Shop");
    again.Load();
    EXPECT_EQ(again.m_strTemplate, "Templates\\InvoiceStandard.html");
}

}  // namespace

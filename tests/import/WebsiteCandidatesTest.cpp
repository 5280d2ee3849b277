// The website candidates of the Import Orders settings: automatic sources in
// use, native sources counted as their format's type, and the SKU mapping
// dialog's list with the current connection first.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "import/WebsiteCandidates.h"

namespace {

// SetUp stores seven packed sources, and the tests read them back through the candidate functions.
// Stored order matters, because the expected lists follow it.
class WebsiteCandidatesTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        const struct {
            int type;
            const char* location;
            bool inUse;
            int id;
            const char* name;
        } sources[] = {
            {1, "#ebay def", true, 0, "My eBay"},        {1, "/data/orders file.csv", true, 1, "File"},
            {6, "#shop def", true, 4, "O'Neil \\ shop"}, {3, "#amazon def", false, 5, "Deleted"},
            {10, "#cube def", true, 6, "Cube"},          {18, "#magento def", true, 7, "Magento"},
            {1, "#ebay two", true, 8, "Second eBay"},
        };
        int n = 0;
        for (const auto& s : sources) {
            CString location = s.location;
            // Only the text after the # is scrambled, and a file path is stored plain. The
            // expected lists hold readable connections, so reading has to undo the scrambling.
            if (location.Left(1) == "#") {
                CString scrambled;
                ScrambleTextReversed(location.Mid(1), scrambled);
                location = "#" + scrambled;
            }
            CString packed;
            packed.Format("[2024][3][5][14][30][0][%d][%s][0][N][Y][%s][%d][%s]", s.type, location.GetString(),
                          s.inUse ? "Y" : "N", s.id, s.name);
            CString value;
            // The values are numbered from 0 without gaps, ImportSettings0 to ImportSettings6, in
            // the order of the table.
            value.Format("ImportSettings%d", n++);
            m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", value, packed);
        }
        // The native source of id 4 reads its orders in the Shopify format.
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat4", 6);
    }
    // Joins each candidate as "connection|name|type;", so a single comparison checks order,
    // repeats and types together.
    static CString Listed(const std::vector<WebsiteCandidate>& candidates) {
        CString all;
        for (const WebsiteCandidate& c : candidates)
            all.AppendFormat("%s|%s|%d;", c.connection.GetString(), c.name.GetString(), c.type);
        return all;
    }
    CRegistryKey m_reg;
};

TEST_F(WebsiteCandidatesTest, AutomaticSourcesInUseWithTheTypeTheyCountAs) {
    // Five of the seven remain: the file source and the one not in use are left out. The source of
    // id 4 is stored as type 6 but counts as 21.
    EXPECT_STREQ(Listed(AutomaticImportSources()),
                 "#ebay def|My eBay|1;#shop def|O'Neil \\ shop|21;#cube def|Cube|10;#magento def|Magento|18;#ebay "
                 "two|Second eBay|1;");
    // Type 10 drops out here, while the other four keep their order.
    EXPECT_STREQ(Listed(WebsiteProductCandidates()),
                 "#ebay def|My eBay|1;#shop def|O'Neil \\ shop|21;#magento def|Magento|18;#ebay two|Second eBay|1;");
}

TEST_F(WebsiteCandidatesTest, TheSkuMapsConnectionComesFirstAndOnce) {
    EXPECT_STREQ(Listed(SkuMapConnectionCandidates(1, "", "")), "#ebay def|My eBay|1;#ebay two|Second eBay|1;");
    EXPECT_STREQ(Listed(SkuMapConnectionCandidates(1, "#ebay def", "My eBay")),
                 "#ebay def|My eBay|1;#ebay two|Second eBay|1;");
    // "#old" is not stored, so it goes in front with the type that was asked for.
    EXPECT_STREQ(Listed(SkuMapConnectionCandidates(1, "#old", "Old")),
                 "#old|Old|1;#ebay def|My eBay|1;#ebay two|Second eBay|1;");
    // The one source of type 3 is not in use.
    EXPECT_STREQ(Listed(SkuMapConnectionCandidates(3, "", "")), "");
}

TEST_F(WebsiteCandidatesTest, WithoutStoredSourcesTheDefaultsGiveNoCandidates) {
    // Only the first value is overwritten; the other six keep their sources from SetUp.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportSettings0", "");
    EXPECT_TRUE(AutomaticImportSources().empty());
}

}  // namespace

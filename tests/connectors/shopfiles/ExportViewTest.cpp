// Export views in section "Views": read defaults, the save rule and colours.
#include <gtest/gtest.h>

#include <string>

#include "ProgramStateTest.h"
#include "connectors/shopfiles/ExportView.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"

namespace {

// Checks how export views travel between memory and the numbered keys of an ini section. A view
// built in memory and a view read from missing keys have different defaults, and saving leaves out
// whatever equals the read default. The tests therefore cover reading, the entries chosen for
// saving, and a full save followed by a read. The fixture writes real ini text to the program file
// path and reads it through a CIniCache.
class ExportViewTest : public ProgramStateTest {
protected:
    // The number of views comes from the argument; the NumViews key in the text is not looked up
    // here, so callers keep the two equal.
    CExportViews ReadText(const std::string& text, int numViews) {
        WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"), text);
        CIniCache ini("QW_TarvelloOrderUsrFields.ini");
        CExportViews views;
        ReadExportViews(ini, numViews, views);
        return views;
    }
    // Returns a marker instead of an empty string, so that a key left out can be told from a key
    // saved with an empty value.
    static CString Find(const CIniEntryList& entries, const char* key) {
        for (const auto& [k, v] : entries)
            if (k == key) return v;
        return "<missing>";
    }
};

TEST_F(ExportViewTest, MissingKeysReadAsDefaultsNotAsBuilt) {
    // Keys count from 1 and the vectors from 0, so ViewName2 and IncAll2 land at index 1.
    CExportViews views = ReadText("[Views]\r\nNumViews=2\r\nViewName1=One\r\nViewName2=Two\r\nIncAll2=1\r\n", 2);
    ASSERT_EQ(views.views.size(), 2u);
    EXPECT_EQ(views.names[1], "Two");
    const CExportView& v = views.views[1];
    EXPECT_TRUE(v.ViewStoreFilter);
    EXPECT_TRUE(v.IncAll);
    EXPECT_EQ(v.Separator, ",");
    EXPECT_EQ(v.UTF8, 0);
    EXPECT_FALSE(v.ViewIgnoreNoOrderLine);  // on when built, off when its key is missing
    EXPECT_FALSE(v.ViewShowAdjustments);
    for (const auto& c : v.colours) EXPECT_TRUE(c.text == -1 && c.back == -1);
}

TEST_F(ExportViewTest, SaveWritesOnlyWhatDiffersFromTheReadDefaults) {
    CExportView view;  // as built: ViewIgnoreNoOrderLine and ViewShowAdjustments on
    // Matches the read default, which keeps Separator1 out of the entries expected below.
    view.Separator = ",";
    CIniEntryList entries;
    ExportViewEntries(view, "Plain", 1, entries);
    // The two switches are on as built but read as off when missing, so they must be written as 1
    // or a reload would turn them off. The comparison also fixes the order of the entries.
    CIniEntryList expected = {{"ViewName1", "Plain"}, {"ViewIgnoreNoOrderLine1", "1"}, {"ViewShowAdjustments1", "1"}};
    EXPECT_EQ(entries, expected);

    view.ViewStoreFilter = false;
    view.Separator = "\\t";
    // Index 11 is saved as column 12, after the view number: [3][12]. The back colour of -1 means
    // unset and gets no key.
    view.colours[11] = {255, -1};
    entries.clear();
    ExportViewEntries(view, "Tabs", 3, entries);
    EXPECT_EQ(Find(entries, "ViewStoreFilter3"), "0");
    EXPECT_EQ(Find(entries, "Separator3"), "\\t");
    EXPECT_EQ(Find(entries, "ColumncolourText[3][12]"), "255");
    EXPECT_EQ(Find(entries, "ColumncolourBack[3][12]"), "<missing>");
    EXPECT_EQ(Find(entries, "QuoteChar3"), "<missing>");
}

TEST_F(ExportViewTest, EverySettingSurvivesASaveAndARead) {
    CExportViews views;
    // The semicolon and brackets have a meaning in ini syntax, so this name shows that they
    // survive as plain text.
    views.names = {"First", "Second; [x]"};
    views.views.resize(2);
    CExportView& v = views.views[1];
    v.ViewID = 42;
    v.ViewStoreFilter = false;
    v.IncAll = v.IncHeaders = v.IncQuotes = v.IncFooter = v.RemoveLineFeeds = v.IncHeader = v.IncTots = true;
    v.ExportFile = "/home/a b/orders_[%DATE%].csv";
    v.Separator = "%NEW_LINE%";
    v.QuoteChar = "\"";
    v.FooterTxt = "end \\ here";
    v.HeaderTxt = "Zoë Müller, Straße";
    v.ExportAllFields = v.IncMemo = v.OrdersSameLine = v.GroupOrdersByDay = true;
    v.ExportMemo = "Exported";
    v.Description = "desc";
    v.OutputFormat = 2;
    v.SpecialFormat = 1;
    v.InvoiceNumber = v.IncludeColumn = v.Exportable = true;
    v.UTF8 = 2;
    v.InvoiceValue = "INV000009";
    v.IncludeColumnValue = "#Order#Total#";
    v.HelpLink = "https://example.invalid/h";
    v.ViewIgnoreNoOrderLine = false;
    v.ViewHideCancelledOrders = v.ViewOnlyIncludeFullyPaidOrders = true;
    // Black is 0 and must stay distinct from the unset value -1; 16777215 is 0xFFFFFF, the largest
    // 24-bit colour.
    v.colours[0] = {0, 16777215};
    v.colours[199] = {128, 0};
    {
        // The seed text has no Views section, so everything read back comes from the save. The
        // inner block ends this cache's life before a second one is opened on the same file.
        WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"), "[Other]\r\nA=1\r\n");
        CIniCache ini("QW_TarvelloOrderUsrFields.ini");
        ASSERT_TRUE(SaveExportViews(ini, views));
    }
    CIniCache ini("QW_TarvelloOrderUsrFields.ini");
    int count = 0;
    // The count is taken from the file, which shows that saving also writes NumViews.
    ASSERT_TRUE(ini.GetInt("Views", "NumViews", count));
    CExportViews back;
    ReadExportViews(ini, count, back);
    ASSERT_EQ(back.views.size(), 2u);
    EXPECT_EQ(back.names, views.names);
    const CExportView& r = back.views[1];
    EXPECT_EQ(r.ViewID, 42);
    EXPECT_FALSE(r.ViewStoreFilter);
    EXPECT_TRUE(r.IncAll && r.IncHeaders && r.IncQuotes && r.IncFooter && r.RemoveLineFeeds && r.IncHeader &&
                r.IncTots && r.ExportAllFields && r.IncMemo && r.OrdersSameLine && r.GroupOrdersByDay &&
                r.InvoiceNumber && r.IncludeColumn && r.Exportable && r.ViewHideCancelledOrders &&
                r.ViewOnlyIncludeFullyPaidOrders);
    EXPECT_FALSE(r.ViewIgnoreNoOrderLine);
    // Never set in this test: it is on as built and off when its key is missing, so it is true
    // here only if the save wrote it.
    EXPECT_TRUE(r.ViewShowAdjustments);
    // Naming std::pair in the first element fixes the list's type, which lets the others use bare
    // braces.
    for (auto [got, want] : {std::pair{r.ExportFile, v.ExportFile}, {r.Separator, v.Separator},
                             {r.QuoteChar, v.QuoteChar}, {r.FooterTxt, v.FooterTxt}, {r.HeaderTxt, v.HeaderTxt},
                             {r.ExportMemo, v.ExportMemo}, {r.Description, v.Description},
                             {r.InvoiceValue, v.InvoiceValue}, {r.IncludeColumnValue, v.IncludeColumnValue},
                             {r.HelpLink, v.HelpLink}})
        EXPECT_EQ(got, want);
    EXPECT_EQ(r.OutputFormat, 2);
    EXPECT_EQ(r.SpecialFormat, 1);
    EXPECT_EQ(r.UTF8, 2);
    EXPECT_EQ(r.colours[0].back, 16777215);
    EXPECT_EQ(r.colours[0].text, 0);
    EXPECT_EQ(r.colours[199].text, 128);
    EXPECT_EQ(r.colours[5].text, -1);
    // Saving the views must leave the other sections of the file in place.
    CString other;
    EXPECT_TRUE(ini.GetString("Other", "A", other));
}

TEST_F(ExportViewTest, ACountAboveTheLimitKeepsTwoHundredViews) {
    // The count is cut from 250 to 200, so ViewName200 fills the last slot, index 199, and
    // ViewName201 has no slot.
    CExportViews views = ReadText("[Views]\r\nNumViews=250\r\nViewName200=Last\r\nViewName201=Gone\r\n", 250);
    ASSERT_EQ(views.views.size(), 200u);
    EXPECT_EQ(views.names[199], "Last");
}

TEST(ExportViewKeys, ViewSettingsAreKnownByTheirNames) {
    // Names match regardless of case, as separator1 shows, and colour keys carry two bracketed
    // indexes.
    for (const char* key : {"IncAll3", "ViewName12", "ColumncolourBack[3][12]", "separator1", "RemoveLineFeeds200"})
        EXPECT_TRUE(IsExportViewKey(key)) << key;
    // A known name without its number is refused, and so is an unknown name that ends in one.
    for (const char* key : {"NumViews", "IncAll", "Version", "ColumncolourBack", "ViewSortColumn1", "LastString0"})
        EXPECT_FALSE(IsExportViewKey(key)) << key;
}

}  // namespace

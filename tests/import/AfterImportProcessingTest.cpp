// The processing after an import: batches of the imported orders through the
// order commands' table, the order processor started with the imported list,
// and the courier rules still run when it is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "import/AfterImportProcessing.h"
#include "import/ImportOrders.h"
#include "platform/File.h"

namespace {

// Drives RunProcessingAfterImport and SplitIntoBatches without a window, with counting lambdas in
// place of the order commands, so that a test can tell which steps ran, how often and for which
// orders. InstallRecorder hands the commands over through SetImportProcessingCommands, and Run
// builds the import object whose order list and step flags the processing reads. Both, and the
// registry switches a test needs, have to be in place before the processing is called. Results are
// then read from the fixture's members, message boxes included.
class AfterImportProcessingTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        RecordMessageBoxes(m_boxes);
    }
    // The recorder fills m_boxes, a member of this fixture, so it is taken out before the fixture
    // goes.
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    // A windowless automatic run whose import brought these orders.
    std::unique_ptr<CImportOrders> Run(const char* orders) {
        auto run = std::make_unique<CImportOrders>(false, nullptr, "Shop", true, false, "", false);
        run->m_bAutomationRun = true;
        run->m_bProcessAfterImport = true;
        run->m_strRunOrders = orders;
        run->m_nLastImportCount = 5;
        run->m_bProcessSelect = true;
        return run;
    }
    // Installs every command but the packing list, each counting its calls.
    void InstallRecorder() {
        ImportProcessingCommands c;
        c.begin = [this] { ++m_calls["begin"]; };
        c.end = [this](const CString& all) { m_ended = all; };
        c.selectOrders = [this](const CString& orders) { m_batches.push_back(orders); };
        c.formatAddresses = [this] { ++m_calls["format"]; };
        c.markPaid = [this] { ++m_calls["paid"]; };
        // Colour 4 is the one the batch test sets. Another colour adds 100 instead of 1, so three
        // right calls give 3 but one wrong call among them gives 102.
        c.setColour = [this](long colour) { m_calls["colour"] += colour == 4 ? 1 : 100; };
        // Shipping and unshipping count under separate keys, so a call with the wrong flag leaves
        // "ship" too low.
        c.ship = [this](bool ship) { m_calls[ship ? "ship" : "unship"]++; };
        c.invoices = [this] { ++m_calls["invoices"]; };
        c.applyCourierRules = [this](const CString& orders) { m_courierRules.push_back(orders); };
        SetImportProcessingCommands(c);
    }
    std::vector<CString> m_boxes;
    std::map<std::string, int> m_calls;
    std::vector<CString> m_batches, m_courierRules;
    CString m_ended;
    CRegistryKey m_reg;
};

TEST_F(AfterImportProcessingTest, BatchesAreTakenUpToEachCommaAndAnEmptyItemEndsTheWalk) {
    struct Case {
        const char* list;
        long size;
        std::vector<CString> batches;
    };
    // A size of 0 or below gives one batch of the whole list. With "1,2,,3" by 1 the walk takes 1
    // and 2, meets the empty item and ends, so 3 is not reached. An empty list gives no batch at
    // all, not one empty batch.
    const Case cases[] = {
        {"1,2,3,4,5", 2, {"1,2", "3,4", "5"}},
        {"1,2,3,4,5", 5, {"1,2,3,4,5"}},
        {"1,2,3", 0, {"1,2,3"}},
        {"1,2,3", -4, {"1,2,3"}},
        {"1,2,,3", 1, {"1", "2"}},
        {"", 2, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitIntoBatches(c.list, c.size), c.batches) << c.list << " by " << c.size;
}

TEST_F(AfterImportProcessingTest, EachChosenStepRunsForEveryBatchAndAMissingCommandDoesNotStopTheNext) {
    m_reg.WriteBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", true);
    InstallRecorder();
    auto run = Run("11,12,13,14,15");
    run->m_nProcessInBatches = 1;
    run->m_strProcessBatchSize = "2";
    run->m_bProcessFormatAddress = run->m_bProcessPaid = run->m_bProcessShip = true;
    // The packing list is chosen although InstallRecorder sets no command for it; the invoices
    // must still count 3.
    run->m_bProcessPackingList = run->m_bProcessInvoice = true;
    run->m_nUnpaidColour = 4;
    RunProcessingAfterImport(*run, false);
    EXPECT_EQ(m_batches, (std::vector<CString>{"11,12", "13,14", "15"}));
    for (const char* step : {"format", "paid", "colour", "ship", "invoices"}) EXPECT_EQ(m_calls[step], 3) << step;
    EXPECT_EQ(m_calls["begin"], 1);
    EXPECT_EQ(m_ended, "11,12,13,14,15");
    // Unlike the steps, the courier rules get the whole list once and not batch by batch.
    EXPECT_EQ(m_courierRules, (std::vector<CString>{"11,12,13,14,15"}));
}

TEST_F(AfterImportProcessingTest, NoOrdersRunNoStepAndAWindowRunsOnlyTheCourierRules) {
    m_reg.WriteBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", true);
    InstallRecorder();
    auto run = Run("");
    run->m_bProcessPaid = true;
    RunProcessingAfterImport(*run, false);
    EXPECT_TRUE(m_batches.empty());
    EXPECT_EQ(m_calls["paid"], 0);
    EXPECT_EQ(m_calls["begin"], 0);
    auto shown = Run("1,2");
    shown->m_bProcessPaid = true;
    RunProcessingAfterImport(*shown, true);
    EXPECT_TRUE(m_batches.empty()) << "the dialog's own run leaves the steps to the main window";
    // The courier rules are called even for the run without orders, which is the empty first
    // entry; the second comes from the window's run.
    EXPECT_EQ(m_courierRules, (std::vector<CString>{"", "1,2"}));
}

TEST_F(AfterImportProcessingTest, TheOrderProcessorGetsTheImportedListAsSeparateArguments) {
    m_reg.WriteBool(REG_PRODUCT_TVLO, "", "UseAutoAdvancedRulesBefore", true);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", true);
    InstallRecorder();
    SetDsnBaseName("VNShop Site");
    const CString args = Home() + "order processor args.txt";
    // The program beside the running one is started, never one in the data folder.
    TempFolder programs;
    ScopedEnv stand_ins("TVLO_SIBLING_PROGRAMS", programs.Path());
    // A decoy of the same name: if it were started it would leave a .ran file beside itself, which
    // is checked for below.
    WriteWholeFile(GetProgramFilePath("QW_OrderProcessor"), "#!/bin/sh\necho data folder > \"$0.ran\"\n");
    std::filesystem::permissions(ToNativePath(GetProgramFilePath("QW_OrderProcessor")).GetString(),
                                 std::filesystem::perms::owner_all);
    const CString program = programs.File("QW_OrderProcessor");
    // The script writes each argument on a line of its own, so a site name split at its space, or
    // two arguments joined, would change the text compared below.
    WriteWholeFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                std::string(args.GetString()) + "\"\n");
    std::filesystem::permissions(ToNativePath(program).GetString(), std::filesystem::perms::owner_all);
    auto run = Run("7,8,9");
    RunProcessingAfterImport(*run, false);
    EXPECT_EQ(ReadFileText(args), "-A\nVNShop Site\n-B\n-N\n-O\n7,8,9\n");
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("QW_OrderProcessor.ran")));
    // Without the program the message comes and the courier rules still run.
    ASSERT_TRUE(DeleteFile(program));
    // Cleared so that the list compared at the end can come only from the run without the program.
    m_courierRules.clear();
    RunProcessingAfterImport(*run, false);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "Error|Unable to run Order Processor, please check that they are installed correctly");
    EXPECT_EQ(m_courierRules, (std::vector<CString>{"7,8,9"}));
}

}  // namespace

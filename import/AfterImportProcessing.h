// The processing after an import: the order processor's advanced rules, the
// courier rules and, in automatic runs without a window, the order processing
// steps: orders cancelled or held from a file, combined, then batch by batch
// through the order commands' function table.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"

class CImportOrders;

// The order commands the steps run, installed by the folder that holds them;
// a step whose command is not installed logs that it is not available.
struct ImportProcessingCommands {
    // Opens and closes the hidden main-window session around the steps (close gets the whole list).
    std::function<void()> begin;
    std::function<void(const CString& orders)> end;
    std::function<void(const CString& orders)> selectOrders;
    std::function<void()> formatAddresses;
    std::function<void()> markPaid;
    std::function<void(long colour)> setColour;
    std::function<void(bool ship)> ship;
    std::function<void()> pickingList;
    std::function<void()> packingList;
    std::function<void()> invoices;
    // Sends the selected orders to their couriers; false when that failed.
    std::function<bool(bool firstCall)> sendToCouriers;
    // Prints the newest courier label of each selected order (after a send).
    std::function<void()> printLabels;
    // The courier rules over a comma list of orders.
    std::function<void(const CString& orders)> applyCourierRules;
};

void SetImportProcessingCommands(const ImportProcessingCommands& commands);
const ImportProcessingCommands& GetImportProcessingCommands();

// Runs the steps for the run's imported orders; hasWindow: the dialog has a window.
void RunProcessingAfterImport(CImportOrders& run, bool hasWindow);
// The steps of the main window after Import Orders closes with its orders to process: the orders of the
// cancel file marked and combining done (both leave the run's list shorter; requery then shows the orders
// as they are now), then the run's orders in batches ("OrderProcessingOrdersInBatches" when batching is on,
// else 10000; below 1 all in one), each batch selected by selectBatch before the chosen steps run through
// the command table.
void RunWindowProcessingSteps(CImportOrders& run, const std::function<void(const CString& batch)>& selectBatch,
                              const std::function<void()>& requery = nullptr);
// The batches of a comma list: size items each; a size below 1 puts all in one batch.
std::vector<CString> SplitIntoBatches(const CString& list, long size);

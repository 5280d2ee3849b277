// The ready-made views: the commands' files and courier pages, and the import of one file.
#include "mainwindow/ViewPresets.h"

#include "core/FileHelpers.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewFile.h"

namespace {
// Tabs of the courier defaults sheet.
constexpr int kYodelTab = 1, kUKMailTab = 3, kEvriTab = 4;
}  // namespace

// Each row has either a file or a courier tab. The size is fixed at 27: a row too many does not
// compile, while a row too few would leave a zeroed one at the end. Two commands open the same UK
// Mail tab.
const CViewPresetCommand kViewPresetCommands[27] = {
    {32971, "AfterShip.vnv", 0},
    {32936, "DHL.vnv", 0},
    {32966, "DPD.vnv", 0},
    {32937, "FedEx.vnv", 0},
    {32967, "Interlink.vnv", 0},
    {32938, "MetaPack.vnv", 0},
    {32939, nullptr, kEvriTab},
    {32940, "ParcelForce.vnv", 0},
    {32941, "Parcel2Go.vnv", 0},
    {32942, "RoyalMailClickAndDrop.vnv", 0},
    {32943, "RoyalMailDespatchManager.vnv", 0},
    {32944, nullptr, kUKMailTab},
    {32945, nullptr, kUKMailTab},
    {32946, "UPS.vnv", 0},
    {32947, nullptr, kYodelTab},
    {32951, "KashFlow.vnv", 0},
    {32993, "QuickBooksOnLine.vnv", 0},
    {32949, "QuickBooks2008-CustomerInvoices.vnv", 0},
    {32950, "QuickBooksSelfEmployed.vnv", 0},
    {32952, "Sage.vnv", 0},
    {32953, "SageOne.vnv", 0},
    {32954, "Tradebox.vnv", 0},
    {32955, "XeroAccounting.vnv", 0},
    {32957, "Default.vnv", 0},
    {32958, "OrderDetail.vnv", 0},
    {32959, "InvoiceAddress.vnv", 0},
    {32960, "DeliveryAddress.vnv", 0},
};

// The pointer leads into the constant table, so the caller does not free it; an ID that is not in
// the table gives null.
const CViewPresetCommand* FindViewPresetCommand(UINT id) {
    for (const CViewPresetCommand& c : kViewPresetCommands)
        if (c.id == id) return &c;
    return nullptr;
}

ViewPresetResult ImportViewPreset(COrderViews& views, const char* fileName, int& target,
                                  const std::function<int(const CString& question)>& ask, CString& message) {
    // Stays empty when the view is imported or the user declines, so there is text to show just
    // for a refusal.
    message.Empty();
    const CString path = GetProgramFilePath(fileName);
    // Tested here so that the message can name the missing file, which the general import message
    // does not.
    if (!WaitForFile(path, 1, 0)) {
        message.Format("The view file, %s, does no exist", fileName);
        return ViewPresetResult::Refused;
    }
    // Refused at the limit even when the file would replace a view.
    if (views.GetViewCount() + 1 >= kMaxViews) {
        // With 198 views the sum is 199 and the import goes on; with 199 it is 200 and stops here.
        message = ViewImportMessage(ViewImportResult::TooManyViews);
        return ViewPresetResult::Refused;
    }
    const ViewImportResult result = ImportViewFile(views, path, target, ask);
    if (result == ViewImportResult::Imported) return ViewPresetResult::Imported;
    // Kept apart from a refusal because the user made this choice and needs no message.
    if (result == ViewImportResult::Declined) return ViewPresetResult::Declined;
    message = ViewImportMessage(result);
    return ViewPresetResult::Refused;
}

// The dialog table of a document's print options page.
#include "printing/ui/ReportOptionsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ReportOptionsDialogs.inc"
}  // namespace

void RegisterReportOptionsResources() {
    RegisterResourceTables(kReportOptionsDialogs, std::size(kReportOptionsDialogs));
}

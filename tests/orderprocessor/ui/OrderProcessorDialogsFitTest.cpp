// Every dialog template of the order processor, opened offscreen as designed
// and grown, passes the layout check of fit.
#include "orderprocessor/ui/OrderProcessorResources.h"
#include "platform/ui/DialogTemplate.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"

TEST_F(UiTest, EveryOrderProcessorTemplateFitsAsDesignedAndGrown) {
    RegisterOrderProcessorResources();
    std::string list;
    for (UINT id : RegisteredDialogTemplateIds())
        for (const std::string& f : TemplateFitFaults(id, TVLO_TEST_OUTPUT_DIR)) list += f + "\n";
    EXPECT_TRUE(list.empty()) << list;
}

// Every dialog template of the automation program, opened offscreen as designed and grown, passes the layout
// check of fit.
#include "automation/ui/AutomationResources.h"
#include "platform/ui/DialogTemplate.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"

TEST_F(UiTest, EveryAutomationTemplateFitsAsDesignedAndGrown) {
    RegisterAutomationResources();
    std::string list;
    for (UINT id : {IDD_AUTOMATION, IDD_SCHEDULE_OPTIONS, IDD_ACTION_TO_RUN, IDD_TASK_TO_RUN, IDD_TASK_EXCEPTIONS,
                    IDD_TASK_EXCEPTION_DATE})
        for (const std::string& f : TemplateFitFaults(id, TVLO_TEST_OUTPUT_DIR)) list += f + "\n";
    EXPECT_TRUE(list.empty()) << list;
}

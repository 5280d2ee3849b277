// The main window's status filter at start and its migration from older settings.
#include "mainwindow/StatusChoice.h"

#include <algorithm>

#include "core/RegistryKey.h"
#include "core/SharedConstants.h"

int ReadStartStatusChoice(int itemCount) {
    CRegistryKey reg;
    int type = reg.ReadInt(REG_PRODUCT_TVLO, "", "RecordType", 4);
    // Older versions had fewer status items: their choices move up.
    if (reg.ReadInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade3", 0) == 0 && type == 4) type = 5;
    if (reg.ReadInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade4", 0) == 0 && type > 0) ++type;
    if (reg.ReadInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade5", 0) == 0) {
        const int templates = reg.ReadInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TEMPLATE_COUNT, 0);
        for (int i = 0; i < templates; ++i) {
            const CString name = TemplateValueName(TEMPLATE_REPORT_TYPE, i);
            if (reg.ReadInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, name, 0) == 3)
                reg.WriteInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, name, 4);
        }
    }
    return std::max(0, std::min(type, itemCount - 1));
}

// The combo box list of the stored import settings.
#include "core/ui/ImportSettingsCombo.h"

#include "core/RegistryKey.h"

// Reads ImportSettings0, ImportSettings1 and so on up to the first empty value, so a gap in the
// numbering ends the list, and adds the text between each value's last square brackets.
void FillImportSettingsCombo(CComboBox& combo) {
    CRegistryKey reg;
    for (int i = 0;; ++i) {
        CString valueName;
        valueName.Format("ImportSettings%d", i);
        const CString value = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", valueName, "");
        if (value.IsEmpty()) break;
        const int open = value.ReverseFind('['), close = value.ReverseFind(']');
        // Without both brackets in order and at least one character between them, the value is
        // skipped and the loop goes on.
        if (open >= 0 && close > open + 1) combo.AddString(value.Mid(open + 1, close - open - 1));
    }
}

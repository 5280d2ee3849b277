// The X-Cart options in select mode as the import's prefix chooser.
#include "connectors/shopfiles/ui/XCartPrefixChooserDlg.h"

#include "connectors/shopfiles/XCartPrefixChooser.h"
#include "connectors/shopfiles/ui/XCartOptionsDlg.h"

namespace {
CString ChooseInDialog(long importTypeId, const CString& fileName) {
    CXCartOptions dialog(true, importTypeId);
    if (dialog.DoModal() != IDOK) return CString();
    const CString prefix = dialog.GetOrderPrefix(fileName);
    return prefix;
}
}  // namespace

void InstallXCartPrefixChooser() { SetXCartPrefixChooser(ChooseInDialog); }

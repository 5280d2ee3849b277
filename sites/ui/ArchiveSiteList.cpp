// The site list of the archive dialogs.
#include "sites/ui/ArchiveSiteList.h"

#include "platform/Window.h"
#include "sites/ArchiveSites.h"
#include "sites/ui/SiteNameDlg.h"

// The archive dialogs fill their list box and make new sites through these two functions. A site
// made by AskForArchiveSite is returned in the chosen name, which the caller passes to
// FillArchiveSiteList to have it selected.
void FillArchiveSiteList(CListBox& list, const CString& location, const CString& currentSite,
                         const SiteServerOptions& server, const CString& chosen) {
    list.ResetContent();
    CStringArray names;
    ListArchiveSites(location, currentSite, server, names);
    // An index of -1 leaves an empty list without a selection.
    int selected = names.GetSize() > 0 ? 0 : -1;
    for (int i = 0; i < names.GetSize(); ++i) {
        list.AddString(names[i]);
        if (names[i] == chosen) selected = i;
    }
    list.SetCurSel(selected);
}

bool AskForArchiveSite(CWnd* parent, const CString& location, const SiteServerOptions& server, CString& chosen) {
    CNewSiteDlg dialog(parent);
    if (dialog.DoModal() != IDOK) return false;
    CString message;
    if (!CreateArchiveSite(location, server, dialog.m_strName, message)) {
        // Some failures come without a text, and an empty box would tell the user nothing.
        if (!message.IsEmpty()) AfxMessageBox(message);
        return false;
    }
    chosen = dialog.m_strName;
    return true;
}

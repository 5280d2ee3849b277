// The folders of local and shared sites.
#include "sites/SiteFolders.h"

#include "core/FileHelpers.h"
#include "database/SiteNames.h"
#include "platform/File.h"

namespace {
// Local sites are plain folders, and these functions list, create, rename and locate them by path
// alone. Creating and renaming first pass the name through CheckSiteName, then confirm on disk
// that the folder is there. GetWebsitesFolder gives the path that callers hand to both.
const char kSiteDatabase[] = "QW_Orders.mdb";

bool FolderExists(const CString& path) { return WaitForFile(path, 1, 0); }
}  // namespace

CString GetWebsitesFolder(const CString& location) {
    CString folder = location.IsEmpty() ? GetProgramFilePath("") : location;
    return folder + SeparatorToAppend(folder) + "websites";
}

bool ListSiteFolders(const CString& location, CStringArray& names) {
    return ListFolder(GetWebsitesFolder(location), names, true, false, false);
}

bool CreateLocalSite(const CString& websitesFolder, const CString& name, CString& message) {
    message.Empty();
    if (!CheckSiteName(name, message)) return false;
    CString folder = websitesFolder + "/" + name;
    // The outcome is judged by the folder's existence, so a folder that is already there passes
    // too. A folder left without its database can thus be completed by a second call with the same
    // name.
    CreateFolderPath(folder, false);
    if (!FolderExists(folder)) {
        message = "There was a problem creating a site with that name (#1)";
        return false;
    }
    CString database = folder + "/" + kSiteDatabase;
    // The FALSE given to CopyFile allows overwriting, so this test is what keeps the orders of an
    // existing site.
    if (PathFileExists(database)) {
        message = "This website already exists (#2)";
        return false;
    }
    if (!CopyFile(GetProgramFilePath("Master/QW_Orders.mdb"), database, FALSE)) {
        message = "There was a problem creating a site with that name (#3)";
        return false;
    }
    return true;
}

bool RenameLocalSite(const CString& websitesFolder, const CString& oldName, const CString& newName, CString& message) {
    message.Empty();
    if (!CheckSiteName(newName, message)) return false;
    CString from = websitesFolder + "/" + oldName, to = websitesFolder + "/" + newName;
    // A name that differs only in case names another folder here.
    if (FolderExists(to)) {
        message = "A site with that name already exists";
        return false;
    }
    // An empty old name would make the source the websites folder itself, so it is tested before
    // MoveFile runs.
    if (oldName.IsEmpty() || !MoveFile(from, to) || !FolderExists(to)) {
        message = "There was a problem renaming a site with that name (#1)";
        return false;
    }
    return true;
}

CString FindSharedSiteLocation(const CString& folder) {
    CString base = folder;
    // Each suffix brings its own leading backslash: "D:\Shared\" becomes "D:\Shared", and
    // "D:\Shared\TVLO\Main\websites" is tried first.
    base.TrimRight("\\/");
    for (const char* suffix : {"\\TVLO\\Main\\", "\\Main\\", "\\"})
        if (FolderExists(base + suffix + "websites")) return base + suffix;
    return CString();
}

// Import types of "QW_Types.ini" with their converter codes, the stored import
// settings, and files kept beside the site's data.
#include "core/ImportTypes.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "platform/Collections.h"
#include "platform/ProgramFolder.h"

namespace {
CStringArray g_arrImportTypes;
bool g_bImportTypesLoaded = false;
int g_nLastImportTypeIndex = -1;

void LoadImportTypes() {
    if (g_bImportTypesLoaded) return;
    g_bImportTypesLoaded = true;
    g_arrImportTypes.RemoveAll();
    CIniCache ini(TVLO_TYPES_FILE);
    for (long n = 1;; ++n) {
        CString key, name;
        key.Format("Type%ld", n);
        if (!ini.GetString("Import", key, name, "") || name.IsEmpty()) break;
        g_arrImportTypes.Add(name);
    }
}

// Type key number (TypeN) selected by a native order-file format, 0 for none.
int NativeFormatTypeKey(int nativeFormat) {
    static const int kKeys[][2] = {{0, 7},  {1, 19}, {2, 20}, {3, 21},  {4, 17},  {5, 18},  {6, 22},
                                   {7, 23}, {8, 24}, {9, 26}, {12, 25}, {14, 27}, {15, 28}, {16, 29}};
    for (const auto& row : kKeys)
        if (row[0] == nativeFormat) return row[1];
    return 0;
}
}  // namespace

void ClearImportTypes() {
    g_arrImportTypes.RemoveAll();
    g_bImportTypesLoaded = false;
    g_nLastImportTypeIndex = -1;
}

CString ReadImportTypes(int position, int siteNumber, int nativeFormat) {
    LoadImportTypes();
    if ((position == 0 || position == 6) && (siteNumber != -1 || nativeFormat != -1)) {
        if (nativeFormat == -1) {
            CRegistryKey reg;
            nativeFormat =
                reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", NumberedName("NANativeImportFormat", siteNumber, 0), 0);
        }
        if (int key = NativeFormatTypeKey(nativeFormat)) position = key - 1;
    }
    if (position < 0 || position >= g_arrImportTypes.GetSize()) return CString();
    return g_arrImportTypes[position];
}

int GetImportTypeCode(const CString& name) {
    // List positions in the order they are compared, and the code of each.
    static const int kRows[][2] = {{1, 0},   {2, 1},   {3, 2},   {4, 3},   {6, 4},   {5, 5},   {7, 6},
                                   {8, 7},   {10, 9},  {9, 8},   {12, 11}, {11, 10}, {13, 12}, {14, 15},
                                   {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}, {21, 22},
                                   {22, 23}, {23, 24}, {26, 27}, {27, 28}, {28, 29}, {24, 26}, {25, 25}};
    try {
        g_nErrorCode = 112601;
        LoadImportTypes();
        for (const auto& row : kRows)
            if (row[0] < g_arrImportTypes.GetSize() && g_arrImportTypes[row[0]] == name) return row[1];
    } catch (...) {
        ReportCurrentException();
    }
    return -1;
}

int GetImportTypeIndex(const CString& name) {
    LoadImportTypes();
    const int last = g_nLastImportTypeIndex;
    if (last >= 0 && last < g_arrImportTypes.GetSize() && g_arrImportTypes[last] == name) return last;
    g_nLastImportTypeIndex = -1;
    for (int i = 0; i < g_arrImportTypes.GetSize(); ++i)
        if (g_arrImportTypes[i] == name) {
            g_nLastImportTypeIndex = i;
            break;
        }
    return g_nLastImportTypeIndex;
}

int FindImportTypeIndex(const CString& name) { return GetImportTypeIndex(name); }

CString GetSiteOrProgramFilePath(const char* fileName) {
    return GetSiteFilePath("").IsEmpty() ? GetProgramFilePath(fileName) : GetSiteFilePath(fileName);
}

CString GetSiteFilePath(const char* fileName) {
    // The automation keeps its site files in its own folder, wherever the sites lie.
    CString location =
        GetProgramProfile() == ProgramProfile::Automation ? GetProgramFilePath("") : GetSiteDatabaseLocation(true);
    CString name(fileName ? fileName : "");
    if (name.IsEmpty()) return location;
    if (!location.IsEmpty() && location.Right(1) != "\\" && location.Right(1) != "/") location += "\\";
    CString path;
    path.Format("%s%s", location, name);
    return path;
}

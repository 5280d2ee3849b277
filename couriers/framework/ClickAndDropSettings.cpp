// The Click & Drop settings of the shared label code and the export's cache.
#include "couriers/framework/ClickAndDropSettings.h"

#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "platform/File.h"

namespace {
ClickAndDropExportCache g_exportCache;
const bool kStateResetRegistered = RegisterProgramStateReset(ClearClickAndDropExportCache);

int ReadAndKeep(CRegistryKey& reg, const char* name, int defaultValue) {
    int value = reg.ReadInt(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, name, defaultValue);
    reg.WriteInt(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, name, value);
    return value;
}
}  // namespace

ClickAndDropNoteSettings ReadClickAndDropNoteSettings() {
    ClickAndDropNoteSettings s;
    CRegistryKey reg;
    s.maxNoteWidth = ReadAndKeep(reg, "ClickAndDropNoMaxNoteWidth", s.maxNoteWidth);
    s.maxNoteLength = ReadAndKeep(reg, "ClickAndDropNoMaxNoteLen", s.maxNoteLength);
    s.noteSize = ReadAndKeep(reg, "ClickAndDropNoMaxNoteSize", s.noteSize);
    s.xStart = ReadAndKeep(reg, "ClickAndDropNoXStart", s.xStart);
    s.yStart = ReadAndKeep(reg, "ClickAndDropNoYStart", s.yStart);
    s.rotate = reg.ReadBool(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropRotate", true);
    return s;
}

CString GetClickAndDropWatchFolder() {
    CRegistryKey reg;
    CString folder = reg.ReadString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropUserID",
                                    GetUserDocumentsFolder() + "/Click & Drop Desktop/Watch");
    // A folder stored on Windows has backslashes.
    folder.Replace('\\', '/');
    if (folder.GetLength() > 1) folder.TrimRight('/');
    return folder;
}

CString ReadClickAndDropWorkstation() {
    CRegistryKey reg;
    return reg.ReadString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "CAndDWorkStation", "");
}

ClickAndDropExportCache& GetClickAndDropExportCache() { return g_exportCache; }

void ClearClickAndDropExportCache() {
    g_exportCache.fields.RemoveAll();
    g_exportCache.text.Empty();
}

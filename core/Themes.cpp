// The theme table: named style files read once from "QW_Themes.ini".
#include "core/Themes.h"

#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "platform/File.h"

namespace {
// Keeps the numbered themes in one vector that is filled from the ini file on first use and handed
// out as a plain pointer. StoreThemeRows changes that table and the file together, so later
// callers see the new rows without another read. A reset empties the vector, and the next
// GetThemeTable call reads the file again.
const char kThemesFile[] = "QW_Themes.ini";

std::vector<ThemeEntry> g_themes;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetThemeTable);

CString SectionName(int theme) {
    CString section;
    section.Format("Theme%ld", static_cast<long>(theme));
    return section;
}
}  // namespace

// Pointers that GetThemeTable gave earlier are invalid after this.
void ResetThemeTable() { g_themes.clear(); }

ThemeEntry* GetThemeTable() {
    if (g_themes.empty()) {
        // Index and theme number are the same, so theme 100 needs 101 entries.
        g_themes.assign(THEME_TABLE_SIZE, ThemeEntry());
        g_themes[THEME_NONE].Name = "None";
        CIniCache ini(kThemesFile);
        for (int n = 1; n <= THEME_LAST; ++n) {
            ThemeEntry& entry = g_themes[static_cast<size_t>(n)];
            const CString section = SectionName(n);
            ini.GetString(section, "Name", entry.Name);
            if (entry.Name.IsEmpty()) continue;
            ini.GetString(section, "StyleFile", entry.StyleFile);
            ini.GetString(section, "StyleFormat", entry.StyleFormat);
            ini.GetBool(section, "Enabled", entry.Enabled, false);
        }
    }
    return g_themes.data();
}

CString GetThemeStyleFile(int theme, CString& styleFormat) {
    // Emptied first, so a refused number leaves no format of an earlier call behind.
    styleFormat.Empty();
    if (theme < 1 || theme >= THEME_LAST) return CString();
    const ThemeEntry& entry = GetThemeTable()[theme];
    styleFormat = entry.StyleFormat;
    if (entry.Name.IsEmpty()) return CString();
    CString path = GetProgramFilePath("Themes/") + entry.StyleFile;
    return PathFileExists(path) ? path : CString();
}

void StoreThemeRows(const std::vector<ThemeEntry>& rows) {
    ThemeEntry* table = GetThemeTable();
    CIniCache ini(kThemesFile, true, true, true);  // written back once, when it ends
    const int stored = rows.size() > THEME_LAST ? THEME_LAST : static_cast<int>(rows.size());
    for (int k = 0; k < stored; ++k) {
        const ThemeEntry& row = rows[static_cast<size_t>(k)];
        // A nameless row is passed over: with row 2 empty, theme 3 keeps its old entry and
        // section.
        if (row.Name.IsEmpty()) continue;
        table[k + 1] = row;
        const CString section = SectionName(k + 1);
        ini.WriteString(section, "Name", row.Name);
        ini.WriteString(section, "StyleFile", row.StyleFile);
        ini.WriteString(section, "StyleFormat", row.StyleFormat);
        ini.WriteBool(section, "Enabled", row.Enabled);
    }
    // With 3 rows this clears themes 4 to 100; with 130 rows, stored is 100 and the loop does not
    // run.
    for (int n = stored + 1; n <= THEME_LAST; ++n) {
        ini.DeleteEntry(SectionName(n), "");
        table[n] = ThemeEntry();
    }
    if (static_cast<int>(rows.size()) > THEME_LAST) {
        CString line;
        line.Format("Only %d themes are kept: %d themes after theme %d were not saved", THEME_LAST,
                    static_cast<int>(rows.size()) - THEME_LAST, THEME_LAST);
        theLog.AppendLogLine(line, false, true);
    }
}

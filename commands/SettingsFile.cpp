// Saving and restoring the settings file.
#include "commands/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace {

// Packs the product's registry values, the INI files and the templates into one zip archive and
// puts them back. Saving writes the registry as text with a type marker before each value, adds it
// to a temporary archive after the other files and renames the result into place. Restoring starts
// with that dump, because the template values it brings back decide where later entries are
// written. Entry names link the two directions: they are matched against the dump name, the INI
// names and the stored template paths.
constexpr const char* kDumpName = "Reg_Settings.ini";
// Key paths start with a backslash, as CollectRegistryKeys builds them; the empty path is the
// product key itself.
constexpr const char* kTemplateSection = "\\Email Templates";
// Saving and restoring both run over the indexes 0 to 199, so a template value numbered 200 would
// be neither saved nor matched.
constexpr int kTemplateCount = 200;

// Accepts both separators. Without one, cut stays -1 and the whole path is returned; a path ending
// in a separator gives an empty name, which the restore refuses.
CString BaseName(const CString& path) {
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/') cut = i;
    return path.Mid(cut + 1);
}

// The folder part's last name ("Templates" of "C:\x\Templates\a.html").
CString ParentName(const CString& path) {
    // The larger index is the last separator of either style: in "Templates/a.html" it is 9, which
    // leaves "Templates".
    CString folder = path.Left(std::max(path.ReverseFind('/'), path.ReverseFind('\\')));
    return BaseName(folder);
}

CString Slashed(CString path) {
    path.Replace('\\', '/');
    return path;
}

CString TemplateValueName(int i) {
    CString name;
    name.Format("MessageFile%d", i);
    return name;
}

// Writes the whole text to a new owner-only file.
bool WritePrivateFile(const CString& path, const CString& text) {
    // O_EXCL refuses an existing file, so an old one goes first. Creating the file anew also makes
    // the 0600 mode apply, as open sets the mode only on creation.
    unlink(path);
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = text.GetString();
    size_t left = static_cast<size_t>(text.GetLength());
    // write may take only part of the text, so the loop goes on from where it stopped. An error
    // leaves left above zero, which makes the result false.
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n <= 0) break;
        p += n, left -= static_cast<size_t>(n);
    }
    // close stands first so that the descriptor is released even after a short write; its own
    // failure counts too.
    return close(fd) == 0 && left == 0;
}

CString RegistryRoot() { return "Software\\TarvelloOrders"; }

}  // namespace

const CStringArray& SettingsIniFiles() {
    static const CStringArray files = [] {
        CStringArray a;
        for (const char* n : {"QW_TarvelloOrderUsrFields.ini", "QW_TarvelloDialogText.ini", "QW_CourierFilterFields.ini",
                              "QW_CourierRules.ini", "QW_CourierUsrFields.ini", "QW_TarvelloFieldListDef.ini",
                              "QW_TarvelloOrderProductUsrFields.ini", "QW_TarvelloAMZ.ini", "QW_Countries.ini",
                              "QW_OrderStatus.ini"})
            a.Add(n);
        return a;
    }();
    return files;
}

// A key is added before its children, and the recursion passes the full path down: "" leads to
// "\Email Templates" and then to any keys below that.
void CollectRegistryKeys(CStringArray& keys, const CString& keyPath, int code) {
    keys.Add(keyPath);
    CStringArray names;
    CRegistryKey().EnumSubKeys(code, names, keyPath);
    for (int i = 0; i < names.GetSize(); ++i) CollectRegistryKeys(keys, keyPath + "\\" + names[i], code);
}

bool DumpRegistryToIni(const CStringArray& keys, int code, const CString& iniPath) {
    CRegistryKey reg;
    // The product sub-key starts each section name; RestoreSection accepts only sections that
    // begin with it.
    const CString product = reg.GetProductSubKey(code);
    CString text;
    for (int k = 0; k < keys.GetSize(); ++k) {
        const CString path = reg.BuildKeyPath(code, keys[k]);
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            theLog.AppendLogLine("Failed to open source registry " + path, false, true);
            continue;
        }
        CStringArray names;
        reg.EnumValues(code, names, keys[k], -1, true);
        // The section is added even when the key has no values. A key that cannot be opened gets
        // none, and the dump goes on.
        CString section = "[" + product + keys[k] + "]\r\n";
        for (int v = 0; v < names.GetSize(); ++v) {
            // Each value is read whole, whatever its size.
            DWORD type = 0, size = 0;
            // The first query asks only for the size, the second fetches the data. The spare byte
            // keeps the buffer from being empty for a zero-length value.
            if (RegQueryValueEx(key, names[v], nullptr, &type, nullptr, &size) != ERROR_SUCCESS) continue;
            std::vector<BYTE> data(size + 1, 0);
            if (RegQueryValueEx(key, names[v], nullptr, &type, data.data(), &size) != ERROR_SUCCESS) continue;
            CString entry;
            if (type == REG_SZ) {
                // A stored string usually counts its terminator, so one trailing zero is dropped:
                // "abc" with size 4 gives "$abc", and so does size 3 without a terminator.
                entry = "$" + CString(reinterpret_cast<const char*>(data.data()),
                                      static_cast<int>(size && data[size - 1] == 0 ? size - 1 : size));
            } else if (type == REG_DWORD && size == 4) {
                // The number is written as signed: 4294967295 becomes "#-1", which RestoreSection
                // turns back into the same 32 bits.
                int32_t n = 0;
                memcpy(&n, data.data(), 4);
                entry.Format("#%ld", static_cast<long>(n));
            } else if (type == REG_BINARY) {
                entry = "!";
                for (DWORD i = 0; i < size; ++i) entry.AppendFormat("%02x", data[i]);
            } else {
                CString line;
                line.Format("Invalid registry value type %ld", static_cast<long>(type));
                theLog.AppendLogLine(line, false, true);
                continue;
            }
            section += names[v] + "=" + entry + "\r\n";
        }
        RegCloseKey(key);
        text += section;
    }
    return WritePrivateFile(iniPath, text);
}

// The code is 0 on success, -3 when the temporary archive or the dump cannot be written, -6 when
// the rename fails, -1 after an exception, else what ZipFile returned for the dump. A template or
// INI file that cannot be added does not fail the save; it is only listed in notAdded.
SettingsSaveResult SaveAllSettings(const CString& fileName) {
    // A stored name may use "\\" between folders: every step below uses the same path.
    const CString file = Slashed(fileName);
    SettingsSaveResult result;
    const CTime started = CTime::GetCurrentTime();
    CreateFolderPath(file, true);
    // The temporary name lies in the same folder, so the rename stays within one file system and
    // replaces the old archive in one step.
    const CString temp = file + ".~saving";
    const CString dump = GetProgramFilePath(kDumpName);
    try {
        CStringArray keys;
        CollectRegistryKeys(keys, "", REG_PRODUCT_TVLO);

        CStringArray files;
        CRegistryKey reg;
        for (int i = 0; i < kTemplateCount; ++i) {
            const CString path = reg.ReadString(REG_PRODUCT_TVLO, kTemplateSection, TemplateValueName(i), "");
            if (!path.IsEmpty()) files.Add(path);
        }
        for (int i = 0; i < SettingsIniFiles().GetSize(); ++i) files.Add(GetProgramFilePath(SettingsIniFiles()[i]));
        CStringArray templates;
        ListFolder(GetProgramFilePath("Templates"), templates, false, true, false);
        files.Append(templates);

        // The archive is owner-only: the registry holds scrambled passwords.
        if (!WritePrivateFile(temp, "")) {
            result.code = -3;
        } else {
            for (int i = 0; i < files.GetSize(); ++i) {
                CString path = Slashed(files[i]);
                struct stat st {};
                // Missing files and folders are passed over without a report; only a regular file
                // that ZipFile refuses is listed.
                if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
                if (ZipFile(path, temp, false, false, nullptr, true, true, nullptr) != 0) result.notAdded.Add(path);
            }
            if (!DumpRegistryToIni(keys, REG_PRODUCT_TVLO, dump)) {
                result.code = -3;
            } else {
                CString source = dump;
                result.code = ZipFile(source, temp, false, false, nullptr, true, true, nullptr);
            }
            if (result.code == 0 && rename(temp, file) != 0) result.code = -6;
        }
    } catch (...) {
        ReportCurrentException();
        // A failure code set before the exception is kept.
        if (result.code == 0) result.code = -1;
    }
    // The dump holds the registry values as plain text, so it is removed after success and failure
    // alike.
    unlink(dump);
    if (result.code != 0) {
        unlink(temp);
        result.message.Format("Can't save registry settings (%d)", result.code);
    } else {
        chmod(file, 0600);
        result.message.Format("All settings have been saved to %s", file.GetString());
        // Written after the dump was made, so the archive itself carries the date of the previous
        // save. The time is the one taken before the settings were read.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "LastSetupBackupDate", FormatStoredTime(started));
    }
    if (!result.notAdded.IsEmpty()) {
        result.message += "\nThese files could not be added:";
        for (int i = 0; i < result.notAdded.GetSize(); ++i) result.message += "\n" + result.notAdded[i];
    }
    return result;
}

namespace {

// Writes one dump section's entries below the product key.
void RestoreSection(const CString& dumpPath, const CString& section, const CString& product) {
    CString below = section;
    if (below.Left(1) != "\\") below = "\\" + below;
    CString head = below.Left(product.GetLength());
    const CString rest = below.Mid(product.GetLength());
    // The product name must be followed by the end or a backslash. With product "\Shop",
    // "\Shop\Mail" passes, while "\Shop2" leaves "2" as the rest and is refused.
    if (head.CompareNoCase(product) != 0 || (!rest.IsEmpty() && rest[0] != '\\') || HasParentFolderPart(below)) {
        theLog.AppendLogLine("Settings section not restored: " + section, false, true);
        return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, RegistryRoot() + below, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    CStringArray lines;
    ReadProfileSection(dumpPath, section, lines);
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString name, text;
        CIniCache::SplitEntry(lines[i], name, text);
        // An entry without text has no marker to tell its type. An empty string value was saved as
        // "$" and therefore still passes.
        if (name.IsEmpty() || text.IsEmpty()) continue;
        const char marker = text[0];
        const CString data = text.Mid(1);
        if (marker == '!') {
            std::vector<BYTE> bytes;
            // Two hex digits make one byte: "0aff" gives 0A and FF. A single digit left at the end
            // is ignored.
            for (int p = 0; p + 1 < data.GetLength(); p += 2)
                bytes.push_back(static_cast<BYTE>(strtoul(data.Mid(p, 2), nullptr, 16)));
            RegSetValueEx(key, name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
        } else if (marker == '#') {
            const uint32_t n = static_cast<uint32_t>(strtol(data, nullptr, 10));
            RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4);
        } else if (marker == '$') {
            // The length includes the terminator, which the dump had cut off.
            RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.GetString()),
                          static_cast<DWORD>(data.GetLength() + 1));
        }
    }
    RegCloseKey(key);
}

}  // namespace

// The code tells only whether the archive could be listed: it stays 0 when entries are skipped or
// no registry dump is found, so callers need registryFound and skipped as well.
SettingsRestoreResult RestoreAllSettings(const CString& file) {
    SettingsRestoreResult result;
    CStringArray entries;
    if (!ListZipEntries(file, entries)) {
        result.code = -2;
        result.message.Format("We were unable to restore the settings file, please check that the file exists (%s) %ld",
                              file.GetString(), -2L);
        return result;
    }
    CRegistryKey reg;
    const CString product = reg.GetProductSubKey(REG_PRODUCT_TVLO);
    const CString programFolder = Slashed(GetProgramFilePath(""));
    auto skip = [&](const CString& entry, const char* why) {
        result.skipped.Add(entry);
        theLog.AppendLogLine("Settings file entry not restored (" + CString(why) + "): " + entry, false, true);
    };

    // The registry first: it names the e-mail templates.
    char privateFolder[] = "/tmp/tarvello-settings-XXXXXX";
    // mkdtemp fills in the name and makes a folder only its owner can enter, which keeps the
    // unpacked dump private. If it fails, the registry step is left out and the files are still
    // handled.
    const bool haveFolder = mkdtemp(privateFolder) != nullptr;
    for (int i = 0; i < entries.GetSize() && haveFolder; ++i) {
        const CString& entry = entries[i];
        // Only the first matching entry is used; the loop ends after it even if unpacking failed.
        if (BaseName(entry).CompareNoCase(kDumpName) != 0 || HasParentFolderPart(entry)) continue;
        const CString dump = CString(privateFolder) + "/" + kDumpName;
        if (UnzipEntryTo(file, entry, dump) == 0) {
            result.registryFound = true;
            CStringArray sections;
            ReadProfileSectionNames(dump, sections);
            CRegistryWriteBatch batch;
            for (int s = 0; s < sections.GetSize(); ++s) RestoreSection(dump, sections[s], product);
            batch.Commit();
        }
        unlink(dump);
        break;
    }
    // rmdir removes only an empty folder, so the dump has to be unlinked before this.
    if (haveFolder) rmdir(privateFolder);

    // E-mail templates: entry name (as the saver names it) to value index.
    std::vector<std::pair<CString, int>> templates;
    for (int i = 0; i < kTemplateCount; ++i) {
        // Reads the values just restored. The leading slash is cut to match entry names:
        // "/srv/mail/a.html" is looked up as "srv/mail/a.html".
        CString path = Slashed(reg.ReadString(REG_PRODUCT_TVLO, kTemplateSection, TemplateValueName(i), ""));
        path.TrimLeft("/");
        if (!path.IsEmpty()) templates.push_back({path, i});
    }
    const CString templatesFolder = programFolder + "Templates/";
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CString& entry = entries[i];
        const CString base = BaseName(entry);
        if (base.CompareNoCase(kDumpName) == 0 && !HasParentFolderPart(entry)) continue;
        // Refused before any matching, because the program folder test further down compares only
        // the start of a path and would accept one that climbs out again.
        if (HasParentFolderPart(entry)) {
            skip(entry, "parent folder");
            continue;
        }
        if (entry.Left(1) == "/" || entry.Left(1) == "\\") {
            skip(entry, "absolute path");
            continue;
        }
        if (base.IsEmpty() || base == "." ) {
            skip(entry, "no file name");
            continue;
        }
        CString target;
        for (int n = 0; n < SettingsIniFiles().GetSize() && target.IsEmpty(); ++n)
            if (base.CompareNoCase(SettingsIniFiles()[n]) == 0) target = programFolder + SettingsIniFiles()[n];
        // An INI match takes precedence, and the first template value with this path decides the
        // target.
        for (const auto& [path, index] : templates) {
            if (!target.IsEmpty() || path != Slashed(entry)) continue;
            const CString stored = "/" + path;
            if (stored.Left(programFolder.GetLength()) == programFolder) {
                target = stored;
            } else {
                // A path outside this program folder moves into its Templates: with "/app/" as
                // program folder, "/old/mail/a.html" becomes "/app/Templates/a.html". The registry
                // value is rewritten so that it names the new place.
                target = templatesFolder + base;
                reg.WriteString(REG_PRODUCT_TVLO, kTemplateSection, TemplateValueName(index), target);
            }
        }
        // Catches template files that no registry value names; only the last folder of the entry
        // counts.
        if (target.IsEmpty() && ParentName(entry).CompareNoCase("Templates") == 0) target = templatesFolder + base;
        if (target.IsEmpty()) {
            skip(entry, "not a settings file");
            continue;
        }
        CreateFolderPath(target, true);
        if (UnzipEntryTo(file, entry, target) == 0)
            result.restored.Add(target);
        else
            skip(entry, "could not be written");
    }
    result.message = result.registryFound ? "Importing of settings complete"
                                          : "No registry information found\nNothing was imported";
    return result;
}

// The program folder: the writable folder of settings files, templates, logs,
// temporary files and site databases.
#include "platform/ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "platform/File.h"

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
CString g_folder;

CString WithSlash(CString s) {
    if (!s.IsEmpty() && s.Right(1) != "/") s += "/";
    return s;
}

const char* kSeedList = ".seeded";

// Copies beside the target and links it into place: a program starting at the
// same time sees the whole file or none, and a file already there stays.
bool SeedFile(const fs::path& from, const fs::path& dest) {
    std::error_code ec;
    fs::path part = dest;
    part += ".seed-" + std::to_string(getpid());
    if (!fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec)) return false;
    fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, ec);
    const bool linked = ::link(part.c_str(), dest.c_str()) == 0 || errno == EEXIST;
    fs::remove(part, ec);
    return linked;
}

}  // namespace

CString GetExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return CString("./");
    return WithSlash(CString(exe.parent_path().string()));
}

CString GetSiblingProgramPath(const char* programName) {
    CString name(programName);
    if (name.Right(4).CompareNoCase(".exe") == 0) name = name.Left(name.GetLength() - 4);
    // Tests put stand-in programs in a folder of their own.
    const char* stand_ins = std::getenv("TVLO_SIBLING_PROGRAMS");
    if (stand_ins && *stand_ins) return WithSlash(CString(stand_ins)) + name;
    return GetExecutableFolder() + name;
}

CString GetResourceFolder() {
    const char* env = std::getenv("TVLO_RESOURCES");
    if (env && *env) return WithSlash(CString(env));
    CString exe = GetExecutableFolder();
    for (const char* rel : {"../share/tarvello/", "../resources/seed/", "../../resources/seed/"}) {
        CString candidate = exe + rel;
        if (PathIsDirectory(candidate)) {
            std::error_code ec;
            fs::path canon = fs::canonical(candidate.GetString(), ec);
            return WithSlash(CString(ec ? std::string(candidate.GetString()) : canon.string()));
        }
    }
#ifdef TVLO_SOURCE_RESOURCES
    if (PathIsDirectory(TVLO_SOURCE_RESOURCES)) return WithSlash(CString(TVLO_SOURCE_RESOURCES));
#endif
    return CString();
}

void SeedProgramFolder(const char* folder) {
    CString source = GetResourceFolder();
    if (source.IsEmpty()) return;
    fs::path target(folder);
    std::set<std::string> done;
    CString listPath = WithSlash(CString(folder)) + kSeedList;
    {
        CStdioFile list;
        if (list.Open(listPath, CFile::modeRead)) {
            CString line;
            while (list.ReadString(line))
                if (!line.IsEmpty()) done.insert(line.str());
        }
    }
    // A file is seeded once: one the user deleted later stays deleted.
    std::string added;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(source.GetString(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().filename().string().front() == '.') continue;
        std::string rel = fs::relative(it->path(), source.GetString()).generic_string();
        if (done.count(rel)) continue;
        fs::path dest = target / rel;
        fs::create_directories(dest.parent_path(), ec);
        if (!fs::exists(dest, ec) && !SeedFile(it->path(), dest)) continue;  // tried again next start
        added += rel + "\n";
    }
    if (!added.empty()) {
        CStdioFile list;
        if (list.Open(listPath, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::typeBinary)) {
            list.SeekToEnd();
            list.WriteString(added.c_str());
            list.Close();
        }
    }
}

CString GetProgramFolderPath() {
    const char* env = std::getenv("TVLO_HOME");
    if (env && *env) return WithSlash(CString(env));
    const char* home = std::getenv("HOME");
    return WithSlash(CString(home && *home ? home : "/tmp")) + ".local/share/tarvello/";
}

CString GetProgramFolder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    const CString folder = GetProgramFolderPath();
    if (folder != g_folder) {
        // The folder holds settings with secrets: a new one is its owner's only.
        std::error_code ec;
        const bool existed = fs::exists(folder.GetString(), ec);
        fs::create_directories(folder.GetString(), ec);
        if (!existed) {
            ::chmod(folder, 0700);
        } else if (!std::getenv("TVLO_HOME") || !*std::getenv("TVLO_HOME")) {
            // The default folder of an older start made it 0755: it is its owner's only too.
            struct stat st;
            if (::stat(folder, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077))
                ::chmod(folder, st.st_mode & 0700);
        }
        SeedProgramFolder(folder);
        g_folder = folder;
    }
    return g_folder;
}

void ResetProgramFolderCache() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder.Empty();
}

namespace {
// A lock folder is used only when it is ours and nobody else may write in it.
bool IsPrivateFolder(const CString& path) {
    struct stat st;
    return ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 022) == 0;
}
}  // namespace

CString GetRuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    CString base;
    if (xdg && *xdg && PathIsDirectory(xdg)) {
        base = WithSlash(CString(xdg)) + "tarvello/";
    } else {
        base.Format("/tmp/tarvello-%u/", static_cast<unsigned>(getuid()));
    }
    ::mkdir(base, 0700);
    if (IsPrivateFolder(base)) return base;
    // Somebody else made that folder: keep the locks in the program folder instead.
    CString own = GetProgramFolder() + ".locks/";
    ::mkdir(own, 0700);
    return own;
}

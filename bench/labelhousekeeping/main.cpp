// Old-label clean-up: RemoveOldLabelFiles over 20,000 label files in the
// archive and the three Click & Drop folders, half of them old, against plain
// readdir, statx and unlink of the same files in the same run. Both sides
// must leave the same files before a ratio is printed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/support/RunSpread.h"
#include "core/FileHelpers.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/LabelHousekeeping.h"
#include "platform/ProgramFolder.h"

namespace {

// Must stay even: MakeFiles puts exactly kFiles / 2 files in the archive, and main expects exactly
// the other half to survive.
constexpr int kFiles = 20000;
constexpr int kRuns = 5;
// The archive keeps 31 days, the Click & Drop folders 365: 100 days on, every
// archive file is old and every Click & Drop file stays.
constexpr time_t kLater = 100 * 86400;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "labelhousekeeping: %s\n", what);
    std::exit(1);
}

struct Folder {
    std::string path;
    long days;
};

// The order matters to MakeFiles: index 0 is the archive and 1 to 3 are the others. The "watch"
// and "PC1" parts repeat the two registry values main writes, so a change there has to be made
// here too.
std::vector<Folder> Folders(const std::string& home) {
    const std::string watch = home + "watch/PC1/";
    return {{home + "CRIMG", 31}, {watch + "Processed", 365}, {watch + "Labels", 365}, {watch + "Done", 365}};
}

// Half the files in the archive, the other half spread over the three others.
void MakeFiles(const std::vector<Folder>& folders) {
    for (const Folder& f : folders) std::filesystem::create_directories(f.path);
    for (int i = 0; i < kFiles; ++i) {
        // Files 0 to 9,999 go to the archive. After that 10000 % 3 is 1, so file 10000 goes to
        // folders[2], 10001 to folders[3] and 10002 to folders[1].
        const Folder& f = i < kFiles / 2 ? folders[0] : folders[1 + i % 3];
        const std::string path = f.path + "/label " + std::to_string(i) + ".png";
        // Files that outlived the raw removal are still there when the second set is made; O_TRUNC
        // rewrites those in place, while the missing archive files are created anew.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, "png", 3) != 3) Fail("cannot write a label file");
        ::close(fd);
    }
}

// Full paths in a sorted set make the comparison independent of directory order and keep equal
// names in different folders apart.
std::set<std::string> Remaining(const std::vector<Folder>& folders) {
    std::set<std::string> names;
    for (const Folder& f : folders)
        for (const auto& e : std::filesystem::directory_iterator(f.path)) names.insert(e.path().string());
    return names;
}

void RawRemove(const std::vector<Folder>& folders, time_t now) {
    for (const Folder& f : folders) {
        DIR* dir = ::opendir(f.path.c_str());
        if (!dir) continue;
        while (dirent* e = ::readdir(dir)) {
            if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
            const std::string path = f.path + "/" + e->d_name;
            struct statx st;
            // With AT_SYMLINK_NOFOLLOW a symbolic link is described as itself, so the regular-file
            // test below drops it instead of ageing its target.
            if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MTIME | STATX_BTIME, &st) != 0)
                continue;
            if (!S_ISREG(st.stx_mode)) continue;
            // Not every filesystem reports a creation time; the returned mask tells, and the
            // modification time stands in when it is absent.
            const time_t born = (st.stx_mask & STATX_BTIME) ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec;
            // Whole days, strictly more than the limit. A file made a few seconds after main took
            // its time is 99 full days old, not 100: over 31, so removed from the archive, but
            // under 365, so kept elsewhere.
            if ((now - born) / 86400 > f.days) ::unlink(path.c_str());
        }
        ::closedir(dir);
    }
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Each run makes the files, times one side, notes what is left, then does the same for the other
// side. Only the removals are timed.
int main() {
    const std::string home =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-lh-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(home);
    // Comes before the registry and program path calls below, so that they work under the
    // temporary folder.
    setenv("TVLO_HOME", home.c_str(), 1);
    SetProductGeneration(30, true);
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUserID", (home + "watch").c_str());
    reg.WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "CAndDWorkStation", "PC1");
    // Stops before anything is deleted if the archive path does not resolve inside the temporary
    // folder.
    if (std::string(GetProgramFilePath("CRIMG").GetString()) != home + "CRIMG") Fail("unexpected archive folder");
    const std::vector<Folder> folders = Folders(home);
    const time_t now = std::time(nullptr) + kLater;
    // Captured by value, so the clock stands still at the very time RawRemove is given, and a day
    // boundary passing mid-run cannot part the two sides.
    SetCourierClock([now] { return now; });

    std::vector<double> raw, ours;
    for (int run = 0; run < kRuns; ++run) {
        MakeFiles(folders);
        auto start = std::chrono::steady_clock::now();
        RawRemove(folders, now);
        raw.push_back(Since(start));
        const std::set<std::string> rawLeft = Remaining(folders);

        MakeFiles(folders);
        start = std::chrono::steady_clock::now();
        RemoveOldLabelFiles();
        ours.push_back(Since(start));
        const std::set<std::string> ourLeft = Remaining(folders);
        if (ourLeft != rawLeft) Fail("the two sides left different files");
        // Equal sets alone would also pass if neither side removed anything; the count rules that
        // out.
        if (static_cast<int>(ourLeft.size()) != kFiles / 2) Fail("not half of the files stayed");
        for (const Folder& f : folders) std::filesystem::remove_all(f.path);
    }
    const Spread o = SpreadOf(ours), b = SpreadOf(raw);
    std::printf("%d label files, %d old, %d runs\n", kFiles, kFiles / 2, kRuns);
    std::printf("  %-34s %.4f s (min %.4f, max %.4f)\n", "readdir, statx and unlink", b.median, b.min, b.max);
    std::printf("  %-34s %.4f s (min %.4f, max %.4f)\n", "RemoveOldLabelFiles", o.median, o.min, o.max);
    // Medians are compared, so one slow run does not decide the result. A missed goal is only
    // printed; the exit code stays 0.
    std::printf("  %-34s %.2f%s\n", "ratio", o.median / b.median,
                o.median / b.median <= 1.5 ? " (goal 1.5 or less: met)" : " (goal 1.5 or less: missed)");
    std::filesystem::remove_all(home);
    return 0;
}

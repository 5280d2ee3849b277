// Access (Jet and ACE) database files: header and page checks.
#include "platform/odbc/JetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace {

const size_t kHeaderOffset = 4;
const size_t kVersionOffset = 0x14;
// Jet 4 and ACE table definitions: the row pointers of the used-pages and
// free-pages maps.
const size_t kUsedPagesMap = 0x37;
const size_t kFreePagesMap = 0x3B;
const unsigned char kDataPage = 1;
const unsigned char kTablePage = 2;

uint32_t Read32(const std::string& d, size_t at) {
    uint32_t v = 0;
    if (at + 4 <= d.size()) std::memcpy(&v, d.data() + at, 4);
    return v;
}
uint16_t Read16(const std::string& d, size_t at) {
    uint16_t v = 0;
    if (at + 2 <= d.size()) std::memcpy(&v, d.data() + at, 2);
    return v;
}

class CPages {
public:
    CPages(const std::string& data, size_t pageSize) : d(data), size(pageSize), count(data.size() / pageSize) {}
    unsigned char Type(size_t page) const { return static_cast<unsigned char>(d[page * size]); }
    // One row of a data page as [begin, end) offsets into the file; false when there is none.
    bool Row(size_t page, size_t row, size_t& begin, size_t& end) const {
        if (page >= count || Type(page) != kDataPage) return false;
        const size_t base = page * size;
        const size_t rows = Read16(d, base + 12);
        if (row >= rows || 14 + 2 * row + 2 > size) return false;
        const size_t off = Read16(d, base + 14 + 2 * row) & 0x1FFF;
        const size_t last = row == 0 ? size : Read16(d, base + 14 + 2 * row - 2) & 0x1FFF;
        if (off >= last || last > size) return false;
        begin = base + off;
        end = base + last;
        return true;
    }
    // The first page past the file that a page map marks as used, or 0.
    size_t MapBeyondEnd(uint32_t pointer, CString& what) const {
        const size_t page = pointer >> 8, row = pointer & 0xFF;
        size_t b = 0, e = 0;
        if (!Row(page, row, b, e)) {
            what = "a page map that is not there";
            return page ? page : 1;
        }
        if (d[b] == 0) {  // the map in the row: a start page and its bits
            if (e - b < 5) return 0;
            const size_t start = Read32(d, b + 1);
            if (size_t p = FirstSetBeyond(b + 5, e, start)) return what = "a page past the end", p;
        } else if (d[b] == 1) {  // a list of map pages, each of whole bits
            const size_t perPage = (size - 4) * 8;
            for (size_t j = 0; b + 1 + 4 * j + 4 <= e; ++j) {
                const size_t mapPage = Read32(d, b + 1 + 4 * j);
                if (mapPage == 0) continue;
                if (mapPage >= count) return what = "a page map past the end", mapPage;
                const size_t at = mapPage * size + 4;
                if (size_t p = FirstSetBeyond(at, at + size - 4, j * perPage)) return what = "a page past the end", p;
            }
        }
        return 0;
    }
    const std::string& d;
    const size_t size;
    const size_t count;

private:
    size_t FirstSetBeyond(size_t begin, size_t end, size_t firstPage) const {
        for (size_t i = begin; i < end; ++i) {
            const unsigned char bits = static_cast<unsigned char>(d[i]);
            if (!bits) continue;
            for (int k = 0; k < 8; ++k)
                if ((bits >> k & 1) && firstPage + (i - begin) * 8 + k >= count) return firstPage + (i - begin) * 8 + k;
        }
        return 0;
    }
};

}  // namespace

namespace {

// SQLite's locks on a site file are POSIX locks of the whole process, and
// closing any handle of that file drops them all. So the header is read
// through one handle per file that stays open; only a handle of a file that
// is gone (deleted or replaced) is closed, as no connection can hold it.
int HeaderHandle(const CString& file) {
    static std::mutex mutex;
    static std::map<std::pair<dev_t, ino_t>, int> handles;
    struct stat named;
    if (::stat(file, &named) != 0 || !S_ISREG(named.st_mode)) return -1;
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = handles.begin(); it != handles.end();) {
        struct stat held;
        if (::fstat(it->second, &held) != 0 || held.st_nlink == 0) {
            ::close(it->second);
            it = handles.erase(it);
        } else {
            ++it;
        }
    }
    const auto key = std::make_pair(named.st_dev, named.st_ino);
    auto found = handles.find(key);
    if (found != handles.end()) return found->second;
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        // Replaced between the two looks: this handle is of a file nobody else holds.
        ::close(fd);
        return -1;
    }
    handles[key] = fd;
    return fd;
}

}  // namespace

bool IsJetDatabaseFile(const char* path) {
    CString file = path ? path : "";
    file.Replace('\\', '/');
    const int fd = HeaderHandle(file);
    if (fd < 0) return false;
    char head[kHeaderOffset + 15] = {0};
    if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return false;
    return std::memcmp(head + kHeaderOffset, "Standard Jet DB", 15) == 0 ||
           std::memcmp(head + kHeaderOffset, "Standard ACE DB", 15) == 0;
}

bool CheckJetFilePages(const char* path, const std::vector<long>& tablePages, CString& reason) {
    CString file = path ? path : "";
    file.Replace('\\', '/');
    std::ifstream in(file.GetString(), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() <= kVersionOffset) return reason = "the file is too short", false;
    // Jet 3 has pages of 2 KB; Jet 4 and ACE of 4 KB.
    const bool jet3 = data[kVersionOffset] == 0;
    const size_t pageSize = jet3 ? 2048 : 4096;
    if (data.size() % pageSize != 0 || data.size() < 3 * pageSize)
        return reason = "the file does not end on a whole page", false;
    CPages pages(data, pageSize);
    std::set<size_t> tables(tablePages.begin(), tablePages.end());
    tables.insert(2);  // the catalog's own table
    for (size_t i = 0; i < pages.count; ++i) {
        if (pages.Type(i) != kDataPage || data.compare(i * pageSize + 4, 4, "LVAL") == 0) continue;
        const size_t owner = Read32(data, i * pageSize + 4);
        if (owner == 0 || owner == i) continue;
        if (owner >= pages.count || pages.Type(owner) != kTablePage)
            return reason.Format("page %zu belongs to a table that is not in the file", i), false;
        tables.insert(owner);
    }
    if (jet3) return true;  // the map positions below are those of Jet 4 and ACE
    for (size_t t : tables) {
        if (t >= pages.count || pages.Type(t) != kTablePage)
            return reason.Format("the table at page %zu is not in the file", t), false;
        for (size_t at : {kUsedPagesMap, kFreePagesMap}) {
            CString what;
            if (size_t beyond = pages.MapBeyondEnd(Read32(data, t * pageSize + at), what))
                return reason.Format("the table at page %zu names %s (page %zu)", t, what.GetString(), beyond), false;
        }
    }
    return true;
}

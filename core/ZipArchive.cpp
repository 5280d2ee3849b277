// Zip, unzip and gunzip, protected import files and the support log archive.
#include "core/ZipArchive.h"

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/LockedFile.h"

namespace {

// Packs single files into zip archives and unpacks zip and gzip files, with results given as 0 or
// an error number, or as an empty path for gzip. Unpacked data goes in blocks to a temporary file
// that is committed only after the size limits and checksums have been passed, so a failed run
// leaves no half-written output. Encrypted entries use the library only as a container: CZipCrypto
// and zlib do the work on the raw bytes. The import unpacker and the support log archive at the
// end are built on ZipFile, UnzipFile and ListZipEntries.
const int kBlock = 16 * 1024;

// The reader does not take entries of 2 GB or more (their reads fail part way).
const unsigned long long kMaxEntryBytes = 0x7FFFFFFFull;

// The total counts over all entries of one archive; the ratio is unpacked to packed size, and
// reaching it is already too much.
struct CUnpackLimits {
    unsigned long long totalBytes;
    unsigned long long ratio;
};

// What one unzip may produce: far more than any order, backup or support
// archive needs, far less than a zip bomb.
CUnpackLimits ReadUnpackLimits() {
    CRegistryKey key;
    int megabytes = key.ReadInt(REG_PRODUCT_TVLO, "\\Zip", "MaxUnpackMB", 4096);
    int ratio = key.ReadInt(REG_PRODUCT_TVLO, "\\Zip", "MaxUnpackRatio", 500);
    // Zero or a negative setting falls back to the default: it does not switch the limit off, and
    // it cannot turn into a huge unsigned number below.
    if (megabytes <= 0) megabytes = 4096;
    if (ratio <= 0) ratio = 500;
    // Widened before multiplying, since 4096 * 1024 * 1024 = 4294967296 does not fit an int.
    return {static_cast<unsigned long long>(megabytes) * 1024 * 1024, static_cast<unsigned long long>(ratio)};
}

// Takes both separators, as archives use either. Without one, cut stays -1 and the whole name
// comes back; "a/b/" gives an empty name, by which UnzipFile passes over folder entries.
CString NameAfterLastSeparator(const CString& path) {
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/') cut = i;
    return path.Mid(cut + 1);
}

}  // namespace

// An entry name that would leave the target folder: absolute, a drive, or a
// ".." part (with either separator).
bool IsUnsafeEntryName(const CString& name) {
    // An empty name leads nowhere; UnzipFile skips it later for having no file name.
    if (name.IsEmpty()) return false;
    if (name[0] == '/' || name[0] == '\\' || (name.GetLength() > 1 && name[1] == ':')) return true;
    return HasParentFolderPart(name);
}

// Compares whole parts, so "a/../b" is found while "a..b/c" is not.
bool HasParentFolderPart(const CString& name) {
    CString part;
    for (int i = 0; i <= name.GetLength(); ++i) {
        // The loop runs one step past the end so that the last part is tested too, as in "a/..".
        if (i == name.GetLength() || name[i] == '/' || name[i] == '\\') {
            if (part == "..") return true;
            part.Empty();
        } else {
            part += name[i];
        }
    }
    return false;
}

namespace {

// The checksum of the unpacked file, needed before encryption starts because the entry's first
// bytes carry part of it. An empty file gives 0; a file that cannot be opened leaves crc
// untouched.
bool FileCrc(const char* path, uLong& crc) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return false;
    std::vector<char> buffer(kBlock);
    crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        UINT got = file.Read(buffer.data(), kBlock);
        if (got == 0) break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), got);
    }
    return true;
}

// The reverse of GetFileZipTime: 7 bits of years since 1980, then month, day, hour, minute and the
// seconds halved.
time_t DosToTime(uLong dos) {
    CTime time(static_cast<int>(((dos >> 25) & 0x7F) + 1980), static_cast<int>((dos >> 21) & 0x0F),
               static_cast<int>((dos >> 16) & 0x1F), static_cast<int>((dos >> 11) & 0x1F),
               static_cast<int>((dos >> 5) & 0x3F), static_cast<int>((dos & 0x1F) * 2));
    return time.GetTime();
}

// Copies the stream into the fresh temporary file, at most maxBytes of it.
int GunzipCopy(gzFile source, CAtomicFile& output, unsigned long long maxBytes) {
    // Returns 0, or 251 for a read error, 252 for a write error, 253 when the commit fails and 254
    // when the limit is passed.
    std::vector<char> buffer(kBlock);
    unsigned long long written = 0;
    for (;;) {
        int got = gzread(source, buffer.data(), kBlock);
        if (got < 0) return 251;
        if (got == 0) break;
        // Counted before writing, so the block that passes the limit does not reach the file.
        written += static_cast<unsigned long long>(got);
        if (written > maxBytes) return 254;
        if (!output.Write(buffer.data(), static_cast<size_t>(got))) return 252;
    }
    // A stream that ends early is an error too, not a short success.
    int gzError = Z_OK;
    gzerror(source, &gzError);
    if (gzError != Z_OK && gzError != Z_STREAM_END) return 251;
    return output.Commit(false) ? 0 : 253;
}

// Traditional zip encryption, done here: the library's own form is not usable
// on 64-bit builds.
class CZipCrypto {
public:
    // Feeds the password through the keys, so it must not be null. The keys then change with each
    // byte handled: one object serves one entry, from its first header byte to its last, in order.
    explicit CZipCrypto(const char* password) : m_table(get_crc_table()) {
        for (const char* p = password; *p; ++p) Update(static_cast<unsigned char>(*p));
    }
    unsigned char Encrypt(unsigned char plain) {
        // The key byte must be taken before the update, and the update uses the plain byte in both
        // directions; otherwise the keys of writer and reader would drift apart.
        unsigned char c = plain ^ Stream();
        Update(plain);
        return c;
    }
    unsigned char Decrypt(unsigned char cipher) {
        // The plain byte has to be recovered first, because the update needs it.
        unsigned char plain = cipher ^ Stream();
        Update(plain);
        return plain;
    }

private:
    // One table step of CRC-32, without the inversions that zlib's crc32 does before and after.
    uint32_t Step(uint32_t c, unsigned char b) const {
        return static_cast<uint32_t>(m_table[(c ^ b) & 0xFF]) ^ (c >> 8);
    }
    unsigned char Stream() const {
        // With 16 bits, the product below stays under 2^32.
        unsigned temp = (m_k2 & 0xFFFF) | 2;
        return static_cast<unsigned char>(((temp * (temp ^ 1)) >> 8) & 0xFF);
    }
    // The order matters: the second key uses the new first key, and the third uses the top byte of
    // the new second. The 32-bit wrap-around is part of the method.
    void Update(unsigned char c) {
        m_k0 = Step(m_k0, c);
        m_k1 = (m_k1 + (m_k0 & 0xFF)) * 134775813u + 1;
        m_k2 = Step(m_k2, static_cast<unsigned char>(m_k1 >> 24));
    }
    // Belongs to zlib and is not freed here.
    const z_crc_t* m_table;
    // Starting values fixed by the zip format; other values would make entries that no other tool
    // can open.
    uint32_t m_k0 = 0x12345678u, m_k1 = 0x23456789u, m_k2 = 0x34567890u;
};

// Deflates and encrypts one open source into the open (raw) entry.
int WriteEncryptedEntry(zipFile zip, CFile& source, const char* password, uLong crc, uLong& size) {
    // The 12 header bytes go through the cipher before the data, since the keys for the data
    // depend on them. The caller has opened the entry raw and closes it with the size counted
    // here.
    CZipCrypto crypto(password);
    std::random_device random;
    unsigned char header[12];
    // Random bytes make two encryptions of the same file with the same password differ.
    for (int i = 0; i < 10; ++i) header[i] = crypto.Encrypt(static_cast<unsigned char>(random()));
    header[10] = crypto.Encrypt(static_cast<unsigned char>((crc >> 16) & 0xFF));
    // The byte a reader tests the password with: for the checksum 0xA1B2C3D4 it is 0xA1, and the
    // byte before it is 0xB2.
    header[11] = crypto.Encrypt(static_cast<unsigned char>((crc >> 24) & 0xFF));
    if (zipWriteInFileInZip(zip, header, sizeof header) != ZIP_OK) return -5;
    z_stream stream = {};
    // Negative window bits give bare deflate data without the zlib header, as zip entries hold it.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return -1;
    std::vector<unsigned char> in(kBlock), out(kBlock);
    int result = 0;
    size = 0;
    bool end = false;
    while (!end && result == 0) {
        UINT got = source.Read(in.data(), kBlock);
        // Counts the bytes before compression, which the raw close of the entry asks for.
        size += got;
        // A read of nothing marks the end, and the same pass then lets deflate finish. An empty
        // file therefore still gets a valid, empty deflate stream.
        end = got == 0;
        stream.next_in = in.data();
        stream.avail_in = got;
        // One block of input can fill the output more than once; space left over means that
        // deflate has nothing more to give for now.
        do {
            stream.next_out = out.data();
            stream.avail_out = kBlock;
            deflate(&stream, end ? Z_FINISH : Z_NO_FLUSH);
            UINT produced = kBlock - stream.avail_out;
            // Encrypted after compression and in stream order, since each byte moves the keys on.
            for (UINT i = 0; i < produced; ++i) out[i] = crypto.Encrypt(out[i]);
            if (produced && zipWriteInFileInZip(zip, out.data(), produced) != ZIP_OK) {
                result = -5;
                break;
            }
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return result;
}

// Where one entry is unpacked to: a fresh temporary file, written within the
// limits on the archive's total and on the entry's packing ratio.
class CUnpackSink {
public:
    // Holds references only, so the file, the total and the limits must outlive it. The total
    // belongs to the caller, who passes the same one for each entry, while the written count
    // starts at 0 for each.
    CUnpackSink(CAtomicFile& file, unsigned long long& total, const CUnpackLimits& limits,
                unsigned long long packedSize)
        : m_file(file), m_total(total), m_limits(limits), m_packed(packedSize) {}
    // 0, -8 when the write failed, -13 when a limit was passed.
    int Write(const void* data, size_t size) {
        // Counted before the write, so a block that passes a limit is refused whole.
        m_written += size;
        m_total += size;
        if (m_total > m_limits.totalBytes || m_written > kMaxEntryBytes) return -13;
        // With 10000 packed bytes and a ratio of 500, reaching 5000000 bytes is refused. The 1
        // stands in for a packed size of 0, which could not be divided by.
        if (m_written > kRatioFloor && m_written / std::max<unsigned long long>(m_packed, 1) >= m_limits.ratio)
            return -13;
        return m_file.Write(data, size) ? 0 : -8;
    }

    // Lets UnzipFile tell whether the limit for a single entry or one for the archive was passed.
    unsigned long long Written() const { return m_written; }

private:
    // Below 1 MB the ratio is not looked at, because small repetitive files can pack extremely
    // well.
    static constexpr unsigned long long kRatioFloor = 1024 * 1024;
    CAtomicFile& m_file;
    unsigned long long& m_total;
    const CUnpackLimits& m_limits;
    unsigned long long m_packed;
    unsigned long long m_written = 0;
};

// Reads an encrypted entry opened raw: decrypts, checks the password, inflates.
int ReadEncryptedEntry(unzFile zip, const unz_file_info64& info, int method, const char* password, CUnpackSink& out) {
    // The same keys must run through the header and then the data, so one object handles both.
    // Returns -2 for a wrong password and -10 for damaged data, besides the numbers of
    // CUnpackSink.
    CZipCrypto crypto(password);
    unsigned char header[12];
    if (unzReadCurrentFile(zip, header, sizeof header) != static_cast<int>(sizeof header)) return -10;
    unsigned char check = 0;
    // Decrypts the whole header to bring the keys to the right state; check ends up holding its
    // last byte.
    for (unsigned char& b : header) check = b = crypto.Decrypt(b);
    // With flag 8 the checksum was not known when the header was written, so the high byte of the
    // time stands in for it.
    unsigned char expected = (info.flag & 8) ? static_cast<unsigned char>((info.dosDate >> 8) & 0xFF)
                                             : static_cast<unsigned char>((info.crc >> 24) & 0xFF);
    // A single byte lets about one wrong password in 256 through; the checksum at the end catches
    // those.
    if (check != expected) return -2;
    z_stream stream = {};
    // An entry that is not deflated needs no stream and is copied as decrypted.
    if (method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK) return -1;
    std::vector<unsigned char> in(kBlock), buffer(kBlock);
    uLong crc = crc32(0L, Z_NULL, 0);
    int result = 0;
    bool finished = false;
    while (result == 0 && !finished) {
        int got = unzReadCurrentFile(zip, in.data(), kBlock);
        if (got < 0) {
            result = -10;
            break;
        }
        // Also ends a deflate stream that was cut short; its checksum then does not match.
        if (got == 0) break;
        for (int i = 0; i < got; ++i) in[i] = crypto.Decrypt(in[i]);
        if (method != Z_DEFLATED) {
            result = out.Write(in.data(), static_cast<size_t>(got));
            if (result != 0) break;
            crc = crc32(crc, in.data(), static_cast<uInt>(got));
            continue;
        }
        stream.next_in = in.data();
        stream.avail_in = static_cast<uInt>(got);
        // A block of input may unpack to many blocks of output, each passing the limits in Write
        // before the next is made.
        while (stream.avail_in > 0 && result == 0) {
            stream.next_out = buffer.data();
            stream.avail_out = kBlock;
            int z = inflate(&stream, Z_NO_FLUSH);
            UINT produced = kBlock - stream.avail_out;
            result = out.Write(buffer.data(), produced);
            if (result != 0) break;
            crc = crc32(crc, buffer.data(), produced);
            if (z == Z_STREAM_END) {
                finished = true;
                break;
            }
            // Z_BUF_ERROR only says that inflate could not go on with the space or input it had.
            if (z != Z_OK && z != Z_BUF_ERROR) result = -10;
            // Without new output another round would change nothing, so the next block is read.
            if (z == Z_BUF_ERROR && produced == 0) break;
        }
    }
    if (method == Z_DEFLATED) inflateEnd(&stream);
    // Taken over the unpacked bytes, and tested only when nothing failed before, so the first
    // error is the one returned.
    if (result == 0 && crc != info.crc) result = -10;
    return result;
}

}  // namespace

// Packs the time into bit fields: 2024-03-05 14:30:10 gives 0x586573C5. Seconds are stored in
// steps of two, so 11 comes back as 10. When the file's status cannot be read, dosDateTime keeps
// its value.
bool GetFileZipTime(const char* path, DWORD& dosDateTime) {
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) return false;
    const CTime& t = status.m_mtime;
    // The year field counts from 1980; an earlier year would go negative and spoil the other bits.
    int year = t.GetYear() < 1980 ? 1980 : t.GetYear();
    dosDateTime = (static_cast<DWORD>(year - 1980) << 25) | (static_cast<DWORD>(t.GetMonth()) << 21) |
                  (static_cast<DWORD>(t.GetDay()) << 16) | (static_cast<DWORD>(t.GetHour()) << 11) |
                  (static_cast<DWORD>(t.GetMinute()) << 5) | static_cast<DWORD>(t.GetSecond() / 2);
    return true;
}

// On success sourcePath is changed to the archive's path; after an error it keeps its value.
// Returns 0, -2 when the archive or entry cannot be opened, -3 for the source, -5 for a write or
// close error and -1 for an exception.
int ZipFile(CString& sourcePath, const char* zipPathArg, bool uniqueName, bool deleteSource, const char* nameInZip,
            bool append, bool keepFullPath, const char* password) {
    int result = 0;
    try {
        g_nErrorCode = -10701;
        CString zipPath = zipPathArg ? zipPathArg : "";
        if (uniqueName) {
            CString base = sourcePath;
            int dot = base.ReverseFind('.');
            int slash = std::max(base.ReverseFind('/'), base.ReverseFind('\\'));
            // A dot before the last separator belongs to a folder: "a.b/readme" keeps its full
            // text.
            if (dot > slash) base = base.Left(dot);
            // Tries "report.zip", then "report2.zip", "report3.zip" and so on, up to the first
            // name not in use.
            for (long n = 1; n <= 20001; ++n) {
                zipPath = base;
                if (n > 1) zipPath.AppendFormat("%ld", n);
                zipPath += ".zip";
                if (!PathFileExists(zipPath)) break;
            }
        }
        std::vector<char> buffer(kBlock);
        CString nativeZip = ToNativePath(zipPath);
        zipFile zip = nullptr;
        if (append && PathFileExists(nativeZip)) zip = zipOpen(nativeZip, APPEND_STATUS_ADDINZIP);
        // Also makes the archive when appending was asked for but none is there yet, as with the
        // first file of BuildLogArchive.
        if (!zip) zip = zipOpen(nativeZip, APPEND_STATUS_CREATE);

        CString entryName;
        // The full path goes before a given name. Leading slashes are taken off, since
        // IsUnsafeEntryName refuses a name that starts with one.
        if (keepFullPath) {
            entryName = sourcePath;
            entryName.Replace("\\", "/");
            entryName.TrimLeft("/");
        } else if (nameInZip && *nameInZip) {
            entryName = nameInZip;
        } else {
            entryName = NameAfterLastSeparator(sourcePath);
        }
        zip_fileinfo info = {};
        DWORD dosTime = 0;
        GetFileZipTime(sourcePath, dosTime);
        info.dosDate = dosTime;
        bool encrypt = password && *password;
        uLong crc = 0;
        // The encryption header carries the data's CRC so that every unzip tool checks the password.
        if (encrypt && !FileCrc(sourcePath, crc)) encrypt = false;
        g_nErrorCode = -10702;
        CFile source;
        // Opened before the entry is made, so a missing source does not leave an empty entry.
        // Sharing allows files that others still hold open, such as logs.
        if (!source.Open(sourcePath, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
            result = -3;
        } else if (!zip || zipOpenNewFileInZip4(zip, entryName, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9,
                                                encrypt ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                                0, 0, encrypt ? 1 : 0) != ZIP_OK) {
            result = -2;
        } else {
            uLong size = 0;
            {
                g_nErrorCode = -10703;
                // The entry was opened raw, so the library stores these bytes as they come and
                // does not compress them again.
                if (encrypt) result = WriteEncryptedEntry(zip, source, password, crc, size);
                for (; !encrypt;) {
                    UINT got = source.Read(buffer.data(), kBlock);
                    if (got == 0) break;
                    if (zipWriteInFileInZip(zip, buffer.data(), got) != ZIP_OK) {
                        result = -5;
                        break;
                    }
                }
                source.Close();
            }
            // A raw entry must be told its unpacked size and checksum; for a plain one the library
            // has counted both itself.
            int closed = encrypt ? zipCloseFileInZipRaw(zip, size, crc) : zipCloseFileInZip(zip);
            if (closed != ZIP_OK && result == 0) result = -5;
        }
        // Writes the archive's directory, so it runs after a failed entry too; the first error is
        // kept.
        if (zip && zipClose(zip, nullptr) != ZIP_OK && result == 0) result = -5;
        if (result == 0) {
            // Deleted only now, when the closed archive is known to hold the file.
            if (deleteSource) DeleteFile(sourcePath);
            sourcePath = zipPath;
        }
    } catch (...) {
        ReportCurrentException();
        if (result == 0) result = -1;
    }
    return result;
}

// Goes through the entries in order and stops at the first error unless told to ignore errors. The
// messages get the path of each file unpacked, and lines starting with "** " for entries refused,
// skipped or failed. With a destination folder, only the last part of an entry's name is used.
int UnzipFile(const char* zipPath, const char* destinationFolder, CStringArray* messages, bool ignoreErrors,
              bool overwrite, const char* overwriteAnyway, const char* password, const char* onlyEntry) {
    int result = 0;
    unzFile zip = nullptr;
    try {
        g_nErrorCode = -10711;
        zip = unzOpen64(ToNativePath(zipPath));
        if (!zip) return -2;
        unz_global_info64 global = {};
        if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
            unzClose(zip);
            return -6;
        }
        CString folder = destinationFolder ? destinationFolder : "";
        CString anyway = overwriteAnyway ? overwriteAnyway : "";
        const CUnpackLimits limits = ReadUnpackLimits();
        // Runs on over all entries, so many small files meet the same limit as one big file.
        unsigned long long total = 0;
        std::vector<char> buffer(kBlock);
        auto tooLarge = [&](const CString& entry, bool overEntryLimit) {
            CString line;
            if (overEntryLimit)
                line.Format("** Too large : %s (entries over 2 GB are not unpacked)", (const char*)entry);
            else
                line.Format(
                    "** Too large : %s (an archive may unpack at most %llu MB, at most %llu times its packed size)",
                    (const char*)entry, limits.totalBytes / (1024 * 1024), limits.ratio);
            if (messages) messages->Add(line);
            // The log line leaves out the leading "** ", which is 3 characters.
            theLog.WriteToFile(CString(zipPath) + ": " + line.Mid(3), true);
        };
        for (ZPOS64_T i = 0; i < global.number_entry && result == 0; ++i) {
            g_nErrorCode = -10712;
            char name[1024] = {};
            unz_file_info64 info = {};
            // One byte less than the buffer is offered, so a long name still ends in a zero.
            if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
                result = -7;
                break;
            }
            CString entryName = name;
            CString fileName = NameAfterLastSeparator(entryName);
            bool opened = false;
            // Tested before the entry filter: such a name stops the run even when a different
            // entry was asked for, unless errors are ignored.
            if (IsUnsafeEntryName(entryName)) {
                if (messages) messages->Add("** Refused : " + entryName);
                result = -9;
            } else if (onlyEntry && entryName != onlyEntry) {
                // Not the entry asked for.
            } else if (info.uncompressed_size > kMaxEntryBytes) {
                tooLarge(entryName, true);
                result = -13;
            } else if (info.uncompressed_size > limits.totalBytes - std::min(total, limits.totalBytes) ||
                       (info.uncompressed_size > 1024 * 1024 &&
                        info.uncompressed_size / std::max<ZPOS64_T>(info.compressed_size, 1) >= limits.ratio)) {
                // Refused from what the archive declares, before anything is written.
                tooLarge(entryName, false);
                result = -13;
            } else if (!fileName.IsEmpty() && fileName != "." && fileName != "..") {
                CString output;
                // "sub/a.txt" becomes "a.txt" in the folder, so entries with the same last part
                // share one output path. Without a folder the entry's own path is used.
                if (!folder.IsEmpty()) output = folder + SeparatorToAppend(folder) + fileName;
                else output = entryName;
                CreateFolderPath(output, true);
                const bool encrypted = (info.flag & 1) != 0;
                int method = 0, level = 0;
                // Encrypted entries are opened raw: the reads then give the stored bytes, and
                // method tells how to unpack them.
                int open = encrypted ? unzOpenCurrentFile2(zip, &method, &level, 1) : unzOpenCurrentFile(zip);
                // Treated like an entry that does not open, which gives -2.
                if (encrypted && !(password && *password)) open = UNZ_PARAMERROR;
                if (open != UNZ_OK) {
                    result = -2;
                } else {
                    opened = true;
                    // An existing file is passed over without an error, unless its path contains
                    // the overwriteAnyway text.
                    if (!overwrite && PathFileExists(output) && (anyway.IsEmpty() || output.Find(anyway) < 0)) {
                        if (messages) messages->Add("** File exists : " + output);
                    } else {
                        g_nErrorCode = -10713;
                        // A fresh temporary file beside the output: never one planted there.
                        CAtomicFile out;
                        if (!out.Open(output)) {
                            result = -8;
                            if (messages) messages->Add("** Can't create : " + output);
                        } else {
                            CUnpackSink sink(out, total, limits, info.compressed_size);
                            if (encrypted) result = ReadEncryptedEntry(zip, info, method, password, sink);
                            // Skipped for encrypted entries, which the line above has already
                            // unpacked.
                            for (; !encrypted && result == 0;) {
                                int got = unzReadCurrentFile(zip, buffer.data(), kBlock);
                                if (got < 0) {
                                    result = -10;
                                    break;
                                }
                                if (got == 0) break;
                                result = sink.Write(buffer.data(), static_cast<size_t>(got));
                            }
                            if (result == -13) tooLarge(entryName, sink.Written() > kMaxEntryBytes);
                            if (result == -8 && messages) messages->Add("** Can't create : " + output);
                            // The library compares the checksum of a plain entry when it is
                            // closed, so the close has to come before the commit.
                            if (result == 0 && unzCloseCurrentFile(zip) != UNZ_OK) result = -11;
                            // After a good close the entry must not be closed again below; after
                            // an error it is still due.
                            opened = result != 0;
                            if (result == 0 && out.Commit(false)) {
                                if (messages) messages->Add(output);
                                // The archive's time is put back only in overwrite mode; otherwise
                                // the file keeps the time of unpacking.
                                if (overwrite) SetFileWriteTime(output, DosToTime(info.dosDate));
                            } else {
                                out.Abort();
                                if (result == 0) result = -8;
                            }
                        }
                    }
                }
            }
            // Closes entries that were opened and then skipped or broken off.
            if (opened && unzCloseCurrentFile(zip) != UNZ_OK && result == 0) result = -11;
            // Limits hold even when other errors are ignored.
            if (ignoreErrors && result != -13) result = 0;
            // No step after the last entry, since the library would report the end of the list as
            // an error.
            if (i + 1 < global.number_entry && result == 0 && unzGoToNextFile(zip) != UNZ_OK) result = -12;
        }
        unzClose(zip);
    } catch (...) {
        ReportCurrentException();
        if (zip) unzClose(zip);
        if (result == 0) result = -1;
    }
    return result;
}

// Appends "z" and the extension: "a.gz" with ".xml" gives "a.gzz.xml". An empty result means
// failure.
CString GunzipFile(const char* sourcePath, const char* extension) {
    CString output = CString(sourcePath) + "z" + (extension ? extension : "");
    // Removed first, so that a failed run cannot leave an older result under this name.
    DeleteFile(output);
    gzFile source = gzopen(ToNativePath(sourcePath), "rb");
    if (!source) return CString();
    // The same limits as for zip archives: the total, and the ratio once past a floor.
    const CUnpackLimits limits = ReadUnpackLimits();
    unsigned long long packed = static_cast<unsigned long long>(std::max<LONGLONG>(GetFileSizeByName(sourcePath), 0));
    // 1000 packed bytes at a ratio of 500 would allow 500000, so the floor of 1 MB applies; 100 KB
    // allow 51200000 bytes. The total limit caps both.
    unsigned long long maxBytes = std::min(limits.totalBytes, std::max(packed * limits.ratio, 1024ull * 1024));
    CAtomicFile out;
    int result = out.Open(output) ? GunzipCopy(source, out, maxBytes) : 252;
    // The copy has been committed by now, so an error found on closing is marked -2 and the
    // finished file is deleted below.
    if (gzclose(source) != Z_OK && result == 0) result = -2;
    if (result == 254) theLog.WriteToFile(CString(sourcePath) + ": too large to unpack", true);
    if (result != 0) {
        out.Abort();
        if (result == -2) DeleteFile(output);
        return CString();
    }
    return output;
}

// The stored setting goes before the built-in one. An archive opens only with the password it was
// packed with.
CString GetImportArchivePassword() {
    CRegistryKey key;
    return key.ReadString(REG_PRODUCT_TVLO, "\\Zip", "ImportArchivePassword", "Wq3#t7Lb");
}

CString GetLogArchivePassword() {
    CRegistryKey key;
    return key.ReadString(REG_PRODUCT_TVLO, "\\Zip", "LogArchivePassword", "Hv5!qR8m");
}

namespace {
const char kImportEntryName[] = "TRKV61390";
}  // namespace

const char* ProtectedImportEntryName() { return kImportEntryName; }

// Unpacks one unencrypted entry to a path the caller chooses; the entry's name only serves to find
// it and plays no part in the output path.
int UnzipEntryTo(const char* zipPath, const char* entryName, const char* outputPath) {
    unzFile zip = unzOpen64(ToNativePath(zipPath));
    if (!zip) return -2;
    int result = 0;
    bool opened = false;
    try {
        unz_file_info64 info = {};
        // The 1 asks for an exact match of upper and lower case.
        if (unzLocateFile(zip, entryName, 1) != UNZ_OK ||
            unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            result = -7;
        } else if ((info.flag & 1) != 0 || unzOpenCurrentFile(zip) != UNZ_OK) {
            result = -2;
        } else {
            opened = true;
            const CUnpackLimits limits = ReadUnpackLimits();
            unsigned long long total = 0;
            CAtomicFile out;
            // Looks at the declared size only; the ratio is left to the sink, which counts what
            // really comes out.
            if (info.uncompressed_size > kMaxEntryBytes || info.uncompressed_size > limits.totalBytes) {
                result = -13;
            } else if (!out.Open(outputPath)) {
                result = -8;
            } else {
                std::vector<char> buffer(kBlock);
                CUnpackSink sink(out, total, limits, info.compressed_size);
                while (result == 0) {
                    const int got = unzReadCurrentFile(zip, buffer.data(), kBlock);
                    if (got < 0) result = -10;
                    if (got <= 0) break;
                    result = sink.Write(buffer.data(), static_cast<size_t>(got));
                }
                // Cleared before the close, so the clean-up at the end does not close the entry
                // twice.
                opened = false;
                // A wrong checksum shows up here, before the commit, and turns it into an abort.
                if (unzCloseCurrentFile(zip) != UNZ_OK && result == 0) result = -11;
                if (result == 0 && !out.Commit(true)) result = -8;
                if (result != 0) out.Abort();
            }
        }
    } catch (...) {
        ReportCurrentException();
        if (result == 0) result = -1;
    }
    // Reached after an exception too; the entry has to be closed before the archive.
    if (opened) unzCloseCurrentFile(zip);
    unzClose(zip);
    return result;
}

// Adds to the array without emptying it, so the caller must pass an empty one to count entries.
// After false it may hold the names read so far.
bool ListZipEntries(const char* zipPath, CStringArray& names) {
    unzFile zip = unzOpen64(ToNativePath(zipPath));
    if (!zip) return false;
    bool ok = true;
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
        char name[1024] = {};
        unz_file_info64 info = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        names.Add(name);
    }
    unzClose(zip);
    return ok;
}

// Replaces the archive at path with the order file it holds and returns the same path in all
// cases. firstLines is only added to after the replacement has worked, so it stays as it was for a
// plain file or a failure.
CString UnpackProtectedImportFile(const CString& path, CString& firstLines) {
    CString privateFolder;
    try {
        g_nErrorCode = -10721;
        CFile file;
        unsigned char signature[4] = {};
        if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) return path;
        // A file that does not start with the zip signature is an ordinary import and is left
        // alone.
        UINT got = file.Read(signature, 4);
        file.Close();
        if (got != 4 || signature[0] != 'P' || signature[1] != 'K' || signature[2] != 3 || signature[3] != 4)
            return path;
        // The format holds the order file alone: any other entry refuses the whole archive.
        CStringArray names;
        if (!ListZipEntries(path, names) || names.GetSize() != 1 || names[0] != kImportEntryName) {
            theLog.WriteToFile("The protected import file " + path + " holds other entries and was not unpacked", true);
            return path;
        }
        // A folder of its own beside the import, so the order file moves out by rename.
        privateFolder = CreatePrivateTempFolder(".unpack", GetProgramFilePath(""));
        if (privateFolder.IsEmpty()) return path;
        CStringArray extracted;
        CString expected = privateFolder + kImportEntryName;
        // The messages also carry "** " lines, so the single one must be the expected path before
        // the file is moved. Copying is the second way when the rename fails.
        if (UnzipFile(path, privateFolder, &extracted, false, true, "", GetImportArchivePassword()) == 0 &&
            extracted.GetSize() == 1 && ToNativePath(extracted[0]) == ToNativePath(expected) &&
            (MoveFileEx(expected, path, MOVEFILE_REPLACE_EXISTING) || CopyFile(expected, path, FALSE))) {
            CStdioFile text;
            if (text.Open(path, CFile::modeRead | CFile::typeText)) {
                CString line;
                for (int i = 0; i < 4 && text.ReadString(line); ++i) firstLines += line;
                text.Close();
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Runs after an exception as well. The file goes first because a folder must be empty to be
    // removed; after a rename there is no file left to delete.
    if (!privateFolder.IsEmpty()) {
        DeleteFile(privateFolder + kImportEntryName);
        RemoveDirectory(privateFolder);
    }
    return path;
}

namespace {

// One row of the log choice: the registry value that stores it and its one or two files, second
// being null for a single file.
struct LogGroup {
    const char* value;
    const char* first;
    const char* second;
};

// The position ties a row to m_nChosen and m_nAvailable, and BuildLogArchive adds the import logs
// to row 0, so the order must be kept.
const LogGroup kGroups[CSendLogsSettings::GROUP_COUNT] = {
    {"LogTVLO", "VantorelLog.txt", nullptr},
    {"LogEbay", "EbaySent.xml", "EbayReceived.xml"},
    {"LogAmazon", "AmazonSent.log", "AmazonReceived.log"},
    {"LogShopify", "ShopifySent.xml", "ShopifyReceived.xml"},
    {"LogMagento", "MagentoSent.xml", "MagentoReceived.xml"},
    {"LogMyHermes", "MyHermesSent.xml", "MyHermesReceived.xml"},
    {"LogParcelHub", "ParcelHubSent.xml", "ParcelHubReceived.xml"},
    {"LogNetDespatch", "NetDespatchSent.log", "NetDespatchReceived.log"},
};

// Added to the archive when present, without a setting to leave them out.
const char* const kClickAndDropFiles[] = {"QW_CADOrders.blk", "QW_CADTracking.blk", "QW_CADErrors.blk",
                                          "RoyalMailClickAndDropExport.vnv"};

// The file's bytes as they are; false when it cannot be read.
bool ReadRawFile(const char* path, std::string& data) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
    try {
        data.assign(static_cast<size_t>(file.GetLength()), '\0');
        // Cut to what was really read, in case the file became shorter after its length was taken.
        data.resize(file.Read(data.data(), static_cast<UINT>(data.size())));
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

void ReportArchiveProblem(const CString& text) {
    theLog.ShowAndLog(text, "Tarvello Order Processing", MB_OK | MB_ICONWARNING);
}

}  // namespace

// Availability starts as 1 and stays so until ScanAvailable has looked; the choices are replaced
// at once by the stored ones.
CSendLogsSettings::CSendLogsSettings() {
    for (int i = 0; i < GROUP_COUNT; ++i) {
        m_nChosen[i] = 1;
        m_nAvailable[i] = 1;
    }
    Load();
}

// A number outside the table gives an empty name, so the table is not read past its ends.
const char* CSendLogsSettings::GroupValueName(int group) {
    return group >= 0 && group < GROUP_COUNT ? kGroups[group].value : "";
}

// A group with no stored value counts as chosen.
void CSendLogsSettings::Load() {
    CRegistryKey key;
    for (int i = 0; i < GROUP_COUNT; ++i)
        m_nChosen[i] = key.ReadBool(REG_PRODUCT_TVLO, "\\LogSettings", kGroups[i].value, true) ? 1 : 0;
}

// Stores the choices alone; availability is found again by scanning.
void CSendLogsSettings::Save() const {
    CRegistryKey key;
    for (int i = 0; i < GROUP_COUNT; ++i)
        key.WriteBool(REG_PRODUCT_TVLO, "\\LogSettings", kGroups[i].value, m_nChosen[i] != 0);
}

// One of the two files is enough. BuildLogArchive leaves out groups marked 0 here.
void CSendLogsSettings::ScanAvailable() {
    for (int i = 0; i < GROUP_COUNT; ++i) {
        bool present = WaitForFile(GetProgramFilePath(kGroups[i].first), 1, 0) ||
                       (kGroups[i].second && WaitForFile(GetProgramFilePath(kGroups[i].second), 1, 0));
        m_nAvailable[i] = present ? 1 : 0;
    }
}

// Collects the chosen logs into one password-protected archive. A log that fails is reported and
// the rest still go in, and the archive's path is returned either way.
CString CSendLogsSettings::BuildLogArchive() {
    CString archive;
    try {
        g_nErrorCode = -10731;
        CTime now = CTime::GetCurrentTime();
        // The numbers are not padded: 2024-03-05 14:07 gives "202435147". A second run within the
        // same minute adds to the same archive.
        archive.Format("%sLogsBackup\\Log-%s-%ld%ld%ld%ld%ld.zip", (const char*)GetProgramFilePath(""),
                       (const char*)GetUserAndComputerName(false), (long)now.GetYear(), (long)now.GetMonth(),
                       (long)now.GetDay(), (long)now.GetHour(), (long)now.GetMinute());
        CreateFolderPath(archive, true);
        CString password = GetLogArchivePassword();
        auto add = [&](const CString& name) {
            // A local copy, because ZipFile changes the path it is given.
            CString source = GetProgramFilePath(name);
            return ZipFile(source, archive, false, false, name, true, false, password) == 0;
        };
        // A log goes in masked: a copy with its passwords, tokens and keys
        // blanked out, made in a folder only this user may enter.
        CString maskFolder;
        auto addMasked = [&](const CString& name) {
            std::string text;
            if (!ReadRawFile(GetProgramFilePath(name), text)) return false;
            // Made for the first log that needs it and shared by the later ones.
            if (maskFolder.IsEmpty()) maskFolder = CreatePrivateTempFolder("tvlo-logs-");
            if (maskFolder.IsEmpty()) return false;
            const CString copy = maskFolder + NameAfterLastSeparator(name);
            const std::string masked = MaskCredentials(text);
            CString source = copy;  // ZipFile sets it to the archive's path
            bool added = WriteFileAtomically(copy, masked.data(), masked.size()) &&
                         ZipFile(source, archive, false, false, name, true, false, password) == 0;
            // Deleted whether or not it was added, so that the folder is empty when it is removed
            // at the end.
            DeleteFile(copy);
            return added;
        };
        for (int i = 0; i < GROUP_COUNT; ++i) {
            if (!m_nChosen[i] || !m_nAvailable[i]) continue;
            // Gives each group its own number: -10732 for group 0, -10739 for group 7.
            g_nErrorCode = -10732 - i;
            // A group is there when one of its files is: the other may never have been written.
            for (const char* name : {kGroups[i].first, kGroups[i].second}) {
                if (name && PathFileExists(GetProgramFilePath(name)) && !addMasked(name))
                    ReportArchiveProblem(CString("There was a problem saving the ") + name + " log file");
            }
            if (i == 0) {
                CStringArray importLogs;
                ListFolder(GetProgramFilePath("_imq*"), importLogs, false, false, true);
                bool failed = false;
                // add stands on the right of |=, so it runs for each log even after a failure, and
                // one message covers them all.
                for (int n = 0; n < importLogs.GetSize(); ++n) failed |= !add(NameAfterLastSeparator(importLogs[n]));
                if (failed) ReportArchiveProblem("There was a problem saving the Import Logs");
            }
        }
        for (const char* name : kClickAndDropFiles)
            if (PathFileExists(GetProgramFilePath(name))) add(name);
        if (!maskFolder.IsEmpty()) RemoveDirectory(maskFolder);
    } catch (...) {
        ReportCurrentException();
    }
    return archive;
}

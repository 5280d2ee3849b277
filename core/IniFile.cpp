// CIniCache: the program's INI files, read through the profile functions or,
// in cache mode, from the whole file text held in memory; in fast mode writes
// edit that text and the file is written back once, when the object ends.
#include "core/IniFile.h"

#include <cstdlib>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/Profile.h"
#include "platform/Time.h"

namespace {
constexpr int kEmptyReadTries = 20;
constexpr int kEmptyReadPauseMs = 50;
constexpr int kMissingNumber = 99999;

// CR, LF and CR LF line ends all become CR LF.
CString WithCrLf(const CString& text) {
    const std::string& s = text.str();
    std::string out;
    out.reserve(s.size() + s.size() / 16);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (s[i] == '\n') {
            out += "\r\n";
        } else {
            out += s[i];
        }
    }
    return out;
}

// Position of "[section]" at the start of a line, or -1.
int FindHeader(const CString& text, const CString& section) {
    CString header = "[" + section + "]";
    for (int p = text.Find(header); p >= 0; p = text.Find(header, p + 1))
        if (p == 0 || text[p - 1] == '\n') return p;
    return -1;
}
}  // namespace

CIniCache::CIniCache(const char* fileName, bool inProgramFolder, bool cache, bool fast)
    : m_strFile(inProgramFolder ? GetProgramFilePath(fileName) : CString(fileName)), m_bCache(cache), m_bFast(fast) {
    try {
        g_nErrorCode = -10301;
        CRegistryKey reg;
        bool cacheIni = reg.ReadBool(REG_PRODUCT_UTILITIES, "", "CacheIni", true);
        bool fastIni = reg.ReadBool(REG_PRODUCT_UTILITIES, "", "CacheFastIni", true);
        reg.WriteBool(REG_PRODUCT_UTILITIES, "", "CacheIni", cacheIni);
        reg.WriteBool(REG_PRODUCT_UTILITIES, "", "CacheFastIni", fastIni);
        if (!cacheIni) m_bCache = false;
        if (!fastIni) m_bFast = false;
    } catch (...) {
        ReportCurrentException();
    }
}

CIniCache::~CIniCache() {
    try {
        g_nErrorCode = -10302;
        if (m_bFast && m_bChanged) WriteBack();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CIniCache::LoadCachedText(bool forWriting) {
    if (m_bLoaded || !m_strCachedText.IsEmpty()) return true;
    if (!m_bExistenceTested) {
        m_bFileExists = PathFileExists(m_strFile) != FALSE;
        m_bExistenceTested = true;
    }
    if (!m_bFileExists) {
        if (!forWriting) return false;
        m_bLoaded = true;  // the file will be created
        return true;
    }
    // Writers replace the file by rename, so an empty file is empty content. Only
    // while a writer's temporary file lies beside it is a little wait worth it.
    // A writer that finished between the read and the look for its temporary
    // file has left its content: one more read sees it.
    bool lastRead = false;
    for (int i = 0;; ++i) {
        CString text = ReadProfileFileText(m_strFile);
        if (!text.IsEmpty()) {
            m_strCachedText = WithCrLf(text);
            m_bLoaded = true;
            return true;
        }
        if (forWriting || lastRead || i + 1 >= kEmptyReadTries) break;
        if (!IsAtomicWriteInProgress(m_strFile)) lastRead = true;
        else Sleep(kEmptyReadPauseMs);
    }
    m_bLoaded = true;
    return forWriting;
}

void CIniCache::SelectSection(const CString& section) {
    if (section == m_strCurrentSection && !m_strCurrentSection.IsEmpty()) return;
    m_nHeaderPos = FindHeader(m_strCachedText, section);
    if (m_nHeaderPos >= 0) {
        int start = m_strCachedText.Find("\r\n", m_nHeaderPos);
        if (start < 0) start = m_strCachedText.GetLength();
        int end = m_strCachedText.Find("\r\n[", start);
        if (end < 0) end = m_strCachedText.GetLength();
        m_strSectionText = m_strCachedText.Mid(start, end - start);
        m_strSectionText.TrimRight("\r\n");
        m_strSectionText += "\r\n";
        m_strTextBefore = m_strCachedText.Left(start);
        m_strTextAfter = m_strCachedText.Mid(end);
    } else {
        m_strTextBefore = m_strCachedText;
        m_strTextAfter.Empty();
        m_strSectionText.Empty();
    }
    m_strCurrentSection = section;
}

bool CIniCache::GetString(const CString& section, const CString& key, CString& text, const CString& defaultValue) {
    text = defaultValue;
    try {
        g_nErrorCode = -10303;
        if (!m_bCache) {
            CString buffer;
            DWORD n = GetPrivateProfileString(section, key, "", buffer.GetBuffer(4096), 4096, m_strFile);
            buffer.ReleaseBuffer(static_cast<int>(n));
            if (n == 0) return false;
            text = buffer;
            return true;
        }
        if (!LoadCachedText(false)) return false;
        SelectSection(section);
        CString search = "\r\n" + key + "=";
        int p = m_strSectionText.Find(search);
        if (p < 0) return false;
        int start = p + search.GetLength();
        int end = m_strSectionText.Find("\r\n", start);
        text = m_strSectionText.Mid(start, (end < 0 ? m_strSectionText.GetLength() : end) - start);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool CIniCache::GetInt(const CString& section, const CString& key, int& value, int defaultValue) {
    value = defaultValue;
    try {
        g_nErrorCode = -10304;
        if (!m_bCache) {
            int n = static_cast<int>(GetPrivateProfileInt(section, key, kMissingNumber, m_strFile));
            if (n == kMissingNumber) return false;
            value = n;
            return true;
        }
        CString text;
        if (!GetString(section, key, text)) return false;
        value = static_cast<int>(std::atol(text));
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool CIniCache::GetBool(const CString& section, const CString& key, bool& value, bool defaultValue) {
    int n = 0;
    value = defaultValue;
    if (!GetInt(section, key, n, defaultValue ? 1 : 0)) return false;
    value = n != 0;
    return true;
}

bool CIniCache::WriteString(const CString& section, const CString& key, const CString& text) {
    return WriteEntry(section, key, text);
}

bool CIniCache::WriteInt(const CString& section, const CString& key, int value) {
    CString text;
    text.Format("%d", value);
    return WriteEntry(section, key, text);
}

bool CIniCache::WriteBool(const CString& section, const CString& key, bool value) {
    return WriteInt(section, key, value ? 1 : 0);
}

bool CIniCache::DeleteEntry(const CString& section, const CString& key) {
    return WriteEntry(section, key.IsEmpty() ? nullptr : key.GetString(), nullptr);
}

bool CIniCache::WriteEntry(const CString& section, const char* key, const char* value) {
    try {
        g_nErrorCode = -10305;
        // A value is one line: a line break in it would start another key or section.
        CString oneLine;
        if (value && std::strpbrk(value, "\r\n")) {
            oneLine = value;
            oneLine.Replace("\r\n", " ");
            oneLine.Replace('\r', ' ');
            oneLine.Replace('\n', ' ');
            value = oneLine;
        }
        if (m_bFast)
            return UpdateCachedText(section, key ? key : "", value ? value : "", key == nullptr, value == nullptr);
        bool ok = WritePrivateProfileString(section, key, value, m_strFile) != FALSE;
        if (m_bCache) DropCache();
        return ok;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool CIniCache::UpdateCachedText(const CString& section, const CString& key, const CString& value, bool deleteSection,
                                 bool deleteKey) {
    Edit edit{section, key, value, deleteSection, deleteKey};
    LoadCachedText(true);
    if (ApplyEdit(edit)) m_bChanged = true;
    m_edits.push_back(edit);
    return true;
}

bool CIniCache::ApplyEdit(const Edit& edit) {
    SelectSection(edit.section);
    CString unchanged = m_strTextBefore + m_strSectionText + m_strTextAfter;
    if (edit.deleteSection) {
        if (m_nHeaderPos >= 0) {
            m_strTextBefore = m_strCachedText.Left(m_nHeaderPos);
            if ((m_strTextBefore.IsEmpty() || m_strTextBefore.Right(1) == "\n") && m_strTextAfter.Left(2) == "\r\n")
                m_strTextAfter = m_strTextAfter.Mid(2);
        }
        m_strSectionText.Empty();
        m_strCachedText = m_strTextBefore + m_strTextAfter;
        m_strCurrentSection.Empty();
        return m_strCachedText != unchanged;
    }
    if (edit.key.IsEmpty()) return false;
    if (m_nHeaderPos < 0 && m_strSectionText.IsEmpty()) {
        // A new section goes at the end, on a line of its own.
        if (edit.deleteKey) return false;
        if (!m_strTextBefore.IsEmpty() && m_strTextBefore.Right(1) != "\n") m_strTextBefore += "\r\n";
        m_strSectionText = "[" + edit.section + "]\r\n";
    }
    CString search = "\r\n" + edit.key + "=";
    int p = m_strSectionText.Find(search);
    if (p >= 0) {
        int end = m_strSectionText.Find("\r\n", p + 2);
        if (end < 0) end = m_strSectionText.GetLength();
        CString line = edit.deleteKey ? CString() : edit.key + "=" + edit.value;
        m_strSectionText = m_strSectionText.Left(p + 2) + line + m_strSectionText.Mid(end);
    } else if (!edit.deleteKey) {
        m_strSectionText += edit.key + "=" + edit.value + "\r\n";
    }
    m_strCachedText = m_strTextBefore + m_strSectionText + m_strTextAfter;
    return m_strCachedText != unchanged;
}

void CIniCache::WriteBack() {
    // Under the file's lock, the edits of this object are applied again to the
    // file as it is now, so that keys other programs wrote meanwhile survive.
    CProfileFileLock lock(m_strFile);
    if (!lock.IsLocked()) throw new CFileException(CFileException::sharingViolation, -1, m_strFile);
    m_strCachedText = WithCrLf(ReadProfileFileText(m_strFile));
    m_strCurrentSection.Empty();
    for (const Edit& edit : m_edits) ApplyEdit(edit);
    if (!WriteFileText(m_strFile, m_strCachedText))
        throw new CFileException(CFileException::genericException, -1, m_strFile);
    m_edits.clear();
    m_bChanged = false;
}

void CIniCache::DropCache() {
    m_strCachedText.Empty();
    m_strSectionText.Empty();
    m_strTextBefore.Empty();
    m_strTextAfter.Empty();
    m_strCurrentSection.Empty();
    m_nHeaderPos = -1;
    m_bLoaded = false;
    m_bExistenceTested = false;
}

void CIniCache::SetFile(const CString& fullPath) {
    try {
        g_nErrorCode = -10306;
        if (m_bFast && m_bChanged) WriteBack();
    } catch (...) {
        ReportCurrentException();
    }
    m_edits.clear();
    m_bChanged = false;
    DropCache();
    m_strFile = fullPath;
}

void CIniCache::GetSectionNames() { ReadProfileSectionNames(m_strFile, m_arrSectionNames); }

void CIniCache::GetSectionEntries(const CString& section) {
    ReadProfileSection(m_strFile, section, m_arrSectionEntries);
}

bool CIniCache::SplitEntry(const CString& line, CString& key, CString& value) {
    int eq = line.Find('=');
    if (eq < 0) {
        key.Empty();
        value.Empty();
    } else {
        key = line.Left(eq);
        value = line.Mid(eq + 1);
    }
    return true;
}

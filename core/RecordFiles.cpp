// Record files shared by the computers and programs of one site: arrays of
// fixed-size records in "%s\%s.LDF", each pass done under an exclusive lock.
#include "core/RecordFiles.h"

#include <cstring>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Scrambler.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Time.h"

namespace {

// Length of the longest prefix that ends on a whole UTF-8 character.
int WholeCharacterPrefix(const CString& text, int maxBytes) {
    if (text.GetLength() <= maxBytes) return text.GetLength();
    int n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

CString Scrambled(const CString& plain) {
    CString out;
    ScrambleText(plain, out);
    return out;
}

CString Unscrambled(const CString& scrambled) {
    CString out;
    UnscrambleText(scrambled, out);
    return out;
}

}  // namespace

CRecordFileBase::CRecordFileBase(int recordSize, const char* fileName, int capacity, int interval)
    : m_ownRecord(static_cast<size_t>(recordSize), '\0'),
      m_nCapacity(capacity > 30 ? 30 : capacity),
      m_strFileName(fileName),
      m_nInterval(interval),
      m_nRecordSize(recordSize) {
    SetSecondField(GetUserAndComputerName(false));
}

void CRecordFileBase::PutField(std::string& record, int offset, int size, const CString& plain) {
    std::memset(&record[static_cast<size_t>(offset)], 0, static_cast<size_t>(size));
    // A text too long for its field is cut at a whole character, never spilled.
    CString text = plain;
    CString scrambled = Scrambled(text);
    while (scrambled.GetLength() >= size && !text.IsEmpty()) {
        text = text.Left(WholeCharacterPrefix(text, text.GetLength() - 1));
        scrambled = Scrambled(text);
    }
    std::memcpy(&record[static_cast<size_t>(offset)], (const char*)scrambled,
                static_cast<size_t>(scrambled.GetLength()));
}

CString CRecordFileBase::FieldText(const std::string& record, int offset, int size) {
    const char* start = record.data() + offset;
    size_t length = strnlen(start, static_cast<size_t>(size));
    return CString(start, static_cast<int>(length));
}

void CRecordFileBase::SetSecondField(const CString& plain) {
    PutField(m_ownRecord, TEXT_FIELD_SIZE, m_nRecordSize - TEXT_FIELD_SIZE, plain);
}

CString CRecordFileBase::GetFilePath() const {
    CString path;
    path.Format("%s\\%s.LDF", (const char*)m_strFolder, (const char*)m_strFileName);
    return path;
}

int CRecordFileBase::Update(const char* folder, const char* text, bool allowShared, bool remove, bool list) {
    try {
        g_nErrorCode = -10501;
        if (!list && m_strFolder == folder && m_strText == text && m_nLastResult == RECORD_FILE_DONE &&
            m_nCounter <= m_nInterval)
            return m_nLastResult;
        if (!list) {
            m_nCounter = 0;
            if (!remove) {
                m_strFolder = folder;
                m_strText = text;
                m_bAllowShared = allowShared;
            }
        } else {
            m_arrNames.RemoveAll();
            m_arrTexts.RemoveAll();
        }
        if (m_strFolder.IsEmpty()) return m_nLastResult;

        const int secondSize = m_nRecordSize - TEXT_FIELD_SIZE;
        PutField(m_ownRecord, 0, TEXT_FIELD_SIZE, m_strText);
        const CString ownText = FieldText(m_ownRecord, 0, TEXT_FIELD_SIZE);
        const CString ownSecond = FieldText(m_ownRecord, TEXT_FIELD_SIZE, secondSize);
        const CString companyText = Scrambled(TVLO_COMPANY_ENTRY);

        g_nErrorCode = -10502;
        CLockedFile file;
        int attempts = 0;
        while (!file.OpenExclusive(GetFilePath())) {
            if (++attempts >= m_nOpenAttempts) {
                m_nLastResult = RECORD_FILE_LOCKED;
                return m_nLastResult;
            }
            Sleep(OPEN_PAUSE_MS);
        }

        g_nErrorCode = -10503;
        std::string content;
        if (!file.ReadAll(content)) {
            m_nLastResult = RECORD_FILE_LOCKED;
            return m_nLastResult;
        }
        int result = list ? RECORD_FILE_LISTED : m_nLastResult;
        bool rewrite = !list;
        std::string kept;
        int keptCount = 0;
        const size_t size = static_cast<size_t>(m_nRecordSize);
        for (size_t pos = 0; pos + size <= content.size(); pos += size) {
            std::string record = content.substr(pos, size);
            CString recordText = FieldText(record, 0, TEXT_FIELD_SIZE);
            CString recordSecond = FieldText(record, TEXT_FIELD_SIZE, secondSize);
            if (list) {
                m_arrNames.Add(Unscrambled(recordSecond));
                m_arrTexts.Add(Unscrambled(recordText));
                continue;
            }
            bool sameText = recordText == ownText, sameSecond = recordSecond == ownSecond;
            if (sameText && sameSecond) {
                if (remove) continue;
                result = RECORD_FILE_DONE;
                rewrite = false;
                break;
            }
            if (sameText && !m_bAllowShared) {
                result = RECORD_FILE_HELD;
                m_strHolderName = Unscrambled(recordSecond);
                rewrite = false;
                break;
            }
            // One entry per computer, apart from the company entry beside it.
            if (!sameText && sameSecond && recordText != companyText && ownText != companyText) continue;
            kept += record;
            ++keptCount;
        }

        if (rewrite) {
            if (keptCount >= m_nCapacity && !remove) {
                result = RECORD_FILE_FULL;
            } else {
                g_nErrorCode = -10504;
                if (!remove) {
                    kept += m_ownRecord;
                    ++keptCount;
                }
                if (keptCount == 0) {
                    file.DeleteAndClose();
                    result = RECORD_FILE_DONE;
                } else {
                    kept += '\0';
                    result = file.Rewrite(kept.data(), kept.size()) ? RECORD_FILE_DONE : RECORD_FILE_LOCKED;
                }
                m_nRecordCount = keptCount;
            }
        }
        file.Close();
        m_nLastResult = result;
        return result;
    } catch (...) {
        ReportCurrentException();
        return m_nLastResult;
    }
}

CLoggedOnRegister::CLoggedOnRegister(const char* fileName, int capacity, int interval)
    : CRecordFileBase(RECORD_SIZE, fileName, capacity, interval) {}

CLoggedOnRegister::~CLoggedOnRegister() { Update("", "", false, true, false); }

void CLoggedOnRegister::SetOwner(const char* name) {
    SetSecondField(name ? CString(name) : GetUserAndComputerName(false));
}

bool CLoggedOnRegister::IsRegistered(const char* folder, const char* owner) {
    SetFolder(folder);
    if (m_strFolder.IsEmpty()) return false;
    if (Update(m_strFolder, m_strText, m_bAllowShared, false, true) != RECORD_FILE_LISTED) return false;
    for (int i = 0; i < m_arrNames.GetSize(); ++i)
        if (m_arrNames[i] == owner && m_arrTexts[i] == m_strText) return true;
    return false;
}

void CLoggedOnRegister::ListHolders(const char* folder) {
    SetFolder(folder);
    Update(m_strFolder, m_strText, m_bAllowShared, false, true);
    CString currentFolder = m_strFolder, currentText = m_strText;
    Update(currentFolder, currentText, m_bAllowShared, false, false);
}

CMessageQueueFile::CMessageQueueFile(const char* fileName, int capacity, int interval)
    : CRecordFileBase(RECORD_SIZE, fileName, capacity, interval) {}

int CMessageQueueFile::Post(const char* folder, const char* message) {
    SetSecondField(message);
    return Update(folder, message, false, false, false);
}

int CMessageQueueFile::Remove(const char* folder, const char* message) {
    SetFolder(folder);
    m_strText = message;
    SetSecondField(message);
    // The removal always reaches the file, whatever the object did before.
    m_nCounter = m_nInterval + 1;
    return Update(m_strFolder, message, false, true, false);
}

void CMessageQueueFile::DeleteRegisterFile() {
    CString path;
    path.Format("%s\\LDZVP.LDF", (const char*)m_strFolder);
    DeleteFile(path);
}

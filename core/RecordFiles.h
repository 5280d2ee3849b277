// Record files shared by the computers and programs of one site: arrays of
// fixed-size records in "%s\%s.LDF", each pass done under an exclusive lock.
#pragma once

#include <string>

#include "platform/Collections.h"

// Results of Update.
enum : int {
    RECORD_FILE_DONE = 0,
    RECORD_FILE_LOCKED = 1,
    RECORD_FILE_FULL = 2,
    RECORD_FILE_HELD = 3,
    RECORD_FILE_LISTED = 4,
};

class CRecordFileBase {
public:
    enum : int { TEXT_FIELD_SIZE = 257, OPEN_ATTEMPTS = 20, OPEN_PAUSE_MS = 500 };

    CRecordFileBase(int recordSize, const char* fileName, int capacity, int interval);
    virtual ~CRecordFileBase() = default;

    int Update(const char* folder, const char* text, bool allowShared, bool remove, bool list);
    void SetFolder(const char* folder) { m_strFolder = folder; }
    CString GetFilePath() const;
    int RecordSize() const { return m_nRecordSize; }

    std::string m_ownRecord;
    int m_nCapacity;
    CString m_strFileName;
    CString m_strText;
    CString m_strFolder;
    int m_nLastResult = RECORD_FILE_LISTED;
    CString m_strHolderName;
    int m_nCounter = 0;
    int m_nInterval;
    // Tries at opening the file before a pass gives up as locked.
    int m_nOpenAttempts = OPEN_ATTEMPTS;
    bool m_bAllowShared = false;
    int m_nRecordCount = 0;
    CStringArray m_arrNames;
    // The texts of the records a list pass found, beside their names.
    CStringArray m_arrTexts;

protected:
    // Puts the scrambled text into a field, cut so that it fits with its zero.
    static void PutField(std::string& record, int offset, int size, const CString& plain);
    static CString FieldText(const std::string& record, int offset, int size);
    void SetSecondField(const CString& plain);

private:
    int m_nRecordSize;
};

// 288-byte records: a text and the owning computer's name.
class CLoggedOnRegister : public CRecordFileBase {
public:
    enum : int { RECORD_SIZE = 288 };
    CLoggedOnRegister(const char* fileName, int capacity, int interval);
    ~CLoggedOnRegister() override;
    CString GetHolderName() const { return m_strHolderName; }
    CString GetHolder() const { return m_strHolderName; }
    void ListHolders(const char* folder);
    // The owner written with this object's record: the name given, or this computer's.
    void SetOwner(const char* name = nullptr);
    // Sets the folder and tells whether the register holds this object's entry
    // text under owner (names compared exactly).
    bool IsRegistered(const char* folder, const char* owner);
};

// The entry under which the next invoice numbers and product ids are handed out;
// it and a computer's other entry (an order lock) never drop each other.
#define TVLO_COMPANY_ENTRY "COMPANY"

// 544-byte records: a text and a long second field (the owner's name, or a
// posted message).
class CMessageQueueFile : public CRecordFileBase {
public:
    enum : int { RECORD_SIZE = 544 };
    CMessageQueueFile(const char* fileName, int capacity, int interval);
    int Post(const char* folder, const char* message);
    // Takes every record of this message out of the queue of the folder.
    int Remove(const char* folder, const char* message);
    // Deletes the logged-on register ("LDZVP") of the current folder.
    void DeleteRegisterFile();
};

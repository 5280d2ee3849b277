// CIniCache: the program's INI files, read through the profile functions or,
// in cache mode, from the whole file text held in memory; in fast mode writes
// edit that text and the file is written back once, when the object ends.
#pragma once

#include <vector>

#include "platform/Collections.h"

class CIniCache {
public:
    CIniCache(const char* fileName, bool inProgramFolder = true, bool cache = true, bool fast = false);
    virtual ~CIniCache();
    CIniCache(const CIniCache&) = delete;
    CIniCache& operator=(const CIniCache&) = delete;

    bool GetString(const CString& section, const CString& key, CString& text, const CString& defaultValue = CString());
    bool GetInt(const CString& section, const CString& key, int& value, int defaultValue = 0);
    bool GetBool(const CString& section, const CString& key, bool& value, bool defaultValue = false);
    bool WriteString(const CString& section, const CString& key, const CString& text);
    bool WriteInt(const CString& section, const CString& key, int value);
    bool WriteBool(const CString& section, const CString& key, bool value);
    // An empty key deletes the whole section.
    bool DeleteEntry(const CString& section, const CString& key);
    void DropCache();
    // Points the reader and writer at another file (a full path) and forgets the cached text of the old one;
    // fast-mode edits not yet written go to the old file first.
    void SetFile(const CString& fullPath);

    // These three always read the file itself.
    void GetSectionNames();
    void GetSectionEntries(const CString& section);
    static bool SplitEntry(const CString& line, CString& key, CString& value);

    const CString& GetFilePath() const { return m_strFile; }

    CString m_strFile;
    CStringArray m_arrSectionNames;
    CStringArray m_arrSectionEntries;
    bool m_bCache;
    bool m_bFast;

protected:
    bool WriteEntry(const CString& section, const char* key, const char* value);
    bool UpdateCachedText(const CString& section, const CString& key, const CString& value, bool deleteSection,
                          bool deleteKey);

private:
    struct Edit {
        CString section, key, value;
        bool deleteSection, deleteKey;
    };
    // Loads the file into the cached text; false when nothing could be loaded.
    bool LoadCachedText(bool forWriting);
    void SelectSection(const CString& section);
    // Applies one edit to the cached text; true when it changed the content.
    bool ApplyEdit(const Edit& edit);
    void WriteBack();

    CString m_strCachedText;
    CString m_strSectionText;
    CString m_strTextBefore;
    CString m_strTextAfter;
    CString m_strCurrentSection;
    int m_nHeaderPos = -1;
    bool m_bLoaded = false;
    bool m_bExistenceTested = false;
    bool m_bFileExists = false;
    bool m_bChanged = false;
    std::vector<Edit> m_edits;
};

// CFieldValueListStore: the named field value lists of "QW_TarvelloFieldListDef.ini", loaded on first use,
// changed in memory by the list manager and written back whole; it keeps the field choice store filled.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/Collections.h"

class CFieldValueLists;

struct CFieldValueList {
    long m_nID = 0;
    CString m_sName;
    CString m_sType = "Text";
    CStringArray m_arrItems;
    bool m_bAllowCustomValue = false;
    bool m_bDeleted = false;
    bool m_bChanged = false;
};

class CFieldValueListStore {
public:
    static constexpr int kMaxLists = 200;
    static const char* const kFileName;

    CFieldValueListStore();

    // Reads the file; changes not saved are dropped. Fills the field choice store.
    void Load();
    // Writes every list not deleted into a new file that replaces the old one whole; false (reported) on failure.
    bool Save();

    // Slot of the list with this id, -1 when there is none or it is deleted.
    int FindIndex(long id) const;
    bool HasList(long id) const;
    // The lists offered for a field type (a "Text" list for every type; an empty type takes all), with their
    // ids; an empty entry of id 0 first when asked for.
    void GetComboEntries(const CString& type, bool addEmptyEntry, CStringArray& names, CDWordArray& ids) const;
    void GetListNamesOfType(CStringArray& names, const CString& type) const;

    // A new list (a copy of the items, type and custom-value flag of copyId when it names a list); its id,
    // or 0 when all slots are used.
    long AddList(long copyId, const CString& name, const CString& type);
    void DeleteList(long id);
    void RenameList(long id, const CString& name);
    void MarkChanged(long id);
    // Takes the values into a changed list; refuses an empty set with "Please add values to the list".
    bool SetItems(long id, const CStringArray& items);
    void GetItems(long id, CStringArray& items) const;
    bool GetAllowCustomValue(long id) const;
    void SetAllowCustomValue(long id, bool allow);
    CString GetName(long id) const;
    CString GetType(long id) const;
    // 1 and the item, or -1 and the index as text.
    int GetValue(long id, long index, CString& text) const;
    bool IsAnyChanged() const;

    // Entries in use, deleted ones included until the next Load.
    int GetCount() const { return m_nCount; }
    bool IsFull() const { return m_nCount >= kMaxLists; }
    long GetHighestId() const { return m_nHighestId; }

    // Puts the lists not deleted into the store the field choices and editors read.
    void PublishTo(CFieldValueLists& lists) const;

private:
    const CFieldValueList* Find(long id) const;
    CFieldValueList* Find(long id);

    std::vector<CFieldValueList> m_slots;
    long m_nHighestId = 0;
    int m_nCount = 0;
};

// The single store, loaded on first use.
CFieldValueListStore* GetFieldValueListStore();

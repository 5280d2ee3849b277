// The field value list store and its INI file.
#include "views/FieldValueListStore.h"

#include <cstdlib>
#include <memory>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/ProgramState.h"
#include "database/FieldValueLists.h"
#include "platform/Profile.h"
#include "platform/Window.h"

// Keeps up to 200 named value lists in memory, reads them from an INI file and writes them back as
// a whole. A deleted list keeps its slot under a flag, and the methods that take an id go through
// FindIndex, which hides deleted lists. Edits change the slots alone; the store of
// GetFieldValueLists sees them once PublishTo runs, which Load and Save do at their end. AddList,
// RenameList or MarkChanged has to come before SetItems, which passes over a list not marked as
// changed.
const char* const CFieldValueListStore::kFileName = "QW_TarvelloFieldListDef.ini";

namespace {
const char* const kDetails = "ListDetails";
const char* const kSectionPrefix = "Field_Value_List_";
// The length of kSectionPrefix without its terminating zero. Load skips this many characters to
// reach the id, so the two must change together.
const int kPrefixLength = 17;

std::unique_ptr<CFieldValueListStore> g_pStore;

// Drops the store with its unsaved edits. The next GetFieldValueListStore call builds and loads a
// new one, so a pointer obtained earlier must not be used after a reset.
void ResetFieldValueListStore() { g_pStore.reset(); }
// Exists for its initialiser, which registers the reset while the program's statics are set up.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetFieldValueListStore);

void AddEntry(CString& text, const char* key, const CString& value) { text += CString(key) + "=" + value + "\r\n"; }
}  // namespace

// All slots are made here and the vector is not resized later, so the pointers from Find stay
// valid; m_nCount tells how many slots are in use.
CFieldValueListStore::CFieldValueListStore() : m_slots(kMaxLists) {}

void CFieldValueListStore::Load() {
    try {
        g_nErrorCode = -1201;
        m_nHighestId = 0;
        m_nCount = 0;
        CIniCache ini(kFileName);
        int version = 0;
        // The number read is not compared with anything; GetInt's result alone decides whether the
        // lists are read.
        if (ini.GetInt(kDetails, "Version", version, 0)) {
            ini.GetSectionNames();
            // Save writes ListDetails as the first section, and the loop starts past the first
            // name.
            for (int i = 1; i < ini.m_arrSectionNames.GetSize() && m_nCount < kMaxLists; ++i) {
                const CString section = ini.m_arrSectionNames[i];
                // "Field_Value_List_12" gives id 12. A name that is too short, or has no number
                // after the prefix, gives 0 and is skipped, since 0 stands for no list.
                long id = section.GetLength() > kPrefixLength ? std::atol(section.Mid(kPrefixLength)) : 0;
                if (id == 0) continue;
                CFieldValueList list;
                list.m_nID = id;
                if (id > m_nHighestId) m_nHighestId = id;
                ini.GetString(section, "Name", list.m_sName);
                ini.GetString(section, "Type", list.m_sType, "Text");
                ini.GetBool(section, "AllowCustomValue", list.m_bAllowCustomValue, false);
                int count = 0;
                ini.GetInt(section, "ItemCount", count, 0);
                for (int item = 0; item < count; ++item) {
                    CString key, value;
                    key.Format("Item%d", item);
                    ini.GetString(section, key, value);
                    list.m_arrItems.Add(value);
                }
                // Overwriting the whole slot also clears the deleted and changed flags that an
                // earlier use left there.
                m_slots[m_nCount++] = std::move(list);
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Stands outside the try block so that lists read before a failure are still published.
    PublishTo(*GetFieldValueLists());
}

bool CFieldValueListStore::Save() {
    try {
        g_nErrorCode = -1202;
        CString text = CString("[") + kDetails + "]\r\n";
        AddEntry(text, "Version", "1");
        for (int i = 0; i < m_nCount; ++i) {
            const CFieldValueList& list = m_slots[i];
            // Leaving the list out of the text is what removes it from the file; its slot stays in
            // use until the next Load.
            if (list.m_bDeleted) continue;
            CString header;
            header.Format("[%s%ld]\r\n", kSectionPrefix, list.m_nID);
            text += header;
            AddEntry(text, "Name", list.m_sName);
            AddEntry(text, "Type", list.m_sType);
            AddEntry(text, "AllowCustomValue", list.m_bAllowCustomValue ? "1" : "0");
            CString count;
            count.Format("%d", static_cast<int>(list.m_arrItems.GetSize()));
            AddEntry(text, "ItemCount", count);
            for (int item = 0; item < list.m_arrItems.GetSize(); ++item) {
                CString key;
                key.Format("Item%d", item);
                AddEntry(text, key, list.m_arrItems[item]);
            }
        }
        const CString path = GetProgramFilePath(kFileName);
        // Declared outside the inner block so that the lock object is gone before a failure is
        // reported or the lists are published.
        bool written = false;
        {
            // Readers see the old file or the new one, never a part.
            CProfileFileLock lock(path);
            written = lock.IsLocked() && WriteFileText(path, text);
        }
        if (!written) {
            ReportErrorText("The field value lists could not be saved to " + path);
            return false;
        }
        PublishTo(*GetFieldValueLists());
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

const CFieldValueList* CFieldValueListStore::Find(long id) const {
    int index = FindIndex(id);
    return index < 0 ? nullptr : &m_slots[index];
}

CFieldValueList* CFieldValueListStore::Find(long id) {
    int index = FindIndex(id);
    return index < 0 ? nullptr : &m_slots[index];
}

// The first slot with the id decides, even when it is deleted, so a later slot with the same id is
// never found. With id 5 in slots 0 and 3 the result is 0, and -1 once slot 0 is deleted.
int CFieldValueListStore::FindIndex(long id) const {
    if (id == 0) return -1;
    for (int i = 0; i < m_nCount; ++i)
        if (m_slots[i].m_nID == id) return m_slots[i].m_bDeleted ? -1 : i;
    return -1;
}

bool CFieldValueListStore::HasList(long id) const { return FindIndex(id) >= 0; }

// names and ids grow in step, so one index gives both a list's name and its id.
void CFieldValueListStore::GetComboEntries(const CString& type, bool addEmptyEntry, CStringArray& names,
                                           CDWordArray& ids) const {
    names.RemoveAll();
    ids.RemoveAll();
    if (addEmptyEntry) {
        names.Add("");
        ids.Add(0);
    }
    for (int i = 0; i < m_nCount; ++i) {
        const CFieldValueList& list = m_slots[i];
        if (list.m_bDeleted) continue;
        if (!type.IsEmpty() && list.m_sType != "Text" && list.m_sType != type) continue;
        names.Add(list.m_sName);
        ids.Add(static_cast<DWORD>(list.m_nID));
    }
}

// Unlike GetComboEntries this matches the type exactly: "Text" lists appear only when "Text" is
// asked for.
void CFieldValueListStore::GetListNamesOfType(CStringArray& names, const CString& type) const {
    names.RemoveAll();
    for (int i = 0; i < m_nCount; ++i)
        if (!m_slots[i].m_bDeleted && m_slots[i].m_sType == type) names.Add(m_slots[i].m_sName);
}

// Find gives null for a copyId that is 0, unknown or deleted, and only then does type count. The
// id is one above the highest so far: after 7 comes 8, and deleting list 8 does not free that
// number before the next Load. The list starts out marked as changed, so SetItems accepts values
// for it at once.
long CFieldValueListStore::AddList(long copyId, const CString& name, const CString& type) {
    try {
        g_nErrorCode = -1203;
        if (IsFull()) return 0;
        CFieldValueList list;
        if (const CFieldValueList* from = Find(copyId)) {
            list.m_sType = from->m_sType;
            list.m_bAllowCustomValue = from->m_bAllowCustomValue;
            list.m_arrItems.Copy(from->m_arrItems);
        } else {
            list.m_sType = type;
        }
        list.m_nID = ++m_nHighestId;
        list.m_sName = name;
        list.m_bChanged = true;
        m_slots[m_nCount++] = std::move(list);
        return m_nHighestId;
    } catch (...) {
        ReportCurrentException();
        return 0;
    }
}

// The slot still counts towards the limit of 200, and the changed flag lets IsAnyChanged report
// the deletion.
void CFieldValueListStore::DeleteList(long id) {
    if (CFieldValueList* list = Find(id)) {
        list->m_bDeleted = true;
        list->m_bChanged = true;
    }
}

void CFieldValueListStore::RenameList(long id, const CString& name) {
    if (CFieldValueList* list = Find(id)) {
        list->m_sName = name;
        list->m_bChanged = true;
    }
}

void CFieldValueListStore::MarkChanged(long id) {
    if (CFieldValueList* list = Find(id)) list->m_bChanged = true;
}

bool CFieldValueListStore::SetItems(long id, const CStringArray& items) {
    CFieldValueList* list = Find(id);
    // True here means there was nothing to do: no such list, or one not marked as changed. The
    // items are not stored then.
    if (!list || !list->m_bChanged) return true;
    if (items.GetSize() == 0) {
        AfxMessageBox("Please add values to the list");
        return false;
    }
    list->m_arrItems.Copy(items);
    return true;
}

void CFieldValueListStore::GetItems(long id, CStringArray& items) const {
    items.RemoveAll();
    if (const CFieldValueList* list = Find(id)) items.Copy(list->m_arrItems);
}

bool CFieldValueListStore::GetAllowCustomValue(long id) const {
    const CFieldValueList* list = Find(id);
    return list && list->m_bAllowCustomValue;
}

void CFieldValueListStore::SetAllowCustomValue(long id, bool allow) {
    if (CFieldValueList* list = Find(id)) list->m_bAllowCustomValue = allow;
}

CString CFieldValueListStore::GetName(long id) const {
    const CFieldValueList* list = Find(id);
    return list ? list->m_sName : CString();
}

CString CFieldValueListStore::GetType(long id) const {
    const CFieldValueList* list = Find(id);
    return list ? list->m_sType : CString();
}

// An index outside the items, or an id without a list, is no error: item 2 of a list with two
// items gives the text "2" and -1.
int CFieldValueListStore::GetValue(long id, long index, CString& text) const {
    const CFieldValueList* list = Find(id);
    if (list && index >= 0 && index < list->m_arrItems.GetSize()) {
        text = list->m_arrItems[index];
        return 1;
    }
    text.Format("%ld", index);
    return -1;
}

bool CFieldValueListStore::IsAnyChanged() const {
    for (int i = 0; i < m_nCount; ++i)
        if (m_slots[i].m_bChanged) return true;
    return false;
}

void CFieldValueListStore::PublishTo(CFieldValueLists& lists) const {
    lists.RemoveAll();
    // The test that FindIndex leads back to the same slot drops deleted lists and later duplicates
    // of an id in one go.
    for (int i = 0; i < m_nCount; ++i)
        if (FindIndex(m_slots[i].m_nID) == i)
            lists.SetList(m_slots[i].m_nID, m_slots[i].m_arrItems, m_slots[i].m_bAllowCustomValue);
}

CFieldValueListStore* GetFieldValueListStore() {
    if (!g_pStore) {
        // The pointer is set before Load runs, so a call made during loading would get this store
        // and not start a second one.
        g_pStore = std::make_unique<CFieldValueListStore>();
        g_pStore->Load();
    }
    return g_pStore.get();
}

// COrderViews: load and save of the order list's views files.
#include "mainwindow/OrderViews.h"

#include <memory>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/ViewField.h"
#include "mainwindow/IniText.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/NumberedKey.h"
#include "mainwindow/ViewColumnOrder.h"
#include "platform/File.h"
#include "platform/Profile.h"
#include "platform/Time.h"

namespace {

// Loads the order list's views into CViewField objects and writes them back to the user views
// file. LoadViews first settles on a usable user file through ReadViewList, then merges the field
// catalogue, the user file and the registry widths into one object per catalogue field. SaveViews
// goes the other way: widths to the registry, then backups, then the text from BuildUserFileText.
// That text leaves out many values a load would supply by itself, so the defaults in both methods
// must stay in step.
const char* const kCaption = "Tarvello Order Processing";

void Show(const char* text) { theLog.ShowAndLog(text, kCaption, MB_OK); }

void Log(const char* text) { theLog.AppendLogLine(text, false, false); }

CString ProgramFile(const char* name) { return GetProgramFilePath(name); }

// Copies a file of the program folder over the user views file.
void CopyOverUserFile(const char* name) { CopyFile(ProgramFile(name), ProgramFile(TVLO_USER_FIELDS_FILE), FALSE); }

// Only the return value counts and the number read is dropped, so this tests that the entry is
// there; whether the list behind it is usable is left to m_list.Load.
bool HasViewCount(CIniCache& user) {
    int views = 0;
    return user.GetInt("Views", "NumViews", views, 0);
}

}  // namespace

COrderViews::~COrderViews() { FreeFields(); }

// The field array owns its objects, so pointers taken from it dangle after this call. The
// catalogue sort types share the field index, so both arrays must be emptied together or the next
// load would pair fields with old sort types.
void COrderViews::FreeFields() {
    for (int i = m_arrFields.GetSize() - 1; i >= 0; --i) delete m_arrFields[i];
    m_arrFields.RemoveAll();
    m_arrCatalogueSortTypes.RemoveAll();
    m_arrColumnOrder.RemoveAll();
}

void COrderViews::UpdateClassFlags(int view) {
    // Both flags are cleared before the range check, so a view outside the range leaves them false
    // instead of keeping the last view's answer.
    m_bLineColumns = m_bClass14Columns = false;
    if (view < 0 || view >= kMaxFieldViews) return;
    for (int i = 0; i < m_arrFields.GetSize(); ++i) {
        const CViewField* field = m_arrFields[i];
        if (field->m_nOrder[view] == 0) continue;
        if (IsLineFieldClass(field->m_nClass)) m_bLineColumns = true;
        if (field->m_nClass == 14) m_bClass14Columns = true;
    }
}

void COrderViews::ReadViewList(int& currentView) {
    std::unique_ptr<CIniCache> user = std::make_unique<CIniCache>(TVLO_USER_FIELDS_FILE);
    if (!HasViewCount(*user)) {
        Log("No Views found in QW_TarvelloOrderUsrFields.ini\n");
        Log("Copying backup file and re-trying\n");
        CopyOverUserFile(TVLO_USER_FIELDS_BACKUP);
        user = std::make_unique<CIniCache>(TVLO_USER_FIELDS_FILE);
        if (HasViewCount(*user)) {
            Show("We were unable to open your view file and so have restored your last automatic backup");
        } else {
            Log("No Views found in QW_TarvelloOrderUsrFields.bak\n");
            Log("Copying default file and re-trying\n");
            CopyOverUserFile(TVLO_USER_FIELDS_DEFAULT);
            user = std::make_unique<CIniCache>(TVLO_USER_FIELDS_FILE);
            if (HasViewCount(*user)) {
                Show(
                    "We were unable to open your view file or your automatic backup and so have restored our "
                    "default views, please manually restore or reimport any views you have changed");
            }
        }
    }
    // Works on whichever file was settled on above. If it fails, one view is made by hand, and
    // m_bViewsChanged is set so that the next SaveViews writes it to the user file.
    if (!m_list.Load(*user, &m_nViewsNamed)) {
        m_list.m_views.assign(1, CViewListEntry());
        m_list.m_views[0].strName = "Default View";
        m_nViewsNamed = 1;
        m_bViewsChanged = true;
        Log("No Views found in QW_TarvelloOrderUsrFieldsDefault.ini, emergency view will be created\n");
        Show(
            "We were unable to open your view file and so have created a default view, please manually restore or "
            "reimport any views you have changed");
    }
    if (m_nViewsNamed > kMaxViews) {
        CString text;
        text.Format("Your view file holds %d views; only the first %d views are loaded", m_nViewsNamed, kMaxViews);
        Show(text);
    }
    if (GetViewCount() == 0) Log("Error in number of views\n");
    // With 3 views, a currentView of 5 becomes 2. With none it becomes -1 here and the next line
    // lifts it to 0.
    if (currentView >= GetViewCount()) currentView = GetViewCount() - 1;
    if (currentView < 0) currentView = 0;
}

// Can be called again, as the old fields are freed first. An exception is reported here and not
// passed on, so the result is then the number of fields added before it.
int COrderViews::LoadViews(int& currentView) {
    try {
        g_nErrorCode = -112200;
        FreeFields();
        // Must be cleared before ReadViewList, which sets it again when it has to make the default
        // view.
        m_bViewsChanged = false;
        m_bRestoredSavedViews = false;
        ReadViewList(currentView);
        const int views = GetViewCount();

        g_nErrorCode = -112201;
        CIniCache fields(TVLO_ORDER_FIELDS_FILE);
        // Opened only after ReadViewList, which may have replaced the user file by the backup or
        // the defaults.
        CIniCache user(TVLO_USER_FIELDS_FILE);
        CRegistryKey reg;
        bool anyOrder = false;
        // Sections are numbered from 1 without gaps: the first one lacking an ID ends the loop.
        // BuildUserFileText relies on this when it names the section of index i as number i + 1.
        for (long n = 1;; ++n) {
            const CString section = NumberedKey("Field", n);
            CString idText;
            if (!fields.GetString(section, "ID", idText, "") || idText.IsEmpty()) break;
            const long id = std::atol(idText);
            CString fieldSql, name;
            int enabled = 1, fieldClass = 1, sortType = 1, filterType = 1, catalogueSort = 1;
            fields.GetString(section, "FieldSQL", fieldSql, "");
            fields.GetInt(section, "Enabled", enabled, 1);
            fields.GetInt(section, "Class", fieldClass, 1);
            fields.GetInt(section, "SortType", catalogueSort, 1);
            if (!user.GetInt(section, "SortType", sortType, 1)) sortType = catalogueSort;
            if (!user.GetInt(section, "FilterType", filterType, 1)) fields.GetInt(section, "FilterType", filterType, 1);
            fields.GetString(section, "Name", name, "");

            int catalogueWidth = 100, width = 0, defaultWidth = 0;
            fields.GetInt(section, "Width", catalogueWidth, 100);
            // Registry widths go by field ID, not by section number, and 0 stands for none stored.
            // A stored 140 sets width and default to 140, so the save writes no Width entry. With
            // none stored, a catalogue width of 100 and a user width of 80 differ, and the save
            // writes 80.
            const int stored = reg.ReadInt(REG_PRODUCT_TVLO, TVLO_SECTION_ID_WIDTHS, NumberedKey("", id), 0);
            if (stored == 0) {
                defaultWidth = catalogueWidth;
                user.GetInt(section, "Width", width, catalogueWidth);
            } else {
                defaultWidth = width = stored;
            }
            bool noExport = false, total = false, catalogueEdit = true, userEdit = true;
            int listId = 0;
            user.GetBool(section, "NoExport", noExport, false);
            user.GetBool(section, "Total", total, false);
            user.GetInt(section, "ListID", listId, 0);
            fields.GetBool(section, "Edit", catalogueEdit, true);
            // The user file can only take editing away: when the catalogue forbids it, the user's
            // entry is not even read.
            if (catalogueEdit) user.GetBool(section, "Edit", userEdit, true);

            auto* field =
                new CViewField(id, name, sortType, width, fieldSql, filterType, enabled == 1, fieldClass, 0, noExport,
                               total, defaultWidth, catalogueEdit, catalogueEdit && userEdit, listId);
            m_arrFields.Add(field);
            m_arrCatalogueSortTypes.Add(static_cast<UINT>(catalogueSort));
            for (long v = 1;; ++v) {
                CString value;
                if (!user.GetString(section, NumberedKey("Value", v), value, "")) break;
                field->m_arrValues.Add(value);
            }
            CString userName, userLookup, catalogueLookup;
            user.GetString(section, "Name", userName, "");
            user.GetString(section, "LookupSQL", userLookup, "");
            fields.GetString(section, "LookupSQL", catalogueLookup, "");
            for (long v = 0; v < views; ++v) {
                int order = 0, type = kNoInlineFilterCriterion;
                bool on = false;
                if (user.GetInt(section, NumberedKey("Order", v), order, 0)) anyOrder = true;
                field->m_nOrder[v] = order;
                CString caption, lookup;
                // An empty caption counts as missing. The view's own name comes first, then the
                // user's name for the field in all views, then the catalogue name; the lookup SQL
                // below falls back the same way.
                if (!user.GetString(section, NumberedKey("Name", v), caption, "") || caption.IsEmpty())
                    caption = userName.IsEmpty() ? name : userName;
                field->m_sCaption[v] = caption;
                if (!user.GetString(section, NumberedKey("LookupSQL", v), lookup, "") || lookup.IsEmpty())
                    lookup = userLookup.IsEmpty() ? catalogueLookup : userLookup;
                field->m_sLookupSQL[v] = lookup;
                user.GetString(section, NumberedKey("InlineFilterValue", v), field->m_sInlineFilterValue[v], "");
                user.GetString(section, NumberedKey("InlineFilterValue2", v), field->m_sInlineFilterValue2[v], "");
                user.GetInt(section, NumberedKey("InlineFilterType", v), type, kNoInlineFilterCriterion);
                field->m_nInlineFilterType[v] = type;
                user.GetBool(section, NumberedKey("InlineFilterOn", v), on, false);
                field->m_bInlineFilterOn[v] = on ? 1 : 0;
            }
        }
        // Without any order entry no column would be shown, so the first view gets every field in
        // catalogue order, as 1, 2, 3 and on.
        if (!anyOrder && views > 0) {
            for (int i = 0; i < m_arrFields.GetSize(); ++i) {
                m_arrFields[i]->m_nOrder[0] = i + 1;
                m_arrFields[i]->m_bDefaultOrderAssigned = 1;
            }
        }
        UpdateClassFlags(currentView);
        g_nErrorCode = -112202;
        if (CheckViewColumnOrder(*this, currentView)) m_bRestoredSavedViews = true;
    } catch (...) {
        ReportCurrentException();
    }
    return m_arrFields.GetSize();
}

CString COrderViews::BuildUserFileText() const {
    CIniText ini;
    const int views = GetViewCount();
    for (int i = 0; i < m_arrFields.GetSize(); ++i) {
        const CViewField& f = *m_arrFields[i];
        ini.Section(NumberedKey("Field", i + 1));
        if (f.m_nWidth != f.m_nDefaultWidth) ini.Put("Width", f.m_nWidth);
        // Against the catalogue, so that a sort type of the user file stays.
        if (f.m_nSortTypeInUse != static_cast<long>(m_arrCatalogueSortTypes[i]))
            ini.Put("SortType", f.m_nSortTypeInUse);
        // In all other cases the entry is left out, and the next load takes the filter type from
        // the catalogue, or 1 if it has none.
        if ((f.m_nClass == 11 || f.m_nClass == 12 || f.m_nFilterType == 10 || f.m_nFilterType == 15) &&
            f.m_nFilterType != 1)
            ini.Put("FilterType", f.m_nFilterType);
        if (f.m_bNoExport) ini.Put("NoExport", 1);
        if (f.m_bTotal) ini.Put("Total", 1);
        if (f.m_bEditable && !f.m_bEditAllowed) ini.Put("Edit", 0);
        if (f.m_nListID != 0) ini.Put("ListID", f.m_nListID);
        // Empty values are skipped and the rest numbered on without a gap, since the load stops at
        // the first missing number: "A", "", "B" become Value 1 "A" and Value 2 "B".
        long number = 0;
        for (int k = 0; k < f.m_arrValues.GetSize(); ++k)
            if (!f.m_arrValues[k].IsEmpty()) ini.Put(NumberedKey("Value", ++number), f.m_arrValues[k]);
        for (long v = 0; v < views; ++v) {
            // A missing order reads back as 0, not shown. If no field has an order in any view,
            // the next load falls back to showing all fields in the first view.
            if (f.m_nOrder[v] != 0) ini.Put(NumberedKey("Order", v), f.m_nOrder[v]);
            if (f.m_sCaption[v] != f.m_sName) ini.Put(NumberedKey("Name", v), f.m_sCaption[v]);
            if (f.m_bInlineFilterOn[v]) ini.Put(NumberedKey("InlineFilterOn", v), 1);
            const bool hasValue = !f.m_sInlineFilterValue[v].IsEmpty() || !f.m_sInlineFilterValue2[v].IsEmpty();
            if (!f.m_sInlineFilterValue[v].IsEmpty())
                ini.Put(NumberedKey("InlineFilterValue", v), f.m_sInlineFilterValue[v]);
            if (!f.m_sInlineFilterValue2[v].IsEmpty())
                ini.Put(NumberedKey("InlineFilterValue2", v), f.m_sInlineFilterValue2[v]);
            const long type = f.m_nInlineFilterType[v];
            // A criterion that needs a value is dropped when both values are empty, so it comes
            // back as no criterion; one that needs none is kept without a value.
            if (type != kNoInlineFilterCriterion && (!NeedsFilterValue(type) || hasValue))
                ini.Put(NumberedKey("InlineFilterType", v), type);
            if (!f.m_sLookupSQL[v].IsEmpty()) ini.Put(NumberedKey("LookupSQL", v), f.m_sLookupSQL[v]);
        }
    }
    return ini.m_text + m_list.SectionText();
}

void COrderViews::SaveViews() {
    try {
        g_nErrorCode = -112210;
        CRegistryKey reg;
        // Widths are stored on every call, ahead of the early return below, so a resized column is
        // kept even when the views did not change.
        for (int i = 0; i < m_arrFields.GetSize(); ++i)
            reg.WriteInt(REG_PRODUCT_TVLO, TVLO_SECTION_ID_WIDTHS, NumberedKey("", m_arrFields[i]->m_nID),
                         static_cast<int>(m_arrFields[i]->m_nWidth));

        const CString userFile = ProgramFile(TVLO_USER_FIELDS_FILE);
        const CString newFile = ProgramFile(TVLO_USER_FIELDS_NEW);
        // Copied before the user file is replaced, so the backup holds the state before this save;
        // ReadViewList falls back on it.
        CopyFile(userFile, ProgramFile(TVLO_USER_FIELDS_BACKUP), FALSE);
        DeleteFile(newFile);

        g_nErrorCode = -112211;
        const COleDateTime now = COleDateTime::GetCurrentTime();
        const int today = static_cast<int>(static_cast<double>(now));
        const int last = reg.ReadInt(REG_PRODUCT_TVLO, "", "LastIniBackup", 0);
        // Both numbers are whole days and the limit is strict: with the last backup on day 45000,
        // day 45030 gives 30 and makes no copy, day 45031 does. A missing entry reads as 0 and
        // leads to a copy at once.
        if (m_bViewsChanged || today - last > 30) {
            CString dated;
            dated.Format("%sViewsBackup\\QW_TarvelloOrderUsrFields%ld-%ld-%ld-%ld-%ld.ini", GetProgramFilePath(""),
                         static_cast<long>(now.GetYear()), static_cast<long>(now.GetMonth()),
                         static_cast<long>(now.GetDay()), static_cast<long>(now.GetHour()),
                         static_cast<long>(now.GetMinute()));
            CreateFolderPath(dated, true);
            CopyFile(userFile, dated, FALSE);
            reg.WriteInt(REG_PRODUCT_TVLO, "", "LastIniBackup", today);
        }
        if (!m_bViewsChanged) return;

        g_nErrorCode = -112212;
        // The new file is written whole under a temporary name, then renamed
        // over the user file, so a crash leaves the old or the new file.
        bool saved = WriteFileText(newFile, BuildUserFileText());
        if (saved) {
            CProfileFileLock lock(userFile);
            saved = MoveFileEx(newFile, userFile, MOVEFILE_REPLACE_EXISTING) != FALSE;
        }
        if (!saved) {
            Show(
                "The changes you have made to your view file cannot be saved, pleae check that your file "
                "(QW_TarvelloOrderUseFields.ini) is not read only");
            // m_bViewsChanged stays set, so the next SaveViews tries again.
            return;
        }
        m_bViewsChanged = false;
    } catch (...) {
        ReportCurrentException();
    }
}

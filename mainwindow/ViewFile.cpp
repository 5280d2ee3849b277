// View files: the export of one view and its import as a new view or over the view of its name.
#include "mainwindow/ViewFile.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "database/ViewField.h"
#include "mainwindow/IniText.h"
#include "mainwindow/NumberedKey.h"
#include "mainwindow/OrderViews.h"
#include "platform/Window.h"
#include "views/StoredFilterCondition.h"

namespace {

// Writes one view as INI text and reads such a file back into the views. The export puts the
// options in one section and each shown column in a numbered section of its own. The import first
// reads all columns into a local list, then finds or adds the target view, and only after that
// changes options and fields. Both directions walk the same key table, so an option added there is
// exported and imported alike. Column positions are not stored as numbers: the order of the
// numbered sections carries them.
const char* const kDetails = "ViewDetails";

// Decides how a value is normalised in both directions: Bool becomes 1 or 0, Int goes through atol
// so that text without a number becomes 0, and Text stays as it is.
enum class Kind { Bool, Int, Text };
struct DetailKey {
    const char* name;
    Kind kind;
};
// The record's keys in the order they are written.
const DetailKey kDetailKeys[] = {
    {"IncQuotes", Kind::Bool},       {"IncFooter", Kind::Bool},
    {"IncHeader", Kind::Bool},       {"IncTots", Kind::Bool},
    {"IncAll", Kind::Bool},          {"IncHeaders", Kind::Bool},
    {"IncMemo", Kind::Bool},         {"OutputFormat", Kind::Int},
    {"OrdersSameLine", Kind::Bool},  {"GroupOrdersByDay", Kind::Bool},
    {"SpecialFormat", Kind::Int},    {"InvoiceNumber", Kind::Bool},
    {"IncludeColumn", Kind::Bool},   {"UTF8", Kind::Int},
    {"InvoiceValue", Kind::Text},    {"IncludeColumnValue", Kind::Text},
    {"HelpLink", Kind::Text},        {"Exportable", Kind::Bool},
    {"Separator", Kind::Text},       {"QuoteChar", Kind::Text},
    {"FooterTxt", Kind::Text},       {"HeaderTxt", Kind::Text},
    {"RemoveLineFeeds", Kind::Bool}, {"ExportAllFields", Kind::Bool},
    {"ExportFile", Kind::Text},      {"ExportMemo", Kind::Text},
    {"Description", Kind::Text},
};

CString Number(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

// The view's shown fields in column order.
std::vector<int> ShownFields(const COrderViews& views, int view) {
    // Holds indexes into m_arrFields, not field IDs. Position 0 or less means that the field is
    // not shown in this view.
    std::vector<int> shown;
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i)
        if (views.m_arrFields[i]->m_nOrder[view] > 0) shown.push_back(i);
    // A stable sort keeps fields with the same position in their array order, so the export of a
    // view with duplicates stays the same from run to run.
    std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
        return views.m_arrFields[a]->m_nOrder[view] < views.m_arrFields[b]->m_nOrder[view];
    });
    return shown;
}

// A value expression runs its "<!>" query through the read-only path; one with a second statement is refused.
bool SingleQueryExpression(const CString& expression) {
    // An expression without the "<!>" mark holds no query to check and passes at once.
    if (expression.Find("<!>") < 0) return true;
    CString message;
    return CheckFilterCondition(expression, message);
}

}  // namespace

bool ExportViewFile(const COrderViews& views, int view, const char* path) {
    CIniText ini(true);
    ini.Section(kDetails);
    ini.Put("Version", kViewFileVersion);
    // With a view number out of range the file gets the version and nothing more.
    if (view >= 0 && view < views.GetViewCount()) {
        const CViewListEntry& record = views.m_list.m_views[view];
        ini.Put("Name", record.strName);
        for (const DetailKey& key : kDetailKeys) {
            // The default applies when the view has no such option at all; a Separator stored as
            // empty text is exported empty, not as a comma.
            const CString value = record.GetOption(key.name, std::string(key.name) == "Separator" ? "," : "");
            if (key.kind == Kind::Text) ini.Put(key.name, value);
            else if (key.kind == Kind::Int) ini.Put(key.name, std::atol(value));
            else ini.Put(key.name, std::atol(value) != 0 ? 1L : 0L);
        }
        // The sections are numbered without gaps whatever the positions are: columns at 3, 7 and 9
        // become sections 1, 2 and 3. The import relies on this, as it stops at the first number
        // missing.
        long k = 0;
        for (int index : ShownFields(views, view)) {
            const CViewField& f = *views.m_arrFields[index];
            ini.Section(NumberedKey("Field", ++k));
            ini.Put("Name", f.m_sCaption[view]);
            ini.Put("LookupSQL", f.m_sLookupSQL[view]);
            ini.Put("NoExport", f.m_bNoExport ? 1L : 0L);
            ini.Put("Total", f.m_bTotal ? 1L : 0L);
            ini.Put("ID", f.m_nID);
            ini.Put("SortType", f.m_nSortTypeInUse);
            ini.Put("Edit", f.m_bEditAllowed ? 1L : 0L);
            ini.Put("ListID", f.m_nListID);
            // Either of the two values is enough to make a criterion that needs one worth writing.
            const bool hasValue = !f.m_sInlineFilterValue[view].IsEmpty() || !f.m_sInlineFilterValue2[view].IsEmpty();
            if (!f.m_sInlineFilterValue[view].IsEmpty()) ini.Put("InlineFilterValue", f.m_sInlineFilterValue[view]);
            if (!f.m_sInlineFilterValue2[view].IsEmpty()) ini.Put("InlineFilterValue2", f.m_sInlineFilterValue2[view]);
            const long type = f.m_nInlineFilterType[view];
            // A criterion that needs a value but has none is left out, and the import then reads
            // the column as having no criterion.
            if (type != kNoInlineFilterCriterion && (!NeedsFilterValue(type) || hasValue))
                ini.Put("InlineFilterType", type);
            if (f.m_bInlineFilterOn[view]) ini.Put("InlineFilterOn", 1L);
        }
    }
    // Written whole once: a temporary file renamed over the old one.
    return WriteFileText(path, ini.m_text);
}

CString ViewImportMessage(ViewImportResult result) {
    switch (result) {
    case ViewImportResult::CannotOpen: return "Can't open the file to import information from";
    case ViewImportResult::Invalid: return "Invalid Tarvello Order Processing view file";
    case ViewImportResult::TooManyViews:
        return "You have too many views.\n\nYou should delete one of the existing views before importing another one";
    case ViewImportResult::Refused:
        return "The view file holds a value expression with more than one query; the view was not imported";
    default: return CString();
    }
}

ViewImportResult ImportViewFile(COrderViews& views, const char* path, int& target,
                                const std::function<int(const CString& question)>& ask) {
    // Read by the profile rules (blanks at the ends and one pair of enclosing quotes dropped), as written.
    CIniCache file(path, false, false);
    CString versionText;
    // A file that can't be read and one without a version give the same result here.
    if (!file.GetString(kDetails, "Version", versionText) || versionText.IsEmpty()) return ViewImportResult::CannotOpen;
    const long version = std::atol(versionText);
    // Version text that does not start with a number becomes 0 in atol and is refused too.
    if (version <= 0) return ViewImportResult::Invalid;

    // One column as read from the file. Columns wait in this form until the whole file has passed
    // its checks, so a refusal at a late column leaves the views untouched.
    struct Column {
        long id = 0, sortType = 0, listId = 0, filterType = 0;
        CString name, lookup, value, value2;
        bool noExport = false, total = false, edit = false, filterOn = false;
        // A file without "Edit" or "ListID" leaves the field's own.
        bool hasEdit = false, hasListId = false;
    };
    std::vector<Column> columns;
    // The loop has no upper limit; the first section without an ID ends it, and sections after a
    // gap in the numbers are not read.
    for (long k = 1;; ++k) {
        const CString section = NumberedKey("Field", k);
        CString idText;
        if (!file.GetString(section, "ID", idText) || idText.IsEmpty()) break;
        Column c;
        c.id = std::atol(idText);
        // Version 1 files number the fields above 131 differently: ID 140 becomes 175, while 131
        // stays 131. This must happen before the IDs are compared with those of the fields.
        if (version == 1 && c.id > 131) c.id += 35;
        int number = 0;
        file.GetString(section, "Name", c.name);
        file.GetString(section, "LookupSQL", c.lookup);
        file.GetBool(section, "NoExport", c.noExport);
        file.GetBool(section, "Total", c.total);
        file.GetInt(section, "SortType", number), c.sortType = number;
        c.hasEdit = file.GetBool(section, "Edit", c.edit);
        c.hasListId = file.GetInt(section, "ListID", number);
        // Without the key this number has no meaning; hasListId keeps it from being used.
        c.listId = number;
        // A field without a criterion has none (44), not "contains".
        file.GetInt(section, "InlineFilterType", number, kNoInlineFilterCriterion), c.filterType = number;
        file.GetBool(section, "InlineFilterOn", c.filterOn);
        file.GetString(section, "InlineFilterValue", c.value);
        file.GetString(section, "InlineFilterValue2", c.value2);
        // One refused lookup expression rejects the whole file, not just its column.
        if (!SingleQueryExpression(c.lookup)) return ViewImportResult::Refused;
        columns.push_back(c);
    }

    CString name;
    file.GetString(kDetails, "Name", name);
    int view = -1;
    // Names are compared exactly, including case, and the first view that matches is the one
    // replaced.
    for (int v = 0; v < views.GetViewCount(); ++v) {
        if (views.m_list.m_views[v].strName != name) continue;
        CString question;
        question.Format("A view called %s already exists. Do you want to overwrite this view?", name.GetString());
        // An empty ask function counts as a No; calling it would throw.
        if (!ask || ask(question) != IDYES) return ViewImportResult::Declined;
        view = v;
        break;
    }
    if (view < 0) {
        // The limit applies to new views: with 198 views one more is added, with 199 the import
        // stops, while replacing a view is still possible.
        if (views.GetViewCount() >= kMaxViews - 1) return ViewImportResult::TooManyViews;
        CViewListEntry entry;
        entry.strName = name;
        entry.strStoreFilter = "1";
        views.m_list.m_views.push_back(entry);
        view = views.GetViewCount() - 1;
    }
    // The reference is taken after push_back, which may move the records and would leave an
    // earlier reference dangling.
    CViewListEntry& record = views.m_list.m_views[view];
    record.strName = name;
    // Each option in the table is set, even when its value is empty, so a replaced view keeps none
    // of its old values for them. Its ID, stored filter and column colours are not touched.
    for (const DetailKey& key : kDetailKeys) {
        CString value;
        file.GetString(kDetails, key.name, value);
        // Any number other than 0 counts as true, so "-1" is stored as "1"; empty text is stored
        // as "0".
        if (key.kind == Kind::Bool) value = std::atol(value) != 0 ? "1" : "0";
        else if (key.kind == Kind::Int) value = Number(std::atol(value));
        record.SetOption(key.name, value);
    }
    // Clears the old positions first: a field that the file does not name is then hidden in this
    // view, and no old position can clash with a new one.
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) views.m_arrFields[i]->m_nOrder[view] = 0;
    long k = 0;
    for (const Column& c : columns) {
        ++k;
        for (int i = 0; i < views.m_arrFields.GetSize(); ++i) {
            CViewField& f = *views.m_arrFields[i];
            if (f.m_nID != c.id) continue;
            f.m_nOrder[view] = k;
            f.m_sCaption[view] = c.name;
            f.m_sLookupSQL[view] = c.lookup;
            f.m_sInlineFilterValue[view] = c.value;
            f.m_sInlineFilterValue2[view] = c.value2;
            f.m_nInlineFilterType[view] = c.filterType;
            f.m_bInlineFilterOn[view] = c.filterOn ? 1 : 0;
            // This flag and the total, edit, list and sort settings below have no view index, so
            // importing a view changes them for the other views as well.
            f.m_bNoExport = c.noExport ? 1 : 0;
            f.m_bTotal = c.total ? 1 : 0;
            if (c.hasEdit) f.m_bEditAllowed = c.edit ? 1 : 0;
            if (c.hasListId) f.m_nListID = c.listId;
            // A sort type of 0 in the file leaves the field's own sort type in place.
            if (c.sortType != 0) f.m_nSortTypeInUse = c.sortType;
            break;
        }
    }
    // Fields with an empty caption in this view take caption, lookup and filter criterion from the
    // view before it; the first view has none before it. Position and the filter's on switch are
    // not copied, so such a field stays hidden if it was.
    if (view > 0) {
        for (int i = 0; i < views.m_arrFields.GetSize(); ++i) {
            CViewField& f = *views.m_arrFields[i];
            if (!f.m_sCaption[view].IsEmpty()) continue;
            f.m_sCaption[view] = f.m_sCaption[view - 1];
            f.m_sLookupSQL[view] = f.m_sLookupSQL[view - 1];
            f.m_sInlineFilterValue[view] = f.m_sInlineFilterValue[view - 1];
            f.m_sInlineFilterValue2[view] = f.m_sInlineFilterValue2[view - 1];
            f.m_nInlineFilterType[view] = f.m_nInlineFilterType[view - 1];
        }
    }
    views.m_bViewsChanged = true;
    // The caller's number is set on success only; the earlier returns leave it as it was.
    target = view;
    return ViewImportResult::Imported;
}

// The product list's field list, its use count and its cell texts.
#include "products/ProductFieldList.h"

#include <memory>
#include <mutex>
#include <vector>

#include "core/ErrorReport.h"
#include "core/IniFile.h"
#include "core/ProgramState.h"
#include "database/FieldValueFormat.h"
#include "database/ViewField.h"
#include "database/recordsets/ProductDetailsRecordset.h"

namespace {
// Keeps one program-wide list of product columns, filled from four ini files and read back by
// column position. Each load counts one use and rebuilds the list; each release takes one use
// away, and the last one clears it. The sort clamp, the field-text numbers and the cell texts go
// through the same look-up. A mutex guards list and count, but only while a function here runs: a
// field pointer handed out earlier dangles after the next load, the last release or a state reset.
constexpr int kIdSortColumn = 99;

struct FieldList {
    std::mutex mutex;
    std::vector<std::unique_ptr<CViewField>> fields;
    long uses = 0;
};
// Built on first call, so it exists however early during start-up another function here is
// reached.
FieldList& List() {
    static FieldList list;
    return list;
}
// Zeroing the count as well makes releases that arrive after a reset harmless, since a release
// does nothing at 0.
void ResetFieldList() {
    std::lock_guard<std::mutex> lock(List().mutex);
    List().fields.clear();
    List().uses = 0;
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetFieldList);

CString Section(long n) {
    CString s;
    s.Format("Field%ld", n);
    return s;
}
}  // namespace

int LoadProductFields() {
    FieldList& list = List();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.fields.clear();
    // Counted before the files are read, so a load that ends in an exception still needs its
    // release.
    ++list.uses;
    try {
        g_nErrorCode = -1264;
        CIniCache chosen("QW_TarvelloOrderProductUsrFields.ini"), defined("QW_TarvelloOrderProductFields.ini");
        CIniCache userOrder("QW_TarvelloOrderUsrFields.ini"), orderDefined("QW_TarvelloOrderFields.ini");
        for (long k = 1;; ++k) {
            int id = 0;
            // The first section without an ID ends the list: with Field1, Field2 and Field4
            // present, two columns are loaded.
            if (!chosen.GetInt(Section(k), "ID", id)) break;
            const CString field = Section(id);
            CString name, sql;
            int sortType = 0, width = 0, filterType = 0, fieldClass = 0, idMap = 0;
            defined.GetString(field, "Name", name);
            defined.GetInt(field, "SortType", sortType);
            defined.GetInt(field, "Width", width);
            defined.GetString(field, "FieldSQL", sql);
            defined.GetInt(field, "FilterType", filterType);
            defined.GetInt(field, "Class", fieldClass);
            defined.GetInt(field, "IDMap", idMap);
            // Two steps lead to the flags: if the user's Field1 holds ID 7, the definition is
            // Field7, and an IDMap of 12 there takes the flags from Field12 of the order files.
            const CString order = Section(idMap);
            bool noExport = false, total = false, definitionEdit = true, userEdit = false;
            int listId = 0;
            userOrder.GetBool(order, "NoExport", noExport, false);
            userOrder.GetBool(order, "Total", total, false);
            orderDefined.GetBool(order, "Edit", definitionEdit, true);
            // The user's own setting counts only where the definition allows editing; otherwise
            // userEdit stays false.
            if (definitionEdit) userOrder.GetBool(order, "Edit", userEdit, true);
            userOrder.GetInt(order, "ListID", listId, 0);
            auto entry = std::make_unique<CViewField>(id, name, sortType, width, sql, filterType, TRUE, fieldClass, 0,
                                                      noExport, total, width, userEdit, definitionEdit, listId);
            entry->m_sCaption[0] = name;
            list.fields.push_back(std::move(entry));
        }
    } catch (...) {
        ReportCurrentException();
        return static_cast<int>(list.fields.size());
    }
    if (list.fields.empty()) {
        auto entry =
            std::make_unique<CViewField>(1, "SKU", 1, 100, "sSKU", 1, TRUE, 0, 0, FALSE, FALSE, 100, TRUE, FALSE, 0);
        entry->m_sCaption[0] = "SKU";
        list.fields.push_back(std::move(entry));
    }
    return static_cast<int>(list.fields.size());
}

void ReleaseProductFields() {
    FieldList& list = List();
    std::lock_guard<std::mutex> lock(list.mutex);
    if (list.uses > 0 && --list.uses == 0) list.fields.clear();
}

int GetProductFieldCount() {
    std::lock_guard<std::mutex> lock(List().mutex);
    return static_cast<int>(List().fields.size());
}

long GetProductFieldUseCount() {
    std::lock_guard<std::mutex> lock(List().mutex);
    return List().uses;
}

CViewField* GetProductField(int column) {
    std::lock_guard<std::mutex> lock(List().mutex);
    if (column < 0 || column >= static_cast<int>(List().fields.size())) return nullptr;
    return List().fields[static_cast<size_t>(column)].get();
}

int ClampProductSortColumn(int sortColumn) {
    if (sortColumn == kIdSortColumn) return sortColumn;
    const int count = GetProductFieldCount();
    // With 5 columns, 8 becomes 4 and 3 stays; a negative column passes unchanged.
    return sortColumn >= count ? count - 1 : sortColumn;
}

namespace {
// The field-text number column i reads; -1 for a column whose number no definition names (it shows nothing).
long ColumnFieldText(int column) {
    CViewField* field = GetProductField(column);
    if (!field || field->m_nID < 1 || (field->m_sName.IsEmpty() && field->m_sFieldSQL.IsEmpty())) return -1;
    // Field IDs start at 1 and field texts at 0, so field 7 reads text 6.
    return field->m_nID - 1;
}
}  // namespace

std::vector<long> ProductColumnFieldTexts(int columnCount) {
    std::vector<long> indexes;
    // Columns that show nothing still get their -1, which keeps the position in the result equal
    // to the column number.
    for (int column = 0; column < columnCount; ++column) indexes.push_back(ColumnFieldText(column));
    return indexes;
}

CString ProductCellText(const CString& raw, int column, const CString& currencySymbol) {
    CViewField* field = GetProductField(column);
    // The lock is already released here, so the list must not be reloaded while the text is
    // formatted.
    return field ? FormatFieldValue(raw, *field, 2, currencySymbol) : CString();
}

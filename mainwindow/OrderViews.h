// COrderViews: the order list's views (column sets) from the field catalogue
// "QW_TarvelloOrderFields.ini" and the user views file, loaded and saved.
#pragma once

#include "mainwindow/ViewList.h"
#include "platform/Collections.h"

class CViewField;

#define TVLO_ORDER_FIELDS_FILE "QW_TarvelloOrderFields.ini"
#define TVLO_USER_FIELDS_FILE "QW_TarvelloOrderUsrFields.ini"
#define TVLO_USER_FIELDS_BACKUP "QW_TarvelloOrderUsrFields.bak"
#define TVLO_USER_FIELDS_DEFAULT "QW_TarvelloOrderUsrFieldsDefault.ini"
#define TVLO_USER_FIELDS_NEW "QW_TarvelloOrderUsrFields.new"

class COrderViews {
public:
    COrderViews() = default;
    ~COrderViews();
    COrderViews(const COrderViews&) = delete;
    COrderViews& operator=(const COrderViews&) = delete;

    // Loads the fields and the view list; a missing or damaged user file is
    // replaced from its backup, then from the shipped defaults, else one
    // "Default View" is made. currentView is kept within the views. The number
    // of fields loaded.
    int LoadViews(int& currentView);
    // Writes the widths and, when the views changed, the user file (through
    // ".new", renamed over it); refreshes the backups.
    void SaveViews();
    // Deletes the field objects, last to first.
    void FreeFields();

    // The view's column order map (rebuilt by CheckViewColumnOrder).
    int GetViewCount() const { return static_cast<int>(m_list.m_views.size()); }
    bool HasLineColumns() const { return m_bLineColumns; }
    bool HasClass14Columns() const { return m_bClass14Columns; }
    // Sets the two class flags from the fields shown in the view.
    void UpdateClassFlags(int view);

    CArray<CViewField*, CViewField*> m_arrFields;
    CViewList m_list;
    CUIntArray m_arrColumnOrder;
    bool m_bViewsChanged = false;
    bool m_bLineColumns = false;
    bool m_bClass14Columns = false;
    // The number of views the user file names (more than are kept is reported).
    int m_nViewsNamed = 0;
    // The column order check restored the saved views: the program ends.
    bool m_bRestoredSavedViews = false;

    // The user file as SaveViews writes it.
    CString BuildUserFileText() const;

private:
    void ReadViewList(int& currentView);
    CUIntArray m_arrCatalogueSortTypes;
};

// The field catalogue's line-column classes.
inline bool IsLineFieldClass(long fieldClass) { return fieldClass == 10 || fieldClass == 15; }

// CRecordset: the rows of one table or query, bound to the members of a
// subclass through DoFieldExchange. Edit, AddNew and Delete become UPDATE,
// INSERT and DELETE by the row's key.
#pragma once

#include "platform/odbc/Database.h"

class CDbCursor;

#define AFX_DB_USE_DEFAULT_TYPE (0xffffffff)
#define AFX_MOVE_REFRESH 0
#define SQL_VARCHAR_TYPE 12

class CRecordset;

class CFieldExchange {
public:
    enum RFX_Operation {
        Name,         // collects the column names and kinds
        Fixup,        // current row into the members
        MarkForEdit,  // members into the "before" values
        Value,        // members into the "after" values
        SetNull,      // members to empty and 0 (AddNew)
    };
    enum FieldType { noFieldType = -1, outputColumn = 0, param = 1 };

    CFieldExchange(RFX_Operation op, CRecordset* rs) : m_nOperation(op), m_prs(rs) {}
    void SetFieldType(UINT type) { m_nFieldType = type; }

    RFX_Operation m_nOperation;
    CRecordset* m_prs;
    UINT m_nFieldType = outputColumn;
    int m_nField = 0;  // running index of the field being exchanged
};

enum class RfxKind { Long, Int, Bool, Double, Text, Time, OleDate };

void RFX_Long(CFieldExchange* fx, const char* name, long& value);
void RFX_Int(CFieldExchange* fx, const char* name, int& value);
void RFX_Bool(CFieldExchange* fx, const char* name, BOOL& value);
void RFX_Double(CFieldExchange* fx, const char* name, double& value);
void RFX_Text(CFieldExchange* fx, const char* name, CString& value, int maxLength = 255,
              int columnType = SQL_VARCHAR_TYPE, short scale = 0);
void RFX_Date(CFieldExchange* fx, const char* name, CTime& value);
void RFX_Date(CFieldExchange* fx, const char* name, COleDateTime& value);

class CRecordset {
public:
    enum OpenType { dynaset = 0, snapshot = 1, forwardOnly = 3, dynamic = 2 };
    enum OpenOptions {
        none = 0x0,
        readOnly = 0x0004,
        appendOnly = 0x0008,
        noDirtyFieldCheck = 0x0100,
        executeDirect = 0x2000
    };
    enum EditMode { noMode = 0, edit = 1, addnew = 2 };

    explicit CRecordset(CDatabase* database = nullptr);
    virtual ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    virtual BOOL Open(UINT openType = AFX_DB_USE_DEFAULT_TYPE, const char* sql = nullptr, DWORD options = none);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }

    BOOL IsEOF() const { return m_bEOF; }
    BOOL IsBOF() const { return m_bBOF; }
    BOOL IsDeleted() const;
    void MoveNext();
    void MovePrev();
    void MoveFirst();
    void MoveLast();
    void Move(long rows, WORD fetchType = 0);
    void SetAbsolutePosition(long row);  // from 1
    long GetRecordCount() const { return m_lRecordCount; }
    BOOL Requery();

    virtual void AddNew();
    virtual void Edit();
    virtual BOOL Update();
    virtual void Delete();
    void CancelUpdate() { m_nEditMode = noMode; }
    BOOL CanUpdate() const { return !m_strUpdateTable.IsEmpty() && !(m_dwOptions & readOnly); }

    BOOL IsFieldNull(const void* member) const;
    // Marks a bound member NULL for the next Update (cleared by AddNew and Edit).
    void SetFieldNull(const void* member, BOOL null = TRUE);
    // The value of a column of the current row by position (from 0), as text.
    void GetFieldValue(short index, CString& value) const;
    // As GetFieldValue, but a forward-only recordset hands a text over and
    // takes value's buffer in its place: the column then reads empty until the next move.
    void TakeFieldValue(short index, CString& value);
    short GetODBCFieldCount() const { return static_cast<short>(m_columnNames.size()); }

    CString GetSQL() const { return m_strSQL; }
    CString GetTableName() const { return m_strUpdateTable; }

    virtual CString GetDefaultConnect();
    virtual CString GetDefaultSQL();
    virtual void DoFieldExchange(CFieldExchange* fx);

    CString m_strFilter;
    CString m_strSort;
    // Values of the "?" markers of the filter, in order.
    CDBParams m_params;
    UINT m_nFields = 0;
    UINT m_nParams = 0;
    UINT m_nDefaultType = snapshot;
    CDatabase* m_pDatabase;

    // The bound columns of DoFieldExchange, in order.
    struct FieldInfo {
        std::string name;
        RfxKind kind;
        void* member;
        int maxLength;
    };
    std::vector<FieldInfo> DescribeFields();

    // Called by the RFX_ routines.
    void ExchangeField(CFieldExchange* fx, const char* name, RfxKind kind, void* member, int maxLength);

protected:
    // The row cursor moved: fetch or take the row and fill the members.
    void LoadRow();
    // Set by a subclass whose DoFieldExchange only binds its columns (RFX_ calls
    // and nothing else): a move then fills the members from the bound list
    // without running the exchange again.
    bool m_bPlainFieldExchange = false;

private:
    struct Field {
        std::string name;
        RfxKind kind;
        void* member;
        int maxLength;
    };
    void CollectFields();
    void BuildAndRun();
    bool FetchNext(std::vector<CDBValue>& row);
    // The values of the current row (none before the first and after the last).
    const std::vector<CDBValue>& Current() const;
    void SetCurrent(std::vector<CDBValue>* row) { m_pCurrent = row; }
    void Fix();
    std::vector<CDBValue> MemberValues();
    std::vector<CDBValue> ValuesOf(CFieldExchange::RFX_Operation op);
    std::string KeyCondition(CDBParams& params) const;
    void RequireUpdatable() const;
    // Index of a bound member in m_fields, or -1; quick for members asked in field order.
    long FieldIndexOf(const void* member) const;
    static CString TableOf(const CString& sqlText);

    std::unique_ptr<CDatabase> m_pOwnDatabase;
    std::unique_ptr<CDbCursor> m_pCursor;  // forward-only: the running query
    std::vector<Field> m_fields;
    std::vector<CString> m_columnNames;
    int m_nResultColumns = 0;
    bool m_bHasRowid = false;

    // Snapshots read all their rows at the open; a move only changes the index.
    std::vector<std::vector<CDBValue>> m_rows;
    std::vector<bool> m_deleted;
    std::vector<CDBValue> m_row;                  // forward-only: the row read last
    std::vector<CDBValue>* m_pCurrent = nullptr;  // into m_rows or m_row; nullptr: no row
    long m_lPosition = -1;                        // index into m_rows of the current row
    bool m_bAllFetched = false;
    bool m_bEOF = true;
    bool m_bBOF = true;
    bool m_bOpen = false;
    long m_lRecordCount = 0;
    UINT m_nOpenType = snapshot;
    DWORD m_dwOptions = none;
    CString m_strSQL;
    CString m_strUpdateTable;

    int m_nEditMode = noMode;
    std::vector<CDBValue> m_before;
    std::vector<bool> m_nullMarks;  // by field: written as NULL by the next Update
    mutable size_t m_nNextProbe = 0;
};

// Storing one customer's or supplier's details from the manager.
#include "import/CustomerDetailsStore.h"

#include "core/ErrorReport.h"
#include "core/MutexLock.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "import/NativeOrderImport.h"
#include "platform/odbc/Recordset.h"

namespace {
// Saves one customer's details and refuses to overwrite changes made since the caller read them.
// StoreCustomerDetails takes a lock, opens a transaction, checks the current record and then
// writes through the native importer's customer routine. SameDetails compares the record read now
// with the one the caller had listed, so a field added to CustomerDetailsValues needs adding there
// and in CustomerDetailsOf. Leaving before a successful commit rolls the transaction back.
bool SameDetails(const CustomerDetailsValues& a, const CustomerDetailsValues& b) {
    for (int i = 0; i < 4; ++i)
        if (a.address[i] != b.address[i]) return false;
    return a.id == b.id && a.company == b.company && a.country == b.country && a.county == b.county &&
           a.email == b.email && a.fax == b.fax && a.name == b.name && a.tel == b.tel && a.postCode == b.postCode &&
           a.vat == b.vat && a.code == b.code && a.notes == b.notes && a.wholesale == b.wholesale &&
           a.mailings == b.mailings;
}

// Ends the transaction on every way out: committed only when asked.
class CCustomerTransaction {
public:
    // A failed start is shown and leaves m_bActive false instead of throwing, so callers have to
    // check IsActive before writing.
    explicit CCustomerTransaction(CDatabaseConnection& conn) : m_conn(conn) {
        try {
            m_bActive = conn.m_database.BeginTrans() != FALSE;
        } catch (CDBException* e) {
            conn.ShowDatabaseError("Unable to start saving the details", e);
            e->Delete();
        }
    }
    // Errors from the rollback are swallowed, because an exception must not leave a destructor.
    ~CCustomerTransaction() {
        if (!m_bActive) return;
        try {
            m_conn.m_database.Rollback();
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    bool IsActive() const { return m_bActive; }
    bool Commit() {
        if (!m_bActive) return false;
        // Cleared before the commit so that the destructor won't roll back a finished transaction.
        // If the commit throws, the flag is set again and the destructor does roll back.
        m_bActive = false;
        try {
            return m_conn.m_database.CommitTrans() != FALSE;
        } catch (CDBException* e) {
            m_conn.ShowDatabaseError("Unable to save the details", e);
            e->Delete();
            m_bActive = true;
            return false;
        }
    }

private:
    CDatabaseConnection& m_conn;
    bool m_bActive = false;
};
}  // namespace

CustomerDetailsValues CustomerDetailsOf(const CTVLOAddress& r) {
    CustomerDetailsValues v;
    v.address[0] = r.m_sAddress1;
    v.address[1] = r.m_sAddress2;
    v.address[2] = r.m_sAddress3;
    v.address[3] = r.m_sAddress4;
    v.id = r.m_sBuyerID;
    v.company = r.m_sCompany;
    v.country = r.m_sCountry;
    v.county = r.m_sCounty;
    v.email = r.m_sEmail;
    v.fax = r.m_sFax;
    v.name = r.m_sName;
    v.tel = r.m_sTel;
    v.postCode = r.m_sPostCode;
    v.vat = r.m_sVATNumber;
    v.code = r.m_sCode;
    v.notes = r.m_sNotes;
    v.wholesale = r.m_bWholesale != FALSE;
    v.mailings = r.m_bIncMailings != FALSE;
    return v;
}

// False means either that no such customer exists or that reading failed; v is left unchanged in
// both cases.
bool ReadCustomerDetails(CDatabaseConnection& conn, long custSeq, CustomerDetailsValues& v) {
    try {
        CTVLOAddress rs(&conn.m_database);
        rs.m_strFilter.Format("nCustSeq = %ld", custSeq);
        rs.Open();
        if (rs.IsEOF()) return false;
        v = CustomerDetailsOf(rs);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// A custSeq of -1 stores a new customer, any other value an existing one. listed is what the
// caller last saw; null skips that comparison, but the customer must still exist.
CustomerStoreResult StoreCustomerDetails(CDatabaseConnection& conn, long type, const CustomerDetailsValues& values,
                                         long custSeq, const CustomerDetailsValues* listed) {
    try {
        g_nErrorCode = -21101;
        // Programs of this computer store one customer at a time; the
        // transaction keeps the check and the write together.
        CMutexScopeLock lock("TVLOCUSTOMERSTORE", 0, 10000);
        // Declared after the lock and therefore destroyed before it, so a rollback finishes while
        // other programs are still kept out.
        CCustomerTransaction transaction(conn);
        if (!transaction.IsActive()) return CustomerStoreResult::Failed;
        if (custSeq == -1) {
            CString found;
            bool any = false;
            if (!QueryBound(conn, "SELECT nCustSeq FROM TCustomer WHERE sBuyerID = ?", {BoundText(values.id)}, found,
                            &any))
                return CustomerStoreResult::Failed;
            // A new customer may not take a buyer ID already in use; otherwise the add-or-update
            // call below could change the other customer's record.
            if (any) return CustomerStoreResult::IdTaken;
        } else {
            CustomerDetailsValues now;
            if (!ReadCustomerDetails(conn, custSeq, now)) return CustomerStoreResult::ChangedElsewhere;
            if (listed && !SameDetails(now, *listed)) return CustomerStoreResult::ChangedElsewhere;
        }
        const CustomerDetailsValues& v = values;
        CImportSettingsRecord settings;
        settings.bOverwrite = true;
        // The writer has to use the connection that holds the transaction, or a rollback wouldn't
        // undo its changes.
        settings.pConnection = &conn;
        // The path is empty because no file is read; the importer is used only for its customer
        // routine.
        CNativeOrderImport writer("", settings, false);
        const long stored = writer.AddOrUpdateCustomer(
            type, v.address[0], v.address[1], v.address[2], v.address[3], v.id, v.company, v.country, v.county, v.email,
            v.fax, v.name, v.tel, v.postCode, v.vat, v.code, v.notes, v.wholesale, v.mailings);
        if (stored < 0) return CustomerStoreResult::Failed;
        return transaction.Commit() ? CustomerStoreResult::Stored : CustomerStoreResult::Failed;
    } catch (...) {
        ReportCurrentException();
        return CustomerStoreResult::Failed;
    }
}

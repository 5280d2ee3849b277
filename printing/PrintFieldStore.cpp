// CPrintFieldStore: the print fields of a site as the print fields page edits them.
#include "printing/PrintFieldStore.h"

#include <algorithm>
#include <optional>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/DatabaseConnection.h"
#include "database/SchemaVersion.h"
#include "printing/ReportText.h"

namespace {
// Load reads the TText table into m_rows, first filling an empty table with the standard rows, and
// Save replaces the whole table with the rows it is given. A table with more than kMaxRows rows is
// read in part and flagged, and Save refuses to run while that flag is set, since it would delete
// the rows that were not read. InsertRow serves both, but Load inserts row by row with separate
// error handling, while Save puts everything in one transaction. Both clear the report text cache
// around their changes.
#define TVLO_PRINT_FIELDS_NOT_SAVED_TEXT "The printing fields can not be written to your database"
}  // namespace

// The rows are built afresh on each call, because the image fields hold a path that depends on
// where the program is installed.
std::vector<CPrintFieldRow> CPrintFieldStore::StandardRows() {
    // The logo and postage image fields start with this picture as their value.
    const CString blank = GetProgramFilePath("blank.gif");
    struct Standard {
        const char* field;
        CString value;
        const char* desc;
        // In the table below, 1 is used for the fields that name an image file and 0 for those
        // holding text or HTML.
        long type;
    };
    // Values may contain further tokens such as [%COMPANY_NAME%]. They are stored as they stand,
    // not filled in here.
    const Standard standard[] = {
        {"[%INV_LABEL_TEXT%]", "Sent by: [%COMPANY_NAME%]", "Invoice label text", 0},
        {"[%DEL_LABEL_TEXT%]", "Sent by: [%COMPANY_NAME%]", "Delivery label text", 0},
        {"[%MSG_TEXT%]", "Thank you for shopping with us", "General message text", 0},
        {"[%FOOT_TEXT%]",
         "<div align=\"center\">[%COMPANY_NAME%] [%COMPANY_ADD1%] [%COMPANY_ADD2%] [%COMPANY_ADD3%] "
         "[%COMPANY_ADD4%] [%COMPANY_POST_CODE%]<br>Tel:[%COMPANY_TEL%] | Email:[%COMPANY_EMAIL%]|VAT "
         "No:[%COMPANY_VAT%]|Reg No:[%COMPANY_REG%]</div>",
         "Footer information", 0},
        {"[%LABEL_LOGO%]", blank, "Logo to put on the label (as a JPG or GIF image file)", 1},
        {"[%LOGO%]", blank, "Company Logo (as a JPG or GIF image file)", 1},
        {"[%LABEL_PPI%]", blank, "Printed Postage Impression (PPI) image file (as a JPG or GIF)", 1},
        {"[%INVOICE_ORDER_LINES%]",
         "<tr>\n"
         "  <td class=\"is2\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is2\">[%ITEM_ID%]</td>\n"
         "  <td class=\"is2\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is2\">[%ITEM_TITLE%]</td>\n"
         "  <td class=\"is2\"><div align=\"right\">[%ITEM_PRICE%]</div></td>\n"
         "  <td class=\"is2\"><div align=\"right\">[%ITEM_TOTAL%]</div></td>\n"
         "</tr>",
         "Invoice Order Line Details", 0},
        {"[%PACKING_LIST_ORDER_LINES%]",
         "<tr>\n"
         "  <td class=\"is2\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is2\">[%ITEM_ID%]</td>\n"
         "  <td class=\"is2\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is2\">[%ITEM_TITLE%]</td>\n"
         "  <td class=\"is6\">[%BLANK%]</td>\n"
         "</tr>",
         "Packing List Order Line Details", 0},
        {"[%INVOICE_ORDER_LINES_WITH_IMAGE%]",
         "<tr>\n"
         "  <td valign=top class=\"is2\">[%ITEM_QTY%]</td>\n"
         "  <td valign=top class=\"is2\">[%ITEM_ID%]#!#[%ITEM_ID%]#[=]#[][<br>]#!#[%PRODUCT_IMAGE%]</td>\n"
         "  <td valign=top class=\"is2\">[%ITEM_SKU%]</td>\n"
         "  <td valign=top class=\"is2\">[%ITEM_TITLE%]</td>\n"
         "  <td valign=top class=\"is2\"><div align=\"right\">[%ITEM_PRICE%]</div></td>\n"
         "  <td valign=top class=\"is2\"><div align=\"right\">[%ITEM_TOTAL%]</div></td>\n"
         "</tr>",
         "Invoice Order Lines With Image Details", 0},
        {"[%INVOICE_ORDER_LINES_WITH_BIN%]",
         "<tr>\n"
         "  <td class=\"is2\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is2\">[%PRODUCT_BIN%]</td>\n"
         "  <td class=\"is2\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is2\">[%ITEM_TITLE%]</td>\n"
         "  <td class=\"is2\"><div align=\"right\">[%ITEM_PRICE%]</div></td>\n"
         "  <td class=\"is2\"><div align=\"right\">[%ITEM_TOTAL%]</div></td>\n"
         "</tr>",
         "Invoice Order Lines With Bin Location", 0},
        {"[%INVOICE_ORDER_LINES_WITH_LEFT_IMAGE%]",
         "<tr>\n"
         "  <td class=\"is2\">[%PRODUCT_IMAGE1%]</td>\n"
         "  <td class=\"is2\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is2\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is2\">[%ITEM_TITLE%]</td>\n"
         "  <td class=\"is2\"><div align=\"right\">[%ITEM_PRICE%]</div></td>\n"
         "  <td class=\"is2\"><div align=\"right\">[%ITEM_TOTAL%]</div></td>\n"
         "</tr>",
         "Invoice Order Lines With Image At Left", 0},
        {"[%INVOICE_ORDER_LINES_MINI%]",
         "<tr>\n"
         "  <td class=\"is1\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is1\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is1\">[%ITEM_TITLE%]</td>\n"
         "  <td colspan=\"2\" class=\"is1\"><div align=\"right\">[%ITEM_TOTAL%]</div></td>\n"
         "</tr>",
         "Invoice Order Lines - Mini format", 0},
        {"[%INVOICE_ORDER_LINES_NO_TOTAL%]",
         "<tr>\n"
         "  <td class=\"is2\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is2\">[%ITEM_ID%]</td>\n"
         "  <td class=\"is2\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is2\">[%ITEM_TITLE%]</td>\n"
         "  <td class=\"is6\"><div align=\"right\">[%ITEM_PRICE%]</div></td>\n"
         "</tr>",
         "Invoice Order Lines - Mini format", 0},
        {"[%PACKING_LIST_ORDER_LINES_MINI%]",
         "<tr>\n"
         "  <td class=\"is3\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is3\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is3\">[%ITEM_TITLE%]</td>\n"
         "  <td class=\"is1\">&nbsp;</td>\n"
         "</tr>",
         "Packing List Order Lines - Mini format", 0},
        {"[%PACKING_LIST_ORDER_LINES_6COL%]",
         "<tr>\n"
         "  <td class=\"is2\">[%ITEM_QTY%]</td>\n"
         "  <td class=\"is2\">[%ITEM_ID%]</td>\n"
         "  <td class=\"is2\">[%ITEM_SKU%]</td>\n"
         "  <td class=\"is2\">[%ITEM_TITLE%]</td>\n"
         "  <td class=\"is2\">&nbsp;</td>\n"
         "  <td class=\"is2\">&nbsp;</td>\n"
         "</tr>",
         "Packing List Order Lines - 6 Columns", 0},
        {"[%ORDER_LINE_SEPARATOR%]", "<tr><td colspan=\"6\" class=\"is2\"><hr></td></tr>",
         "Separator to show between order lines on reports", 0},
    };
    std::vector<CPrintFieldRow> rows;
    // The last three members are the check field, check value and check operation, which standard
    // rows leave empty or 0. The order must match the members of CPrintFieldRow.
    for (const Standard& s : standard) rows.push_back({s.field, s.value, s.desc, s.type, "", "", 0});
    return rows;
}

namespace {

// Values are bound as parameters, so quotes in the HTML need no escaping. Their order has to
// follow the column list. A failure leaves as an exception, which Load catches for a single row
// and Save answers with a rollback.
void InsertRow(CDatabase& db, const CPrintFieldRow& row) {
    db.ExecuteSQL(
        "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, nCheckOp) VALUES (?, ?, ?, "
        "?, ?, ?, ?)",
        {CDBValue::FromText(row.sField.str()), CDBValue::FromText(row.sValue.str()),
         CDBValue::FromText(row.sDesc.str()), CDBValue::FromLong(row.nType), CDBValue::FromText(row.sCheckField.str()),
         CDBValue::FromText(row.sCheckValue.str()), CDBValue::FromLong(row.nCheckOp)});
}

}  // namespace

// Returns true when the table was read, even if reading stopped at the row limit. After false,
// m_rows may be empty or hold just some of the rows, so the caller has to go by the result.
bool CPrintFieldStore::Load(CDatabaseConnection* connection) {
    ClearReportTextCache();
    m_rows.clear();
    m_bTooManyRows = false;
    try {
        // A connection of its own only when none is given.
        std::optional<CDatabaseConnection> own;
        // The local connection lives in the optional, so it is released when the try block is
        // left, by a return or an exception alike. A connection passed in stays the caller's.
        if (!connection) own.emplace();
        CDatabaseConnection& conn = connection ? *connection : *own;
        if (!conn.IsOpen()) return false;
        CReportText rs(&conn.m_database);
        if (!rs.Open()) return false;
        if (rs.IsEOF()) {
            // The recordset is closed before the inserts and opened again after them, so that it
            // reads the new rows.
            rs.Close(TRUE);
            // Each standard row on its own: one that fails is reported and the others are still made.
            for (const CPrintFieldRow& row : StandardRows()) {
                try {
                    InsertRow(conn.m_database, row);
                } catch (CDBException* e) {
                    theLog.ShowAndLog(e->m_strError, "Tarvello Order Processing", MB_OK | MB_ICONEXCLAMATION);
                    e->Delete();
                }
            }
            ClearReportTextCache();
            // Reading the table again, instead of using the standard rows directly, makes m_rows
            // show what was really stored when some inserts failed.
            if (!rs.Open()) return false;
        }
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The test comes before the row is added, so a table of exactly kMaxRows rows loads in
            // full without the flag; one row more sets it.
            if (static_cast<int>(m_rows.size()) == kMaxRows) {
                m_bTooManyRows = true;
                break;
            }
            m_rows.push_back(
                {rs.m_sField, rs.m_sValue, rs.m_sDesc, rs.m_nType, rs.m_sCheckField, rs.m_sCheckValue, rs.m_nCheckOp});
        }
        rs.Close(TRUE);
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    ClearReportTextCache();
    return false;
}

// Saves the rows passed in and leaves m_rows as it was, so the object shows the new state after
// the next Load.
bool CPrintFieldStore::Save(const std::vector<CPrintFieldRow>& rows) const {
    // The flag is the one left by the last Load on this object, and it blocks saving even when the
    // rows passed in are few.
    if (m_bTooManyRows || static_cast<int>(rows.size()) > kMaxRows) {
        AfxMessageBox(TVLO_TOO_MANY_PRINT_FIELDS_TEXT);
        return false;
    }
    CDatabaseConnection conn;
    CDatabase& db = conn.m_database;
    // The transaction must be open before the DELETE below, because the rollback is what brings
    // the old rows back if an insert fails.
    if (!conn.IsOpen() || !db.BeginTrans()) {
        AfxMessageBox(TVLO_PRINT_FIELDS_NOT_SAVED_TEXT);
        return false;
    }
    try {
        // An empty vector is accepted and leaves the table empty, in which case the next Load
        // fills it with the standard rows again.
        db.ExecuteSQL("DELETE FROM TText");
        for (const CPrintFieldRow& row : rows) InsertRow(db, row);
        // A failed commit throws an int, which passes the two exception handlers and ends in the
        // catch-all, so it too leads to the rollback and the message.
        if (!db.CommitTrans()) throw 0;
        ClearReportTextCache();
        ResetDatabaseModeFlags();
        return true;
    } catch (CDBException* e) {
        // This handler stands before the one for CException, its base class, which would otherwise
        // catch database errors without logging their text.
        db.Rollback();
        theLog.AppendLogLine(CString(TVLO_PRINT_FIELDS_NOT_SAVED_TEXT) + ": " + e->m_strError, false, true);
        e->Delete();
    } catch (CException* e) {
        db.Rollback();
        e->Delete();
    } catch (...) {
        db.Rollback();
    }
    // All three handlers end up here after their rollback, so the user gets one message whichever
    // kind of failure it was.
    ClearReportTextCache();
    AfxMessageBox(TVLO_PRINT_FIELDS_NOT_SAVED_TEXT);
    return false;
}

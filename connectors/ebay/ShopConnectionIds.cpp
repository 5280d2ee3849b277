// The TConnect id of a shop download definition, adding a row for a text not
// stored yet; the texts are kept scrambled.
#include "connectors/ebay/ShopConnectionIds.h"

#include "core/ErrorReport.h"
#include "core/Scrambler.h"
#include "core/TextHelpers.h"
#include "database/recordsets/CompanyRecordsets.h"

// Finds the id of a connection text, storing the text when it is new. ShopConnectionText cuts a
// definition down to its leading fields, and GetShopConnectionId puts both the wanted text and
// each unscrambled stored text through it, so two definitions that differ only after the fourth
// field share one row. The scan compares plain texts and scrambles only what it adds.
CString ShopConnectionText(const CString& definition) {
    CString text = "#";
    int position = 1;
    for (int i = 0; i < 4; ++i) {
        CString field = GetNextDelimited(definition, position);
        if (position == -1 || field.IsEmpty()) break;
        text += "[" + field + "]";
    }
    return text;
}

long GetShopConnectionId(CDatabaseConnection& database, const CString& definition) {
    if (definition.IsEmpty() || definition[0] != '#' || !database.IsOpen()) return -1;
    try {
        g_nErrorCode = -12441;
        const CString wanted = ShopConnectionText(definition);
        CConnectionTable rs(&database.m_database);
        rs.Open();
        // The scan also finds the highest id, as the new row takes the next one: stored ids 1, 2
        // and 5 give 6, an empty table gives 1.
        long highest = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString plain;
            UnscrambleTextReversed(rs.m_sConnect, plain);
            if (ShopConnectionText(plain) == wanted) return rs.m_nConnectID;
            if (rs.m_nConnectID > highest) highest = rs.m_nConnectID;
        }
        g_nErrorCode = -12442;
        CString scrambled;
        ScrambleTextReversed(wanted, scrambled);
        rs.AddNew();
        rs.m_nConnectID = highest + 1;
        rs.m_sConnect = scrambled;
        if (!rs.Update()) return -1;
        return highest + 1;
    } catch (...) {
        ReportCurrentException();
    }
    return -1;
}

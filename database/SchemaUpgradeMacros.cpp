// The default order-line print macros that the schema upgrade adds to a
// site's TText (steps 53, 54 and 58): each only where TText holds rows and
// none with that token.
#include <string>
#include <vector>

#include "database/SchemaUpgradeRun.h"
#include "database/SchemaUpgradeSteps.h"

namespace {

// One cell of an order-line row: its class, the "valign=top" and
// "<div align=right>" of the layout, and its text.
struct Cell {
    const char* cls;
    const char* text;
    bool right = false;
    bool top = false;
    // Pasted straight after the closing quote of the class, so a value must bring its own leading
    // blank, as " colspan=2" does.
    const char* extra = "";  // further attributes
};

// Builds one table row, each cell on its own line behind a tab. The one cell {"is2",
// "[%ITEM_QTY%]"} gives <tr>, a line break, a tab, <td class="is2">[%ITEM_QTY%]</td>, a line break
// and </tr>. Texts go in unescaped, so they may hold markup such as &nbsp; and must be valid HTML
// themselves.
std::string Row(std::initializer_list<Cell> cells) {
    std::string out = "<tr>";
    for (const Cell& c : cells) {
        out += "\r\n\t<td ";
        if (c.top) out += "valign=top ";
        out += std::string("class=\"") + c.cls + "\"" + c.extra + ">";
        out += c.right ? std::string("<div align=right>") + c.text + "</div>" : std::string(c.text);
        out += "</td>";
    }
    return out + "\r\n</tr>";
}

// One row to add to TText: field becomes sField and is also the key by which AddMacroRows finds
// the entry. The two pointers refer to string literals, while value owns its text because Row
// builds it at run time.
struct MacroRow {
    const char* field;
    const char* desc;
    std::string value;
};

// The table is built at the first call and kept until the program ends, so the returned reference
// and the pointers in its rows stay valid for callers.
const std::vector<MacroRow>& MacroRows() {
    static const std::vector<MacroRow> rows = {
        {"[%INVOICE_ORDER_LINES%]", "Invoice Order Line Details",
         Row({{"is2", "[%ITEM_QTY%]"},
              {"is2", "[%ITEM_ID%]"},
              {"is2", "[%ITEM_SKU%]"},
              {"is2", "[%ITEM_TITLE%]"},
              {"is2", "[%ITEM_PRICE%]", true},
              {"is2", "[%ITEM_TOTAL%]", true}})},
        {"[%PACKING_LIST_ORDER_LINES%]", "Packing List Order Line Details",
         Row({{"is2", "[%ITEM_QTY%]"},
              {"is2", "[%ITEM_ID%]"},
              {"is2", "[%ITEM_SKU%]"},
              {"is2", "[%ITEM_TITLE%]"},
              {"is6", "[%BLANK%]"}})},
        {"[%INVOICE_ORDER_LINES_WITH_IMAGE%]", "Invoice Order Lines With Image Details",
         Row({{"is2", " [%ITEM_QTY%]", false, true},
              {"is2", " [%ITEM_ID%]#!#[%ITEM_ID%]#[=]#[][<br>]#!#[%PRODUCT_IMAGE%]", false, true},
              {"is2", " [%ITEM_SKU%]", false, true},
              {"is2", " [%ITEM_TITLE%]", false, true},
              {"is2", " [%ITEM_PRICE%]", true, true},
              {"is2", " [%ITEM_TOTAL%]", true, true}})},
        {"[%INVOICE_ORDER_LINES_WITH_BIN%]", "Invoice Order Lines With Bin Location",
         Row({{"is2", "[%ITEM_QTY%]"},
              {"is2", "[%PRODUCT_BIN%]"},
              {"is2", "[%ITEM_SKU%]"},
              {"is2", "[%ITEM_TITLE%]"},
              {"is2", "[%ITEM_PRICE%]", true},
              {"is2", "[%ITEM_TOTAL%]", true}})},
        {"[%INVOICE_ORDER_LINES_WITH_LEFT_IMAGE%]", "Invoice Order Lines With Image At Left",
         Row({{"is2", "[%PRODUCT_IMAGE1%]"},
              {"is2", "[%ITEM_QTY%]"},
              {"is2", "[%ITEM_SKU%]"},
              {"is2", "[%ITEM_TITLE%]"},
              {"is2", "[%ITEM_PRICE%]", true},
              {"is2", "[%ITEM_TOTAL%]", true}})},
        {"[%INVOICE_ORDER_LINES_MINI%]", "Invoice Order Lines - Mini format",
         Row({{"is1", "[%ITEM_QTY%]"},
              {"is1", "[%ITEM_SKU%]"},
              {"is1", "[%ITEM_TITLE%]"},
              {"is1", "[%ITEM_TOTAL%]", true, false, " colspan=2"}})},
        {"[%INVOICE_ORDER_LINES_NO_TOTAL%]", "Invoice Order Lines - Mini format",
         Row({{"is2", "[%ITEM_QTY%]"},
              {"is2", "[%ITEM_ID%]"},
              {"is2", "[%ITEM_SKU%]"},
              {"is2", "[%ITEM_TITLE%]"},
              {"is6", " [%ITEM_PRICE%]", true}})},
        {"[%PACKING_LIST_ORDER_LINES_MINI%]", "Packing List Order Lines - Mini format",
         Row({{"is3", "[%ITEM_QTY%]"}, {"is3", "[%ITEM_SKU%]"}, {"is3", "[%ITEM_TITLE%]"}, {"is1", "&nbsp;"}})},
        {"[%PACKING_LIST_ORDER_LINES_6COL%]", "Packing List Order Lines - 6 Columns",
         Row({{"is2", "[%ITEM_QTY%]"},
              {"is2", "[%ITEM_ID%]"},
              {"is2", "[%ITEM_SKU%]"},
              {"is2", "[%ITEM_TITLE%]"},
              {"is2", "&nbsp;"},
              {"is2", "&nbsp;"}})},
        {"[%ORDER_LINE_SEPARATOR%]", "Separator to show between order lines on reports",
         "<tr><td colspan=\"6\" class=\"is2\"><hr></td></tr>"},
    };
    return rows;
}

// Adds the rows of these tokens that TText lacks; nothing when TText is empty.
void AddMacroRows(CSchemaUpgradeRun& run, std::initializer_list<const char*> fields) {
    // QueryLong gives -1 when the query fails, so this one test covers both an empty TText and a
    // failed step.
    if (run.QueryLong("SELECT COUNT(*) FROM TText") <= 0) return;
    for (const char* field : fields) {
        for (const MacroRow& row : MacroRows()) {
            // Compared as strings, since comparing two const char pointers would compare
            // addresses. A token without an entry in MacroRows matches nothing and is passed over
            // silently, so a new token needs its entry there as well.
            if (std::string(row.field) != field) continue;
            // Asked for each token separately, so a repeated step adds just the rows still
            // lacking, and a row the site already has keeps its text.
            long have = run.QueryLong("SELECT COUNT(*) FROM TText WHERE sField = ?", {CDBValue::FromText(field)});
            // A count of 1 or more means the row is there, and -1 means the query failed; neither
            // may lead to an insert. The break leaves the inner loop only, but after a failure the
            // queries for the remaining tokens return at once without reaching the database.
            if (have != 0 || run.Failed()) break;
            // The texts are bound as parameters, so quotes in the HTML cannot end the SQL string,
            // and the dialect adaptation, which sees only the statement, leaves them unchanged.
            run.Run(
                "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, nCheckOp) VALUES (?, ?, ?, "
                "0,'','', 0)",
                {CDBValue::FromText(row.field), CDBValue::FromText(row.value), CDBValue::FromText(row.desc)});
        }
    }
}

}  // namespace

// The tokens here must equal the field texts in MacroRows exactly, including case and brackets.
void AddOrderLineMacroRows(CSchemaUpgradeRun& run) {
    AddMacroRows(run, {"[%INVOICE_ORDER_LINES%]", "[%PACKING_LIST_ORDER_LINES%]"});
}

void AddMoreOrderLineMacroRows(CSchemaUpgradeRun& run) {
    AddMacroRows(run, {"[%INVOICE_ORDER_LINES_WITH_IMAGE%]", "[%INVOICE_ORDER_LINES_WITH_BIN%]",
                       "[%INVOICE_ORDER_LINES_WITH_LEFT_IMAGE%]", "[%INVOICE_ORDER_LINES_MINI%]",
                       "[%INVOICE_ORDER_LINES_NO_TOTAL%]", "[%PACKING_LIST_ORDER_LINES_MINI%]",
                       "[%PACKING_LIST_ORDER_LINES_6COL%]"});
}

// The separator is a ready-made row of one cell spanning six columns, which is as wide as the
// six-cell invoice rows.
void AddOrderLineSeparatorRow(CSchemaUpgradeRun& run) { AddMacroRows(run, {"[%ORDER_LINE_SEPARATOR%]"}); }

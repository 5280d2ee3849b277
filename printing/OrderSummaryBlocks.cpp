// The ready-made line lists of order documents: "[%ITEMS_ORDERED%]" (codes,
// prices and totals) and "[%ITEMS_PACKING_LIST%]" (codes and quantities).
#include "printing/OrderSummaryBlocks.h"

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TemplateTextShapers.h"
#include "core/TextHelpers.h"
#include "database/EmbeddedExpressions.h"
#include "database/recordsets/OrderRecordsets.h"
#include "platform/Utf8.h"
#include "printing/OrderRecord.h"

namespace {

// FillOrderSummaryBlocks looks for the tokens, lets CodeKind choose what the code column shows,
// builds a block and puts it in place of them. The ordered block queries the database for lines
// and order totals, while the packing list works from the record's arrays alone. In text form both
// print a first row and leave the rest of a long code or title to TextContinuation, which carries
// on with what that row did not take. The position of a token in its array is its code variant, so
// the order of entries matters.
const char* const kOrderedTokens[] = {"[%ITEMS_ORDERED%]", "[%ITEMS_ORDERED2%]", "[%ITEMS_ORDERED3%]"};
const char* const kPackingTokens[] = {"[%ITEMS_PACKING_LIST%]", "[%ITEMS_PACKING_LIST2%]", "[%ITEMS_PACKING_LIST3%]"};

// The count of 3 here and in PutBlock is the length of both token arrays; a new variant means
// changing them together.
bool HoldsAny(const CString& text, const char* const* tokens) {
    for (int i = 0; i < 3; ++i)
        if (text.Find(tokens[i]) >= 0) return true;
    return false;
}

// 1 item id, 2 SKU, 3 SKU and item id: by the variant tokens the text holds.
int CodeKind(const CString& text, const char* const* tokens) {
    // The highest variant wins and applies to all the tokens: a text with both the plain token and
    // the third one shows SKU and item id in each place.
    if (text.Find(tokens[2]) >= 0) return 3;
    return text.Find(tokens[1]) >= 0 ? 2 : 1;
}

// For SKU "A1" and item id "77", kind 3 gives "A1 / 77", kind 2 "A1" and kind 1 "77".
CString LineCode(int kind, const CString& itemId, const CString& sku) {
    if (kind == 3) return sku + " / " + itemId;
    return kind == 2 ? sku : itemId;
}

// Widths are counted in characters, not bytes, so accented letters do not push the columns out of
// line.
int CharacterCount(const CString& text) {
    return static_cast<int>(Utf8CharCount(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()))));
}

// The text filled with blanks to width characters (longer texts stay whole).
CString PadRight(const CString& text, int width) {
    int count = CharacterCount(text);
    return count >= width ? text : text + CString(' ', width - count);
}

// The text filled with blanks and cut to exactly width characters.
CString FitRight(const CString& text, int width) {
    // Padding comes first, so that a short text also reaches the full width; the cut then counts
    // characters, as the padding does.
    CString fitted = PadRight(text, width);
    std::string_view s(fitted.GetString(), static_cast<size_t>(fitted.GetLength()));
    return CString(Utf8Left(s, static_cast<size_t>(width)).c_str());
}

// HTML cell text of a description: pieces of at most 78 characters, each
// escaped after the cut so no entity is split, joined by "<br>".
CString HtmlDescription(CString description) {
    CString out;
    description.Trim();
    while (!description.IsEmpty()) {
        // The added blanks give the cut a full width to work on even for the last piece. TrimRight
        // takes them off the piece and Trim off the remainder, which lets the loop end once only
        // blanks are left.
        description += CString(' ', 78);
        CString piece = TakeWrappedLine(description, 78);
        piece.TrimRight();
        description.Trim();
        if (!out.IsEmpty()) out += "<br>";
        out += EscapeXml(piece);
    }
    return out;
}

// Text rows of a code and a description: the first line given by first, then
// further lines of the next pieces while either column holds text.
CString TextContinuation(CString& code, CString& description, int codeWidth, int descriptionWidth) {
    // Both texts are passed by reference and used up here. When the first row already took
    // everything, the trims leave them empty and no further row is added.
    CString out;
    code.Trim();
    description.Trim();
    while (!code.IsEmpty() || !description.IsEmpty()) {
        code += CString(' ', codeWidth);
        CString codePiece = TakeWrappedLine(code, codeWidth);
        description += CString(' ', 78);
        CString descriptionPiece = TakeWrappedLine(description, descriptionWidth);
        // Rows are brought to 75 characters. The packing list fills that exactly, 28 + 1 + 46,
        // while the ordered block uses 14 + 1 + 32 = 47 and leaves its figures columns blank.
        out += FitRight(codePiece + " " + descriptionPiece, 75) + "\r\n";
        code.Trim();
        description.Trim();
    }
    return out;
}

// The blank text goes in unescaped, so it has to be valid HTML already.
CString BlankCells(int count, const CString& blank) {
    CString row = "<tr valign=\"top\">";
    for (int i = 0; i < count; ++i) row += "<td>" + blank + "</td>";
    return row + "</tr>";
}

// The format must hold one %s. Its labels are all 20 characters long, so the colons line up for
// amounts of up to 7 characters. The padding to 78 is applied to the line with its line break
// included.
CString TotalLine(const char* format, const CString& amount) {
    CString line;
    line.Format(format, PadLeft(amount, 7).GetString());
    return PadLeft(line, 78);
}

CString ItemsOrdered(const COrderRecord& record, bool html, const CString& blank, int kind, CDatabase* database) {
    COrderLineDetail rs(database);
    // The filter joins lines to their order, so each row also carries the order's totals; the
    // order number travels as a bound parameter.
    rs.m_strFilter = "[TOrderLine].[nOrderSeq] = [TOrder].[nOrderSeq] AND [TOrder].[sSalesNum] = ?";
    rs.m_params = {CDBValue::FromText(record.ORD_NUM.GetString())};
    rs.m_strSort = "TOrderLine.nOrderLineSeq";
    try {
        if (!rs.Open()) return CString();
    } catch (CDBException* e) {
        theLog.AppendLogLine("Items ordered left empty: " + e->m_strError, false, true);
        // The exception arrives as a pointer, and the handler that ends it has to delete it.
        e->Delete();
        return CString();
    }
    CString symbol = LookupCurrencySymbol(record.CURRENCY);
    // The symbol is escaped once here because the formatted amounts go into the HTML cells without
    // further escaping.
    if (html) symbol = EscapeXml(symbol);
    double shipping = 0, tax = 0, total = 0, sales = 0;
    // The order's figures are the same on each joined row, so the first row is enough. With no
    // rows they stay 0.
    if (!rs.IsEOF()) {
        shipping = rs.m_dTotalPnP + rs.m_dInsurance;
        tax = rs.m_dSubTotalTax + rs.m_dTotalPnPTax + rs.m_dInsuranceTax;
        total = rs.m_dGrandTotal;
    }
    CString block;
    if (html) {
        block =
            "<b>Items ordered</b><br><table width=\"95%\" border=\"0\"><tr valignClass=10><td><b>Code               "
            "</b></td><td><b>Description                        </b></td><td><b><div align=\"right\">           "
            "Quantity</div></b></td><td><b><div align=\"right\">               Price</div></b></td><td><b><div "
            "align=\"right\">            Cost</div></b></td></tr>";
    } else {
        block = "Items ordered\r\n" + PadRight("CODE", 15) + PadRight("DESCRIPTION", 32) +
                "QTY        PRICE         COST\r\n" + CString('-', 78) + "\r\n";
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString code = LineCode(kind, rs.m_sItemID, rs.m_sSKU), quantity, price, cost;
        bool noItem = rs.m_sItemID.IsEmpty() && rs.m_sItemTitle.IsEmpty() && rs.m_sSKU.IsEmpty();
        // A row without id, title and SKU shows no quantity or price, but its cost is still
        // printed and added to the sales sum.
        if (rs.m_nQty != 0 && !noItem) {
            quantity.Format("%ld", rs.m_nQty);
            if (rs.m_dPrice != 0) price = FormatPrice(rs.m_dPrice, symbol);
        }
        if (rs.m_dTotal != 0) cost = FormatPrice(rs.m_dTotal, symbol);
        sales += rs.m_dTotal;
        if (html) {
            CString row;
            row.Format(
                "<tr valign=\"top\"><td>%s</td><td>%s</td><td><div align=\"right\">%s</div></td><td><div "
                "align=\"right\">%s</div></td><td><div align=\"right\">%s</div></td></tr>",
                EscapeXml(code).GetString(), HtmlDescription(rs.m_sItemTitle).GetString(), quantity.GetString(),
                price.GetString(), cost.GetString());
            block += row;
            continue;
        }
        CString description = rs.m_sItemTitle + CString(' ', 78);
        code += CString(' ', 78);
        CString first;
        // The widths add up to 14 + 1 + 32 + 3 + 4 + 9 + 2 + 11 = 76, which puts the right edges
        // of price and cost under their headings.
        first.Format("%s %s%s    %s  %s\r\n", TakeWrappedLine(code, 14).GetString(),
                     TakeWrappedLine(description, 32).GetString(), PadLeft(quantity, 3).GetString(),
                     PadLeft(price, 9).GetString(), PadLeft(cost, 11).GetString());
        // The first row has to be built before this call, since building it removes the pieces it
        // prints from both texts.
        block += first + TextContinuation(code, description, 14, 32);
    }
    rs.Close();
    // The subtotal is worked out from the lines just read plus shipping and insurance; tax and
    // total are the figures stored with the order.
    double subTotal = shipping + sales;
    if (html) {
        block += BlankCells(5, blank);
        // The third cell is left open on purpose: the formats given to add begin with the tag that
        // closes it.
        CString lead = "<tr valign=\"top\"><td>" + blank + "</td><td>" + blank + "</td><td>" + blank;
        auto add = [&](const char* format, double amount) {
            CString row;
            row.Format(format, FormatPrice(amount, symbol).GetString());
            block += lead + row;
        };
        add("</td><td>Total Sales</td><td><div align=\"right\">%s</div></td></tr>", sales);
        if (shipping != 0) add("</td><td>Shipping/Handling</td><td><div align=\"right\">%s</div></td></tr>", shipping);
        add("</td><td>SubTotal</td><td><div align=\"right\">%s</div></td></tr>", subTotal);
        add("</td><td>Tax</td><td><div align=\"right\">%s</div></td></tr>", tax);
        add("</td><td><b>Total</b></td><td><div align=\"right\"><b>%s</b></div></td></tr>", total);
        return block + "</table>";
    }
    block += CString('=', 78) + "\r\n";
    block += TotalLine("       Total Sales: %s\r\n", FormatPrice(sales, symbol));
    if (shipping != 0) block += TotalLine(" Shipping/Handling: %s\r\n", FormatPrice(shipping, symbol));
    block += TotalLine("          SubTotal: %s\r\n", FormatPrice(subTotal, symbol));
    block += TotalLine("               Tax: %s\r\n", FormatPrice(tax, symbol));
    return block + "\r\n" + TotalLine("             Total: %s\r\n", FormatPrice(total, symbol));
}

CString PackingList(const COrderRecord& record, bool html, const CString& blank, int kind) {
    // An array shorter than ITEM_TITLE gives an empty text for the missing lines instead of being
    // read past its end.
    auto entry = [](const CStringArray& list, int n) { return n < list.GetSize() ? list[n] : CString(); };
    CString block;
    if (html) {
        block =
            "<table width=\"95%\" border=\"0\"><tr valignClass=10><td><b>Code               </b></td><td><b>"
            "Description                        </b></td><td><b><div align=\"right\">           "
            "Quantity</div></b></td></tr>";
    } else {
        block = PadRight("CODE", 29) + PadRight("DESCRIPTION", 46) + "      QTY\r\n" + CString('-', 78) + "\r\n";
    }
    for (int n = 0; n < record.ITEM_TITLE.GetSize(); ++n) {
        CString code = LineCode(kind, entry(record.ITEM_ID, n), entry(record.ITEM_SKU, n));
        CString quantity = entry(record.ITEM_QTY, n);
        // Quantities are text here, so a zero is recognised by its exact spelling "0" and shown as
        // a blank.
        if (quantity == "0") quantity.Empty();
        if (html) {
            CString row;
            row.Format("<tr valign=\"top\"><td>%s</td><td>%s</td><td><div align=\"right\">%s</div></td></tr>",
                       EscapeXml(code).GetString(), HtmlDescription(record.ITEM_TITLE[n]).GetString(),
                       EscapeXml(quantity).GetString());
            block += row;
            continue;
        }
        CString description = record.ITEM_TITLE[n] + CString(' ', 78);
        code += CString(' ', 78);
        CString first;
        // Code, blank, title and quantity take 28 + 1 + 46 + 3 = 78 characters, the width of the
        // rules above and below the list.
        first.Format("%s %s%s\r\n", TakeWrappedLine(code, 28).GetString(), TakeWrappedLine(description, 46).GetString(),
                     PadLeft(quantity, 3).GetString());
        block += first + TextContinuation(code, description, 28, 46);
    }
    if (html) return block + BlankCells(3, blank) + "</table>";
    return block + CString('=', 78) + "\r\n";
}

void PutBlock(CString& text, const char* const* tokens, const CString& block) {
    for (int i = 0; i < 3; ++i) ReplaceTemplateToken(text, tokens[i], block);
}

}  // namespace

void FillOrderSummaryBlocks(CString& text, const COrderRecord& record, bool html, const CString& blankText,
                            CDatabase* database) {
    if (HoldsAny(text, kOrderedTokens)) {
        // The kind is read from the text while the tokens are still in it. The database is used in
        // this branch alone, so a text with just packing list tokens runs no query.
        CString block = ItemsOrdered(record, html, blankText, CodeKind(text, kOrderedTokens), database);
        PutBlock(text, kOrderedTokens, block);
    }
    if (HoldsAny(text, kPackingTokens))
        PutBlock(text, kPackingTokens, PackingList(record, html, blankText, CodeKind(text, kPackingTokens)));
}

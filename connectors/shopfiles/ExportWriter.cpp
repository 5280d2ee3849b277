// The text of one delimited-text export pass.
#include "connectors/shopfiles/ExportWriter.h"

#include <cmath>
#include <cstdlib>

#include "connectors/shopfiles/ExportTokens.h"
#include "core/TextHelpers.h"

namespace {

// Turns the order list's rows into delimited text or worksheet cells. Each of the two entry points
// at the end builds a one-shot DelimitedPass, whose Run or RunSheet writes the opening lines, lets
// Rows walk the taken rows, then closes what is still open and adds totals. Rows hands cells to
// Cell, which routes them to the plain line, the worksheet row, the current group or the IIF
// buffers. A plain line is ended only when the next order begins, so the closing step after Rows
// is required.
const char* const kNotFirstOrder = "%NOT_FIRST_ORDER%";

// The five lines of an IIF transaction and the captions each accepts.
constexpr int kIifLines = 5;
const char* const kIifKeywords[kIifLines] = {"TRNS", "SPL", "SPL", "SPL", "ENDTRNS"};
// Index k ties a keyword, its caption list and the pass's line buffers together, so the arrays
// must keep the same order. Cell searches for "#" + caption + "#", so only whole names match:
// MEMO1 is found in the second list but not in the first. Adjacent string pieces are joined, and
// each ends in "#" so that the mark between names is kept.
const char* const kIifCaptions[kIifLines] = {
    "#TRNSID#TIMESTAMP#TRNS-TRNSTYPE#TRNS-DATE#TRNS-ACCNT#TRNS-NAME#CLASS#TRNS-AMOUNT#TRNS-DOCNUM#MEMO#TRNS-CLEAR#"
    "TOPRINT#ADDR1#ADDR2#ADDR3#ADDR4#ADDR5#DUEDATE#TERMS#PAID#PAYMETH#SHIPVIA#SHIPDATE#REP#FOB#PONUM#INVTITLE#INVMEMO#"
    "SADDR1#SADDR2#SADDR3#SADDR4#SADDR5#NAMEISTAXABLE#TRNS-EXTRA#ADDR1#ADDR2#ADDR3#ADDR4#ADDR5#",
    "#SPLID1#SPL-TRNSTYPE1#SPL-DATE1#SPL-ACCNT1#SPL-NAME1#CLASS1#SPL-AMOUNT1#SPL-DOCNUM1#MEMO1#SPL-CLEAR1#PRICE1#QNTY1#"
    "INVITEM1#PAYMETH1#TAXABLE1#REIMBEXP1#EXTRA1#VALDAJ1#SALESTAXCODE1#VATRATE1#VATAMOUNT1#SPL-EXTRA1#DESC1#"
    "INVITEMTYPE1#",
    "#SPLID2#SPL-TRNSTYPE2#SPL-DATE2#SPL-ACCNT2#SPL-NAME2#CLASS2#SPL-AMOUNT2#SPL-DOCNUM2#MEMO2#SPL-CLEAR2#PRICE2#QNTY2#"
    "INVITEM2#PAYMETH2#TAXABLE2#REIMBEXP2#EXTRA2#VALDAJ2#SALESTAXCODE2#VATRATE2#VATAMOUNT2#SPL-EXTRA2#DESC2#"
    "INVITEMTYPE2#",
    "#SPLID3#SPL-TRNSTYPE3#SPL-DATE3#SPL-ACCNT3#SPL-NAME3#CLASS3#SPL-AMOUNT3#SPL-DOCNUM3#MEMO3#SPL-CLEAR3#PRICE3#QNTY3#"
    "INVITEM3#PAYMETH3#TAXABLE3#REIMBEXP3#EXTRA3#VALDAJ3#SALESTAXCODE3#VATRATE3#VATAMOUNT3#SPL-EXTRA3#DESC3#"
    "INVITEMTYPE3#",
    "#ENDTRNS#",
};

void Append(std::string& out, const CString& text) { AppendExportText(out, text); }

// A group's stored column: its last text, or the sum of a numeric field.
struct GroupCell {
    int column = 0;
    CString text;
    double sum = 0;
    bool numeric = false;
};

// Keeps references to the settings, columns, rows and result, so these must outlive the pass.
// Totals, group and counters are never reset, so an object serves one run. The result must arrive
// with rows at 0: a higher count makes Rows end a line before the first one has begun.
class DelimitedPass {
public:
    DelimitedPass(const CExportPassSettings& s, const std::vector<CExportColumn>& columns, const CExportRows& rows,
                  std::string& out, CExportPassResult& result, CExportSheet* sheet = nullptr)
        : m_s(s), m_v(s.view), m_columns(columns), m_rows(rows), m_out(out), m_r(result), m_sheet(sheet) {
        m_sep = ExportSeparatorText(m_v.Separator);
        m_quote = m_v.QuoteChar;
        m_quoting = m_v.IncQuotes;
        // m_selected holds indexes into the full column list, in list order. Captions, cells and
        // totals all follow it, which keeps them in the same sequence.
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            if (IsExportedColumn(m_v, columns[static_cast<size_t>(c)])) {
                m_selected.push_back(c);
                if (IsLineLevelGroup(columns[static_cast<size_t>(c)].group)) ++m_lineLevelColumns;
            }
        m_totals.assign(columns.size(), 0.0);
        // A worksheet pass does not take the IIF route, so a view with SpecialFormat 2 gives
        // ordinary rows there.
        m_iif = m_v.SpecialFormat == 2 && !sheet;
        m_r.invoiceValue = m_v.InvoiceValue;
        if (sheet) m_quoting = false;
    }

    // A worksheet's header row: the header text's names, else the captions.
    void RunSheet() {
        if (m_v.IncHeader) {
            // The added comma ends the last name, so the loop needs no extra step after it:
            // "Ref,Tot.Net" becomes "Ref,TotNet," and gives the names "Ref" and "TotNet".
            CString names = m_s.headerText + ",";
            names.Remove('.');
            int start = 0;
            for (int at = names.Find(','); at >= 0; at = names.Find(',', start)) {
                m_sheet->header.push_back(names.Mid(start, at - start));
                start = at + 1;
            }
        }
        // Must be known before the captions and the first ended row, as both depend on it. A
        // longest order of 4 rows gives 3 repeats. With no taken rows the value is -1, which adds
        // no captions.
        if (m_v.OrdersSameLine) m_repeats = LongestOrder() - 1;
        if (!m_v.IncHeader) WriteCaptions();
        Rows();
        if (m_v.GroupOrdersByDay) {
            if (m_haveGroup) WriteGroupLine();
        } else if (m_r.rows > 0) {
            EndLine();
        }
        if (m_v.IncTots && !m_v.OrdersSameLine) WriteTotals();
    }

    void Run() {
        // Counted ahead of the rows because the opening record already carries it; the closing
        // record repeats it. Batch 12 with 5 rows closes with "~9~12~5~~".
        const long count = CountExportRows(m_rows, m_s.tickedOnly);
        if (m_v.SpecialFormat == 1) {
            CString line;
            line.Format("~0~%ld~%s~%s~%ld~~\r\n", m_s.despatchBatch, m_s.now.Format("%d%m%y").GetString(),
                        m_s.now.Format("%H%M%S").GetString(), count);
            Append(m_out, line);
        }
        if (m_v.IncHeader) Append(m_out, m_s.headerText + "\r\n");
        if (m_v.OrdersSameLine) m_repeats = LongestOrder() - 1;
        if (m_v.IncHeaders && !m_iif) WriteCaptions();
        Rows();
        // WriteIifOrder runs in Rows only when the order changes, so the last order is still held
        // here. With no rows the held lines are empty and nothing is added.
        if (m_iif) {
            WriteIifOrder();
        } else if (m_v.GroupOrdersByDay) {
            if (m_haveGroup) WriteGroupLine();
        } else if (m_r.rows > 0) {
            EndLine();
        }
        if (m_v.IncTots && !m_v.OrdersSameLine) WriteTotals();
        if (m_v.IncFooter) Append(m_out, m_s.footerText + "\r\n");
        if (m_v.SpecialFormat == 1) {
            CString line;
            line.Format("~9~%ld~%ld~~\r\n", m_s.despatchBatch, count);
            Append(m_out, line);
        }
    }

private:
    // Has to stay the same test as in CountExportRows, or the count in the batch records would
    // differ from the rows written.
    bool Taken(int row) const { return !m_s.tickedOnly || m_rows.GetCheck(row); }

    CString Quote(const CString& text) const {
        if (!m_quoting) return text;
        CString inner = text;
        // A quote character inside the text is doubled so that it does not end the value: with "
        // as the quote, 5" pipe becomes "5"" pipe".
        if (!m_quote.IsEmpty()) inner.Replace(m_quote, m_quote + m_quote);
        return m_quote + inner + m_quote;
    }

    // The largest number of consecutive taken rows of one order.
    long LongestOrder() const {
        long longest = 0, run = 0, last = 0;
        bool any = false;
        for (int row = 0; row < m_rows.GetRowCount(); ++row) {
            if (!Taken(row)) continue;
            const long seq = m_rows.GetOrderSeq(row);
            run = any && seq == last ? run + 1 : 1;
            any = true;
            last = seq;
            if (run > longest) longest = run;
        }
        return longest;
    }

    CString Caption(int column) const {
        const CExportColumn& c = m_columns[static_cast<size_t>(column)];
        return m_v.ExportAllFields ? c.name : c.caption.Left(127);
    }

    void WriteCaptions() {
        CString line;
        bool first = true;
        auto add = [&](const CString& caption) {
            if (m_sheet) {
                CString name = caption;
                name.Remove('.');
                m_sheet->header.push_back(name);
                return;
            }
            if (!first) line += m_sep;
            first = false;
            line += Quote(caption);
        };
        for (int c : m_selected) add(Caption(c));
        // Further rows of an order add only their line-level cells, row by row, so the captions
        // repeat in that order: with Qty and Price and 2 repeats come Qty2, Price2, Qty3, Price3.
        for (long k = 2; k <= m_repeats + 1; ++k)
            for (int c : m_selected)
                if (IsLineLevelGroup(m_columns[static_cast<size_t>(c)].group)) {
                    CString caption;
                    caption.Format("%s%ld", Caption(c).GetString(), k);
                    add(caption);
                }
        if (!m_sheet) Append(m_out, line + "\r\n");
    }

    // A worksheet row ended: its cells as the row.
    void EndSheetRow(long pad) {
        for (long i = 0; i < pad; ++i) m_cells.emplace_back();
        m_sheet->rows.push_back(std::move(m_cells));
        // A moved-from vector has no specified content, so it is cleared before the next row uses
        // it.
        m_cells.clear();
    }

    void EndLine() {
        // Pads a short order to the width of the longest one. With 3 line-level columns and 3
        // repeats there is room for 9 further cells; an order of 2 rows wrote 3 of them, so 6
        // empty ones follow. Without OrdersSameLine both parts are 0.
        const long pad = static_cast<long>(m_lineLevelColumns) * m_repeats - m_lineLevelWritten;
        if (m_sheet) {
            EndSheetRow(pad);
            ++m_r.lines;
            m_lineLevelWritten = 0;
            return;
        }
        const CString empty = m_sep + (m_quoting ? m_quote + m_quote : CString());
        for (long i = 0; i < pad; ++i) Append(m_out, empty);
        Append(m_out, "\r\n");
        ++m_r.lines;
        m_lineLevelWritten = 0;
    }

    void Rows() {
        bool havePrevious = false;
        long previous = 0;
        for (int row = 0; row < m_rows.GetRowCount(); ++row) {
            if (!Taken(row)) continue;
            const long seq = m_rows.GetOrderSeq(row);
            const bool sameAsPrevious = havePrevious && seq == previous;
            // False only for a further row of an order that shares one line; without
            // OrdersSameLine each row counts as new here and gets its own line.
            const bool newOrder = !(m_v.OrdersSameLine && sameAsPrevious);
            if (m_iif) {
                if (havePrevious && seq != previous) WriteIifOrder();
            } else if (m_r.rows > 0 && newOrder && !m_v.GroupOrdersByDay) {
                EndLine();
            }
            // These buffers hold a single row's cells, while m_iifHeld gathers the lines of the
            // whole order.
            for (CString& line : m_iifBuffers) line.Empty();
            CString buffer, groupLine;
            bool usedInvoice = false;
            for (size_t i = 0; i < m_selected.size(); ++i) {
                const int c = m_selected[i];
                const CExportColumn& column = m_columns[static_cast<size_t>(c)];
                const bool lineLevel = IsLineLevelGroup(column.group);
                // On a further row of a shared line, order-level columns are skipped because the
                // first row already wrote them. The flag before newOrder is true on the first row
                // of the pass and on repeats of an order: for orders 7, 7, 8 a marked cell appears
                // only on the third row.
                if (newOrder || lineLevel)
                    Cell(row, c, i == 0, column, !havePrevious || sameAsPrevious, newOrder, buffer, usedInvoice);
                // Added outside the condition, so the totals also include cells that were skipped
                // or left out of the line.
                m_totals[static_cast<size_t>(c)] += m_rows.GetNumber(row, c);
            }
            if (m_iif) HoldIifLines(!sameAsPrevious);
            else if (!buffer.IsEmpty()) Append(m_out, buffer);
            // The finished group is written only after the whole row has been read, though its
            // text was fixed when the first column changed. The cells of the new group are already
            // in m_group by then.
            if (m_pendingGroupLine && m_sheet) {
                EndSheetRow(0);
                ++m_r.lines;
                m_pendingGroupLine = false;
            } else if (m_pendingGroupLine) {
                Append(m_out, m_groupLine + "\r\n");
                ++m_r.lines;
                m_pendingGroupLine = false;
            }
            ++m_r.rows;
            m_r.rowOrderSeqs.push_back(seq);
            // Calling an empty std::function throws, so the callback is optional only because of
            // this test.
            if (m_s.progress) m_s.progress(m_r.rows);
            // Moves on once per row, after all its cells, so several cells with the token share
            // one value.
            if (usedInvoice) m_r.invoiceValue = NextInvoiceValue(m_r.invoiceValue);
            havePrevious = true;
            previous = seq;
        }
    }

    void Cell(int row, int c, bool firstColumn, const CExportColumn& column, bool leaveOutNotFirst, bool newOrder,
              CString& buffer, bool& usedInvoice) {
        CString text = m_rows.GetText(row, c);
        if (!TakeExportCellText(m_v, text, leaveOutNotFirst)) return;
        if (m_iif) {
            text = Quote(ReplaceInvoiceNumberToken(text, m_r.invoiceValue, usedInvoice));
            // One column may feed several lines if its caption is in several lists; a caption in
            // none of them is not written.
            for (int k = 0; k < kIifLines; ++k) {
                if (CString(kIifCaptions[k]).Find("#" + column.caption + "#") < 0) continue;
                CString& line = m_iifBuffers[k];
                if (!line.IsEmpty() || !newOrder) line += m_sep;
                line += text;
            }
        } else if (m_v.GroupOrdersByDay) {
            GroupCellText(c, firstColumn, column, text);
        } else if (m_sheet) {
            m_cells.push_back(ReplaceInvoiceNumberToken(text, m_r.invoiceValue, usedInvoice));
        } else {
            text = Quote(ReplaceInvoiceNumberToken(text, m_r.invoiceValue, usedInvoice));
            // A further row starts with a separator because the line it continues is already in
            // the output.
            if (!buffer.IsEmpty() || !newOrder) buffer += m_sep;
            buffer += text;
        }
        // Rows lets only line-level columns through on a further row, so this counts just the
        // cells EndLine subtracts from its padding. A left-out cell returned earlier and is padded
        // instead.
        if (!newOrder) ++m_lineLevelWritten;
    }

    void GroupCellText(int c, bool firstColumn, const CExportColumn& column, const CString& text) {
        // Only the first selected column decides the group, by comparing with the current key.
        // Rows must therefore be sorted by it: keys A, B, A make three groups. The old line is
        // built before m_group is cleared, as its values come from there.
        if (firstColumn && (!m_haveGroup || text != m_groupKey)) {
            if (m_haveGroup) {
                BuildGroupLine();
                m_pendingGroupLine = true;
            }
            m_group.clear();
            m_groupKey = text;
            m_haveGroup = true;
        }
        GroupCell* cell = nullptr;
        for (GroupCell& g : m_group)
            if (g.column == c) cell = &g;
        if (!cell) {
            m_group.push_back(GroupCell{c, CString(), 0.0, column.numeric});
            // The pointer is taken after the push, since growing the vector can move its elements.
            cell = &m_group.back();
        }
        // Text columns keep the last row's value, while numeric ones add up: "2.50" and "4.00"
        // come out as 6.50.
        cell->text = text;
        if (column.numeric) cell->sum += std::atof(DropLeadingSymbol(text));
    }

    void BuildGroupLine() {
        m_groupLine.Empty();
        bool used = false;
        for (size_t i = 0; i < m_group.size(); ++i) {
            const GroupCell& g = m_group[i];
            CString text;
            if (g.numeric) text.Format("%.2f", g.sum);
            else text = ReplaceInvoiceNumberToken(g.text, m_r.invoiceValue, used);
            if (m_sheet) m_cells.push_back(text);
            if (i > 0) m_groupLine += m_sep;
            m_groupLine += Quote(text);
        }
    }

    // A row's IIF lines: the transaction, second and third split and end lines
    // for an order's first row, the first split line for every row.
    void HoldIifLines(bool firstRowOfOrder) {
        for (int k = 0; k < kIifLines; ++k) {
            // A line without cells is left out, so ENDTRNS appears only when a column with that
            // caption filled its buffer. An order of 3 rows gives at most 7 lines: one TRNS, three
            // from the first split, one each from the other two, and one ENDTRNS.
            if (m_iifBuffers[k].IsEmpty() || (k != 1 && !firstRowOfOrder)) continue;
            CString line = CString(kIifKeywords[k]) + m_sep + m_iifBuffers[k];
            if (!m_v.OrdersSameLine) line += "\r\n";
            m_iifHeld[k] += line;
        }
    }

    // The order's held lines, its transaction first and its end line last.
    void WriteIifOrder() {
        for (CString& held : m_iifHeld) {
            Append(m_out, held);
            held.Empty();
        }
    }

    // The last group's line: it ends with the rows.
    void WriteGroupLine() {
        BuildGroupLine();
        if (m_sheet) EndSheetRow(0);
        else Append(m_out, m_groupLine + "\r\n");
        ++m_r.lines;
    }

    void WriteTotals() {
        CString line;
        for (size_t i = 0; i < m_selected.size(); ++i) {
            const int c = m_selected[i];
            // Stays empty for a column that is not numeric, which keeps the later totals under
            // their own columns. A total of 12 is written as "12", and 12.5 with 2 decimals as
            // "12.50".
            CString text;
            if (m_columns[static_cast<size_t>(c)].numeric) {
                const double total = m_totals[static_cast<size_t>(c)];
                if (total == std::floor(total)) text.Format("%ld", static_cast<long>(total));
                else text.Format("%.*f", m_s.decimals, total);
            }
            if (m_sheet) m_cells.push_back(text);
            if (i > 0) line += m_sep;
            line += Quote(text);
        }
        if (m_sheet) EndSheetRow(0);
        else Append(m_out, line + "\r\n");
    }

    const CExportPassSettings& m_s;
    const CExportView& m_v;
    const std::vector<CExportColumn>& m_columns;
    const CExportRows& m_rows;
    std::string& m_out;
    CExportPassResult& m_r;
    CExportSheet* m_sheet;
    std::vector<CString> m_cells;  // the worksheet row being built
    CString m_sep, m_quote;
    bool m_quoting = false;
    std::vector<int> m_selected;
    int m_lineLevelColumns = 0;
    long m_repeats = 0;
    long m_lineLevelWritten = 0;
    std::vector<double> m_totals;
    bool m_haveGroup = false;
    bool m_pendingGroupLine = false;
    CString m_groupKey, m_groupLine;
    std::vector<GroupCell> m_group;
    bool m_iif = false;
    CString m_iifBuffers[kIifLines];
    CString m_iifHeld[kIifLines];
};

}  // namespace

bool TakeExportCellText(const CExportView& view, CString& text, bool leaveOutNotFirst) {
    text.Replace("%NEW_LINE%", "\r\n");
    text.Replace("%TAB%", "\t");
    if (text.Find(kNotFirstOrder) >= 0) {
        // The marker is 17 characters long and is cut from the front, so it has to lead the cell's
        // text. It is removed even when the cell is kept.
        text = text.Mid(17);
        if (leaveOutNotFirst) return false;
    }
    if (view.RemoveLineFeeds) RemoveLineBreaks(text);
    return true;
}

void AppendExportText(std::string& out, const CString& text) {
    // Appends by length instead of stopping at a terminator, so a zero character within the text
    // does not cut it short.
    out.append(text.GetString(), static_cast<size_t>(text.GetLength()));
}

bool IsExportedColumn(const CExportView& view, const CExportColumn& column) {
    if (view.ExportAllFields) return true;
    if (!column.notExported && !view.IncludeColumn) return true;
    // With IncludeColumn on, the list alone decides and notExported has no say. The marks force
    // whole names: "#Total#Tax#" takes "Tax" but not "Ta".
    return view.IncludeColumn && view.IncludeColumnValue.Find("#" + column.caption + "#") >= 0;
}

long CountExportRows(const CExportRows& rows, bool tickedOnly) {
    long count = 0;
    for (int row = 0; row < rows.GetRowCount(); ++row)
        if (!tickedOnly || rows.GetCheck(row)) ++count;
    return count;
}

void BuildDelimitedExport(const CExportPassSettings& settings, const std::vector<CExportColumn>& columns,
                          const CExportRows& rows, std::string& out, CExportPassResult& result) {
    DelimitedPass(settings, columns, rows, out, result).Run();
}

void BuildSheetExport(const CExportPassSettings& settings, const std::vector<CExportColumn>& columns,
                      const CExportRows& rows, CExportSheet& sheet, CExportPassResult& result) {
    // The pass needs a string to refer to, but in worksheet mode every row goes to the sheet and
    // this one stays empty.
    std::string unused;
    DelimitedPass(settings, columns, rows, unused, result, &sheet).RunSheet();
}

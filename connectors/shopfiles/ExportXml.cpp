// The text of one XML export pass.
#include "connectors/shopfiles/ExportXml.h"

#include <map>

#include "connectors/shopfiles/ExportTokens.h"
#include "core/TextHelpers.h"

namespace {

constexpr size_t kMaxSlots = 2000;

void Append(std::string& out, const CString& text) { AppendExportText(out, text); }

enum class SlotKind { Open, Close, Elements, LineElements };

struct Slot {
    SlotKind kind;
    CString text;
};

class XmlPass {
public:
    XmlPass(const CExportPassSettings& s, const std::vector<CExportColumn>& columns, const CExportRows& rows,
            std::string& out, CExportPassResult& result, long& counter)
        : m_s(s), m_v(s.view), m_columns(columns), m_rows(rows), m_out(out), m_r(result), m_counter(counter) {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            if (IsExportedColumn(m_v, columns[static_cast<size_t>(c)])) m_selected.push_back(c);
        m_r.invoiceValue = m_v.InvoiceValue;
    }

    void Run() {
        if (m_v.IncHeader) Append(m_out, m_s.headerText + "\r\n");
        bool havePrevious = false;
        long previous = 0;
        for (int row = 0; row < m_rows.GetRowCount(); ++row) {
            if (m_s.tickedOnly && !m_rows.GetCheck(row)) continue;
            const long seq = m_rows.GetOrderSeq(row);
            const bool sameAsPrevious = havePrevious && seq == previous;
            const bool newOrder = !(m_v.OrdersSameLine && sameAsPrevious);
            if (m_r.rows > 0 && newOrder) Flush();
            if (newOrder) m_firstRowSlot.clear();
            else m_copies.emplace_back();
            for (size_t i = 0; i < m_selected.size(); ++i)
                Cell(row, m_selected[i], newOrder, !havePrevious || sameAsPrevious);
            ++m_r.rows;
            m_r.rowOrderSeqs.push_back(seq);
            if (m_s.progress) m_s.progress(m_r.rows);
            havePrevious = true;
            previous = seq;
        }
        if (m_r.rows > 0) {
            Flush();
            Append(m_out, "\r\n");
        }
        if (m_v.IncFooter) Append(m_out, m_s.footerText + "\r\n");
    }

private:
    void Cell(int row, int c, bool newOrder, bool leaveOutNotFirst) {
        CString text = m_rows.GetText(row, c);
        if (!TakeExportCellText(m_v, text, leaveOutNotFirst)) return;
        const CString name = ExportXmlElementName(m_columns[static_cast<size_t>(c)].caption);
        bool lineLevel = false;
        if (text.Find("<ML>") >= 0) {
            text = text.Mid(4);
            lineLevel = true;
        }
        if (!newOrder) {
            // A further line of the order: only its line-level elements, beside the first line's.
            auto slot = m_firstRowSlot.find(c);
            if (!lineLevel || slot == m_firstRowSlot.end() || text.Left(7) == "XMLOPEN" || text.Left(8) == "XMLCLOSE")
                return;
            m_copies.back()[slot->second] += Element(name, text);
            return;
        }
        if (text.Find("<LAST>") >= 0) {
            text = text.Mid(6);
            CString key, value;
            if (m_bTakingLast && SplitLastFields(text, key, value)) {
                // Held back and written just before the closing element named by the key.
                m_lastBlock += Element(name, value);
                m_lastKey = key;
                return;
            }
        }
        if (text.Left(7) == "XMLOPEN") {
            m_lastOpen = "<" + name + ">\n" + text.Mid(7);
            AddSlot(SlotKind::Open, m_lastOpen);
        } else if (text.Left(8) == "XMLCLOSE") {
            CString close = "</" + name + ">\n";
            if (!m_lastBlock.IsEmpty() && name == m_lastKey) {
                close = m_lastBlock + close;
                m_lastBlock.Empty();
                m_bTakingLast = true;
            } else if (!m_lastBlock.IsEmpty() && m_bTakingLast) {
                // Another element closes first: the block gets that element around it and waits.
                m_lastBlock = m_lastOpen + m_lastBlock + close;
                m_bTakingLast = false;
            }
            AddSlot(SlotKind::Close, close);
        } else {
            const SlotKind kind = lineLevel ? SlotKind::LineElements : SlotKind::Elements;
            if (m_slots.empty() || m_slots.back().kind != kind) AddSlot(kind, CString());
            if (m_slots.empty() || m_slots.back().kind != kind) return;  // no slot left
            m_slots.back().text += Element(name, text);
            if (lineLevel) m_firstRowSlot[c] = m_slots.size() - 1;
        }
    }

    // "{key}{value}".
    static bool SplitLastFields(const CString& text, CString& key, CString& value) {
        const int a = text.Find('{'), b = text.Find('}', a + 1);
        const int c = b < 0 ? -1 : text.Find('{', b + 1), d = c < 0 ? -1 : text.Find('}', c + 1);
        if (a < 0 || b < 0 || c < 0 || d < 0) return false;
        key = text.Mid(a + 1, b - a - 1);
        value = text.Mid(c + 1, d - c - 1);
        return true;
    }

    static CString Element(const CString& name, const CString& text) {
        CString encoded = text;
        EncodeHtmlText(encoded);
        return "<" + name + ">" + encoded + "</" + name + ">\n";
    }

    void AddSlot(SlotKind kind, const CString& text) {
        if (m_slots.size() >= kMaxSlots) return;
        m_slots.push_back(Slot{kind, text});
    }

    // Writes the order: each slot, then for each further line's copy of it the
    // slots after and before it (closing and opening the line again) and the copy.
    void Flush() {
        for (size_t k = 0; k < m_slots.size(); ++k) {
            Write(m_slots[k].text);
            for (const auto& copies : m_copies) {
                auto copy = copies.find(k);
                if (copy == copies.end()) continue;
                if (k + 1 < m_slots.size()) Write(m_slots[k + 1].text);
                if (k > 0) Write(m_slots[k - 1].text);
                Write(copy->second);
            }
        }
        m_slots.clear();
        m_copies.clear();
        // A block whose element never closed in the order is not carried into the next one.
        m_lastBlock.Empty();
        m_bTakingLast = true;
        ++m_r.lines;
    }

    void Write(const CString& text) { Append(m_out, ReplaceLineNumber(text, m_counter)); }

    const CExportPassSettings& m_s;
    const CExportView& m_v;
    const std::vector<CExportColumn>& m_columns;
    const CExportRows& m_rows;
    std::string& m_out;
    CExportPassResult& m_r;
    long& m_counter;
    std::vector<int> m_selected;
    std::vector<Slot> m_slots;
    // The slot each line-level column filled on the order's first line.
    std::map<int, size_t> m_firstRowSlot;
    // Per further line of the order: the text of its copy of each slot.
    std::vector<std::map<size_t, CString>> m_copies;
    // The pending last-block, the element it closes before and the last opening element.
    CString m_lastBlock, m_lastKey, m_lastOpen;
    bool m_bTakingLast = true;
};

}  // namespace

CString ExportXmlElementName(const CString& caption) {
    CString name = caption;
    name.Remove(' ');
    name.Replace('/', '-');
    return name;
}

void BuildXmlExport(const CExportPassSettings& settings, const std::vector<CExportColumn>& columns,
                    const CExportRows& rows, std::string& out, CExportPassResult& result, long& lineCounter) {
    XmlPass(settings, columns, rows, out, result, lineCounter).Run();
}

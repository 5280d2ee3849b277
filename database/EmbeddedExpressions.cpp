// Embedded template blocks, and the safe filling of values into template text.
#include "database/EmbeddedExpressions.h"

#include <cstring>
#include <string>

#include "database/DataView.h"
#include "database/DatabaseConnection.h"
#include "database/SqlQuoting.h"

namespace {

const char kBlockMark[] = "#!#";
const char kQueryMark[] = "<!>";
const char kIncludeMark[] = "#=#";
const char kWordJoiner[] = "\xE2\x81\xA0";

// Breaks every copy of a three-character mark with the word joiner after its first character.
void BreakMark(std::string& s, const char* mark) {
    for (size_t p = s.find(mark); p != std::string::npos; p = s.find(mark, p)) s.insert(p + 1, kWordJoiner);
}

// Whether a mark begins just before the boundary and ends after it.
bool MarkCrosses(const std::string& s, size_t boundary) {
    for (size_t back = 1; back <= 2; ++back) {
        if (boundary < back || boundary - back + 3 > s.size()) continue;
        std::string_view three(s.data() + boundary - back, 3);
        if (three == std::string_view(kBlockMark) || three == std::string_view(kQueryMark) ||
            three == std::string_view(kIncludeMark))
            return true;
    }
    return false;
}

// Where the SQL of a template query that position may lie in starts (after a
// "<!>" in the body of its block: a block that begins with one is all SQL, and
// a query operand right of an operator takes the rest of the expression); -1
// when the position is in no query.
int TemplateQueryStart(const CString& text, int position) {
    for (int b = text.Find(kBlockMark); b >= 0 && b < position;) {
        int e = text.Find(kBlockMark, b + 1);
        if (e < 0) return -1;
        if (position < e) {
            int body = b + 3;
            if (position < body) return -1;
            int query = text.Find(kQueryMark, body);
            return query >= 0 && query < position ? query + 3 : -1;
        }
        b = text.Find(kBlockMark, e + 3);
    }
    return -1;
}

// Puts value in place of the count bytes at position, a word joiner at each
// edge where a mark would form across it; the position after the value.
int PutValue(CString& text, int position, int count, const CString& value) {
    std::string s = text.GetString();
    std::string v = value.GetString();
    s.replace(static_cast<size_t>(position), static_cast<size_t>(count), v);
    size_t end = static_cast<size_t>(position) + v.size();
    if (MarkCrosses(s, end)) {
        s.insert(end, kWordJoiner);
        end += strlen(kWordJoiner);
    }
    if (MarkCrosses(s, static_cast<size_t>(position))) {
        s.insert(static_cast<size_t>(position), kWordJoiner);
        end += strlen(kWordJoiner);
    }
    text = CString(s.c_str());
    return static_cast<int>(end);
}

CString RunBlockQuery(CDatabaseConnection& view, const CString& body) {
    CString sql = body.Mid(3);
    sql.Replace('{', '[');
    sql.Replace('}', ']');
    CString value;
    view.QueryReadOnly(sql, value);
    return value;
}

}  // namespace

CString DisarmEmbeddedMarks(const CString& value) {
    if (value.Find('!') < 0 && value.Find('=') < 0) return value;
    std::string s = value.GetString();
    BreakMark(s, kBlockMark);
    BreakMark(s, kQueryMark);
    BreakMark(s, kIncludeMark);
    return CString(s.c_str());
}

void ReplaceTemplateToken(CString& text, const char* token, const CString& value) {
    int length = static_cast<int>(strlen(token));
    if (length == 0) return;
    CString disarmed = DisarmEmbeddedMarks(value);
    for (int p = text.Find(token); p >= 0; p = text.Find(token, p)) {
        int query = TemplateQueryStart(text, p);
        if (query < 0) {
            p = PutValue(text, p, length, disarmed);
            continue;
        }
        const char next = p + length < text.GetLength() ? text[p + length] : ' ';
        p = PutValue(text, p, length, SqlValueForPlace(text.Mid(query, p - query), disarmed, next));
    }
}

CString ExpandEmbeddedExpressions(CDatabaseConnection& view, const CString& text, const CString& currencySymbol) {
    CString out = text;
    int b = out.Find(kBlockMark);
    while (b >= 0) {
        int e = out.Find(kBlockMark, b + 1);
        if (e < 0) break;
        CString block = out.Mid(b, e + 3 - b);
        CString body = block.GetLength() > 6 ? block.Mid(3, block.GetLength() - 6) : CString();
        int next = e + 3;
        if (body.Find("%ITEM_") < 0 && body.Find("%ORD_") < 0) {
            CString result;
            if (body.Left(3) == kQueryMark) {
                result = RunBlockQuery(view, body);
            } else {
                double number = 0;
                result = CDataView::EvaluateTerm(view, body, currencySymbol, 2, number);
            }
            result = DisarmEmbeddedMarks(result);
            // Every copy of the block; the search goes on after the first result.
            next = -1;
            for (int p = out.Find(block, b); p >= 0; p = out.Find(block, p)) {
                p = PutValue(out, p, block.GetLength(), result);
                if (next < 0) next = p;
            }
        }
        b = out.Find(kBlockMark, next);
    }
    return out;
}

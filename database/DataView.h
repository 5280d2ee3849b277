// CDataView: the connection that fills the order list, and its expression
// language (bracketed one-character operators written inline in view cells and
// template texts, worked from left to right).
#pragma once

#include "database/DatabaseConnection.h"
#include "platform/CString.h"

class COrderRowSink;
struct COrderListFill;

class CDataView : public CDatabaseConnection {
public:
    explicit CDataView(BOOL logOnly = FALSE, const char* connect = "");
    ~CDataView() override = default;

    // Runs the order-list SQL and hands every row to the sink (the list, or
    // anything else that takes rows): database/OrderListFill.h. 2 when a row
    // limit above 0 cut the rows, else 0.
    int FillOrderRows(const COrderListFill& fill, COrderRowSink& sink);

    // Cleared at the start of every fill; set when a row brings a colour.
    BYTE m_bRowColoursPresent = 0;

    // The position of the first operator token: the "[" position in the low 11
    // bits, the operator's bit (2048 shifted by its index in "+-/*<>=Ul$.#D?IrAZ")
    // above; 0 when there is none (or it lies beyond position 2047).
    static int TokeniseExpression(const CString& expression);
    // The value of an expression; without an operator the text unchanged (the
    // double is then not written). With allowQueries false an operand that
    // starts with "<!>" is plain text (for text that comes from order data).
    // Only the expression's own text runs as a query: a value that a query, a
    // replacement or another operator gave stays text wherever it goes.
    static CString EvaluateTerm(CDatabaseConnection& connection, const CString& expression,
                                const CString& currencySymbol, int decimals, double& value, bool allowQueries = true);
    // Applies the operator at position (from TokeniseExpression) and works the
    // rest of the text after it. ownResult (when given) tells whether the
    // result is the expression's own text passed through (an operand that a
    // comparison chose), which the caller may run as a query, or a made value.
    static CString EvaluateOperator(CDatabaseConnection& connection, const CString& expression, int position,
                                    const CString& currencySymbol, int decimals, double& value,
                                    bool allowQueries = true, bool* ownResult = nullptr);
    static CString EvaluateOperatorCall(CDatabaseConnection& connection, const CString& expression, int position,
                                        const CString& currencySymbol, int decimals, double& value,
                                        bool allowQueries = true) {
        return EvaluateOperator(connection, expression, position, currencySymbol, decimals, value, allowQueries);
    }

    // The first column of the first row of an embedded query ("<!>" and the
    // SQL, "{" and "}" read as "[" and "]"), run as one read-only SELECT;
    // empty, and a log line, when refused or failed.
    static CString RunEmbeddedQuery(CDatabaseConnection& connection, const CString& text);

    // Results joined with their rest are evaluated again at most this deep;
    // deeper, the text stays as it is.
    static constexpr int kMaxDepth = 32;
};

// Cuts a leading bracketed operand off text (leading blanks skipped) and gives
// its content with "{{LEFT_SQR_BR}}" and "{{RIGHT_SQR_BR}}" as "[" and "]".
// Non-greedy up to the matching "]", greedy up to the last "]"; text keeps
// what follows. Without a leading "[" or its closing "]" the operand is empty
// and text stays as it was.
CString TakeBracketedOperand(CString& text, bool greedy);

// The small companions of the order document engine: a line's row and
// separator filled together, decimal values, and the names of label images.
#include "printing/OrderDocumentParts.h"

#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/TemplateTextShapers.h"
#include "core/TextHelpers.h"
#include "printing/OrderLineTokens.h"

// Helpers that the token passes share, none of which keeps state. Values pass through
// DocumentValue, so the choice between escaped and plain text is made in one place, and
// JoinAddressLines builds on it. The label helpers derive sibling file names from the name of the
// first label image.
void FillOrderLinePair(CString& row, const COrderRecord& record, int line, bool highlightQuantities,
                       const CString& highlightPattern, bool html, const CString& blankText, long countryLineMode,
                       int wrapWidth, bool euAddressFormat, CString& separator, CDatabase* database) {
    FillOrderLinePlaceholders(row, record, line, highlightQuantities, highlightPattern, html, blankText,
                              countryLineMode, wrapWidth, euAddressFormat, database);
    FillOrderLinePlaceholders(separator, record, line, highlightQuantities, highlightPattern, html, blankText,
                              countryLineMode, wrapWidth, euAddressFormat, database);
}

CString DocumentValue(const CString& value, bool html) { return html ? EscapeXml(value) : value; }

CString JoinAddressLines(const CStringArray& lines, int wrapWidth, bool html) {
    CString block;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString rest = lines[i];
        while (!rest.IsEmpty()) {
            // The break goes before a piece, not after it, so the block never ends with one.
            if (!block.IsEmpty()) block += html ? "<br>" : "\r\n";
            CString piece;
            if (wrapWidth > 0) {
                // Padding makes even the last piece at least one wrap width long: "High St" at
                // width 10 becomes 17 characters. The padding is trimmed off again below, and an
                // emptied rest ends the loop.
                rest += CString(' ', wrapWidth);
                piece = TakeWrappedLine(rest, wrapWidth);
                piece.TrimRight(' ');
                rest.TrimRight(' ');
            } else {
                piece = rest;
                rest.Empty();
            }
            // Escaped after the wrapping, so "&" counts as one character and no entity is cut in
            // two.
            block += DocumentValue(piece, html);
        }
    }
    return block;
}

CString FormatDecimalValue(double value, const CString& prefix) {
    // The prefix never becomes part of a format: a "%" in it is only text.
    return prefix + FormatValue(value, "%.2f");
}

CString MakeRLabelImageName(const CString& fileName) {
    if (fileName.IsEmpty()) return CString();
    // "label.png" becomes "labelR.PNG". The cut assumes a dot and three letters, and the file
    // itself is not looked for.
    return fileName.Left(fileName.GetLength() - 4) + "R.PNG";
}

CString MakeDOCRLabelImageName(const CString& fileName) {
    if (fileName.IsEmpty()) return CString();
    CString name = fileName.Left(fileName.GetLength() - 4) + "DOCR.PNG";
    // Unlike the R name, this one is returned only for a file that is there, so the token stays
    // empty otherwise.
    return WaitForFile(name, 1, 0) ? name : CString();
}

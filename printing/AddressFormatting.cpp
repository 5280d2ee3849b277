// CFormatAddressRules: settings, the formatting of one field and the passes over TCustomer.
#include "printing/AddressFormatting.h"

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "platform/Utf8.h"

namespace {

// Changes the letter case of customer addresses by rules kept in the registry, and stores the
// results in the database. The constructor loads a pair of flags for each field, once for delivery
// and once for invoice, along with two exception lists. FormatAddresses takes a list of orders and
// goes through their delivery customers, then their invoice customers, running each field through
// FormatAddressField with that pass's flags. Only records with a changed field are written. One
// failed record is logged and counted and the run goes on, while any other exception ends it.
const char kSection[] = "\\Format Address";

// Value names by field: delivery UPPERCASE, delivery Capitalize, invoice UPPERCASE, invoice Capitalize.
struct FlagNames {
    const char* names[4];
    // Default of both uppercase flags. LoadSettings gives the capitalize flags the opposite, so
    // without stored settings exactly one of each pair is on.
    int upperDefault;
};
// Rows are indexed by field number, so their order must follow the Field values. The names are the
// keys of stored settings: keep their uneven spelling, or values saved earlier are no longer
// found.
const FlagNames kFlagNames[CFormatAddressRules::kFieldCount] = {
    {{"Salutation del upper", "Salutation del cap", "Salutation inv_upper", "Salutation inv cap"}, 0},
    {{"Name del upper", "Name del cap", "Name inv upper", "Name inv cap"}, 0},
    {{"JobTitle del upper", "JobTitle del cap", "JobTitle inv_upper", "JobTitle inv cap"}, 0},
    {{"Company del upper", "Company del cap", "Company inv_upper", "Company inv cap"}, 0},
    {{"Add1 del upper", "Add1 del cap", "Add1 inv upper", "Add1 inv cap"}, 0},
    {{"Add2 del upper", "Add2 del cap", "Add2 inv upper", "Add2 inv cap"}, 0},
    {{"City del upper", "City del cap", "City inv upper", "city inv cap"}, 0},
    {{"County del upper", "County del cap", "County inv_upper", "County inv cap"}, 0},
    {{"Postcode del upper", "Postcode del cap", "Postcode inv upper", "Postcode inv cap"}, 1},
    {{"Country del upper", "Country del cap", "Country inv upper", "Country inv cap"}, 0},
};

CString Upper(const CString& text) { return CString(Utf8ToUpper(text.str())); }
CString Lower(const CString& text) { return CString(Utf8ToLower(text.str())); }
// Counts characters, not bytes: "é" is one character but two bytes in UTF-8.
int CharCount(const CString& text) { return static_cast<int>(Utf8CharCount(text.str())); }
CString LeftChars(const CString& text, int count) { return CString(Utf8Left(text.str(), static_cast<size_t>(count))); }
// Mid gets a byte offset, so the character index is converted first. For "Éa" and first 1 the
// offset is 2, which avoids cutting the É in half.
CString MidChars(const CString& text, int first) {
    return text.Mid(static_cast<int>(Utf8PrefixBytes(text.str(), static_cast<size_t>(first))));
}

// Upper case, first letter up and the rest down, or unchanged.
CString Styled(const CString& text, bool capitalize, bool uppercase) {
    // Uppercase wins when both flags are set.
    if (uppercase) return Upper(text);
    if (capitalize) {
        if (text.IsEmpty()) return text;
        // With capitalize, "mCDONALD" becomes "Mcdonald"; the capital after "Mc" comes from the
        // part exceptions.
        return Upper(LeftChars(text, 1)) + Lower(MidChars(text, 1));
    }
    return text;
}

// Bytes from 0x80 up are pieces of non-ASCII UTF-8 characters and count as letters. The parameter
// is unsigned because a plain char may be negative there.
bool IsLatinLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

}  // namespace

CFormatAddressRules::CFormatAddressRules() { LoadSettings(); }

void CFormatAddressRules::LoadSettings() {
    CRegistryKey reg;
    for (int f = 0; f < kFieldCount; ++f) {
        const FlagNames& n = kFlagNames[f];
        int capDefault = n.upperDefault ? 0 : 1;
        m_styles[kDelivery][f].uppercase = reg.ReadInt(REG_PRODUCT_TVLO, kSection, n.names[0], n.upperDefault);
        m_styles[kDelivery][f].capitalize = reg.ReadInt(REG_PRODUCT_TVLO, kSection, n.names[1], capDefault);
        m_styles[kInvoice][f].uppercase = reg.ReadInt(REG_PRODUCT_TVLO, kSection, n.names[2], n.upperDefault);
        m_styles[kInvoice][f].capitalize = reg.ReadInt(REG_PRODUCT_TVLO, kSection, n.names[3], capDefault);
    }
    // ParseBracketList appends, so without this a second load would double the lists.
    m_partExceptions.RemoveAll();
    m_wholeExceptions.RemoveAll();
    ParseBracketList(reg.ReadString(REG_PRODUCT_TVLO, kSection, "Part Exceptions", "[Mac][Mc][O']"), m_partExceptions);
    ParseBracketList(reg.ReadString(REG_PRODUCT_TVLO, kSection, "Whole Exceptions", "[UK]"), m_wholeExceptions);
    m_bIncludeAllDetails = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "Include all customer details", true);
    m_bIncludeCRDetails = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "Include CR customer details", true);
}

// Must use the same value names as LoadSettings, in the same order of flags, for settings to
// survive a round trip.
void CFormatAddressRules::SaveSettings() const {
    CRegistryKey reg;
    for (int f = 0; f < kFieldCount; ++f) {
        const FlagNames& n = kFlagNames[f];
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, n.names[0], m_styles[kDelivery][f].uppercase);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, n.names[1], m_styles[kDelivery][f].capitalize);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, n.names[2], m_styles[kInvoice][f].uppercase);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, n.names[3], m_styles[kInvoice][f].capitalize);
    }
    reg.WriteString(REG_PRODUCT_TVLO, kSection, "Part Exceptions", JoinBracketList(m_partExceptions));
    reg.WriteString(REG_PRODUCT_TVLO, kSection, "Whole Exceptions", JoinBracketList(m_wholeExceptions));
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "Include all customer details", m_bIncludeAllDetails != FALSE);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "Include CR customer details", m_bIncludeCRDetails != FALSE);
}

// Expects the new tick to be in the pair already. The box just clicked wins and the other is
// cleared. Both may be off, which leaves the letter case as it is.
void CFormatAddressRules::OnCapitalizeClicked(Kind kind, Field field) {
    StylePair& pair = m_styles[kind][field];
    if (pair.capitalize && pair.uppercase) pair.uppercase = 0;
}

void CFormatAddressRules::OnUppercaseClicked(Kind kind, Field field) {
    StylePair& pair = m_styles[kind][field];
    if (pair.capitalize && pair.uppercase) pair.capitalize = 0;
}

// Here capitalize wins, whereas Styled would let uppercase win, so calling this changes the
// outcome for a pair with both flags set.
void CFormatAddressRules::ResolveBothTicked() {
    for (auto& styles : m_styles)
        for (StylePair& pair : styles)
            if (pair.capitalize && pair.uppercase) pair.uppercase = 0;
}

// Appends the text of each bracket pair and ignores what lies outside. An unclosed bracket ends
// the list: "[Mac]x[Mc][O" gives "Mac" and "Mc".
void CFormatAddressRules::ParseBracketList(const CString& text, CStringArray& items) {
    int at = 0;
    while (true) {
        int open = text.Find('[', at);
        if (open < 0) break;
        int close = text.Find(']', open + 1);
        if (close < 0) break;
        items.Add(text.Mid(open + 1, close - open - 1));
        at = close + 1;
    }
}

// The reverse of ParseBracketList. An item must not contain "]": "a]b" would be read back as "a".
CString CFormatAddressRules::JoinBracketList(const CStringArray& items) {
    CString text;
    for (int i = 0; i < items.GetSize(); ++i) text += "[" + items[i] + "]";
    return text;
}

bool CFormatAddressRules::IsUkCountry(const CString& country) {
    CString c = Upper(country);
    if (c.Find("KINGDOM") >= 0 || c.Find("BRITAIN") >= 0) return true;
    // "UK" counts only as a word of its own. In "UKRAINE, UK" the hit at 0 fails because an R
    // follows; the search resumes and the hit at 9 succeeds.
    for (int at = c.Find("UK"); at >= 0; at = c.Find("UK", at + 1)) {
        bool startsWord = at == 0 || !IsLatinLetter(static_cast<unsigned char>(c[at - 1]));
        bool endsWord = at + 2 >= c.GetLength() || !IsLatinLetter(static_cast<unsigned char>(c[at + 2]));
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Builds the result word by word and returns true if the field differs from its old text. Even
// with both flags off it removes leading spaces and reduces inner runs of spaces to one, so such a
// field can still count as changed.
bool CFormatAddressRules::FormatAddressField(CString& field, bool capitalize, bool uppercase, bool nameRules,
                                             bool ukPostcode) const {
    const CString before = field;
    CString text = field;
    text.TrimLeft(' ');
    int counter = CharCount(text);
    CString result;
    int pos = 0, length = text.GetLength();
    while (pos < length) {
        if (text[pos] == ' ') {
            while (pos < length && text[pos] == ' ') ++pos;
            result += ' ';
            continue;
        }
        // Puts a space after a full stop in names: "j.r.smith" capitalized becomes "J. R. Smith".
        // The counter starts at the name's length and grows with each added space, so a name of 40
        // characters or more gets none.
        if (nameRules && !result.IsEmpty() && result[result.GetLength() - 1] == '.' && counter < 40) {
            result += ' ';
            ++counter;
        }
        int end = pos;
        while (end < length && text[end] != ' ') {
            char c = text[end++];
            // The full stop or hyphen stays with the word before it, and what follows starts a new
            // word: "smith-jones" becomes "Smith-Jones".
            if (nameRules && (c == '.' || c == '-')) break;
        }
        CString word = text.Mid(pos, end - pos);
        pos = end;
        bool whole = false;
        // An exact match, including case, and used for all fields. "UK" is copied untouched, while
        // "uk" is styled like any other word.
        for (int i = 0; i < m_wholeExceptions.GetSize() && !whole; ++i) whole = word == m_wholeExceptions[i];
        if (whole) {
            result += word;
            continue;
        }
        if (nameRules) {
            int wordChars = CharCount(word);
            for (int i = 0; i < m_partExceptions.GetSize(); ++i) {
                const CString& part = m_partExceptions[i];
                int partChars = CharCount(part);
                // The prefix is compared without regard to case, but styled like the rest instead
                // of copied from the list. With capitalize, "mcdonald" splits into "Mc" and
                // "Donald", giving "McDonald". The first matching item ends the search, so list
                // order matters.
                if (part.IsEmpty() || partChars > wordChars || Lower(part) != Lower(LeftChars(word, partChars)))
                    continue;
                result += Styled(LeftChars(word, partChars), capitalize, uppercase);
                word = MidChars(word, partChars);
                break;
            }
        }
        result += Styled(word, capitalize, uppercase);
    }
    result.TrimLeft(' ');
    field = result;
    // The last three characters of a UK postcode form its second part: "SW1A1AA" has 7, so it
    // splits after 4 into "SW1A 1AA". A field that already has a space, or has three characters or
    // fewer, stays as it is.
    if (ukPostcode && (capitalize || uppercase) && field.Find(' ') < 0 && CharCount(field) > 3) {
        int chars = CharCount(field);
        field = LeftChars(field, chars - 3) + " " + MidChars(field, chars - 3);
    }
    return field != before;
}

bool CFormatAddressRules::FormatAddresses(const CString& orderList) {
    // Indexed by kind, so the texts must stand in the order of kDelivery and kInvoice. A customer
    // found by both passes is formatted twice and ends up with the invoice style.
    static const char* const kPasses[2] = {
        "nCustSeq in (SELECT TOrder.nDeliverySeq FROM TOrder WHERE nOrderSeq IN (%s))",
        "nCustSeq in (SELECT TOrder.nInvoiceSeq FROM TOrder WHERE nOrderSeq IN (%s))"};
    bool allWritten = true;
    int failed = 0;
    try {
        // One connection serves both passes.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return false;
        for (int kind = kDelivery; kind <= kInvoice; ++kind) {
            const StylePair* styles = m_styles[kind];
            CTVLOAddress rs(&conn.m_database);
            // Whole numbers only reach the statement.
            rs.m_strFilter = WithIdList(kPasses[kind], orderList);
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext()) {
                // Editing has to start before the fields are changed in place below.
                rs.Edit();
                auto format = [&](CString& value, int f, bool nameRules, bool uk) {
                    return FormatAddressField(value, styles[f].capitalize != 0, styles[f].uppercase != 0, nameRules,
                                              uk);
                };
                bool changed = false;
                // The |= evaluates its right side every time. A || would stop at the first changed
                // field and leave the rest unformatted.
                changed |= format(rs.m_sAddress2, kAddress2, false, false);
                changed |= format(rs.m_sAddress3, kAddress3, false, false);
                changed |= format(rs.m_sAddress4, kAddress4, false, false);
                changed |= format(rs.m_sCounty, kCounty, false, false);
                changed |= format(rs.m_sName, kName, true, false);
                changed |= format(rs.m_sBuyerID, kBuyerID, false, false);
                changed |= format(rs.m_sCompany, kCompany, false, false);
                changed |= format(rs.m_sAddress1, kAddress1, false, false);
                changed |= format(rs.m_sCountry, kCountry, false, false);
                // IsUkCountry ignores case, so the formatting of the country just above doesn't
                // affect its answer.
                changed |= format(rs.m_sPostCode, kPostCode, false, IsUkCountry(rs.m_sCountry));
                if (!changed) {
                    rs.CancelUpdate();
                    continue;
                }
                bool written = false;
                bool thrown = false;
                // An inner try, so that one record that can't be written doesn't end the whole
                // pass.
                try {
                    written = rs.Update() != FALSE;
                } catch (CException* e) {
                    // MFC exceptions are thrown as pointers, and the handler has to release them.
                    e->Delete();
                    thrown = true;
                } catch (...) {
                    thrown = true;
                }
                if (thrown) {
                    CString text;
                    text.Format("Can't format %s", rs.m_sName);
                    theLog.AppendLogLine(text, false, true);
                    rs.CancelUpdate();
                    ++failed;
                    continue;
                }
                if (!written) {
                    CString text;
                    text.Format("Can't format %s", rs.m_sName);
                    theLog.AppendLogLine(text, false, true);
                    ++failed;
                }
            }
            rs.Close();
        }
    } catch (...) {
        // Has to be called inside the handler, where there is still a current exception. Records
        // written before this point are not undone here.
        ReportCurrentException();
        allWritten = false;
    }
    // Stands after the catch, so failures counted before an aborted run are reported too. One
    // message covers both passes.
    if (failed > 0) {
        CString text;
        text.Format("%d address(es) could not be formatted; see the log.", failed);
        ReportErrorText(text);
        allWritten = false;
    }
    return allWritten;
}

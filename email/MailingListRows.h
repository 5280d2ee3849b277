// The unique rows of a mailing list: one entry per person with the figures of
// their orders, the order-details filter and the rows of the export file.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;
class CTableReader;
struct MailingListSelection;

// One person of the list. Money is held in cents, so sums are exact.
struct MailingListEntry {
    std::vector<CString> values;  // the 15 shown values of the last row read
    int ordersCounted = 0;
    long long largestCents = 0;
    long long totalCents = 0;
};

// The order-details page's filter (settings are the combo indexes).
struct MailingListOrderFilter {
    int ordersSetting = 0;  // 0 none, 1 exactly N, 2 at least N, 3 less than N
    unsigned int orders = 0;
    int valueSetting = 0;  // 0 none, 1 total >= V, 2 total < V, 3 single >= V, 4 single < V
    double value = 0;
    bool includeTax = true;
    bool includeShipping = true;
    bool IsActive() const { return ordersSetting != 0 || valueSetting != 0; }
    bool Passes(const MailingListEntry& entry) const;
};

// Which field makes a person unique: its first name in the field map, the
// alternate field taken when the first is empty or one of the dummy values.
struct MailingListKeyRule {
    CString field = "Email Address";
    CString altField;
    CString dummies[3];
};

// Text amount ("10.99", "-3.5") in cents, rounded; 0 when not a number.
long long ParseMoneyCents(const char* text);
// A value of the export file: in double quotes, inner quotes doubled, when it
// holds a comma, a quote or a line break.
CString QuoteExportValue(const CString& value);

class CMailingListRows {
public:
    // Reads the selection's view through conn (the connection that made its
    // exclusion tables) and fills the entries. False when the view could not
    // be read (the table reader has reported it); an empty list is true.
    bool Collect(CDatabaseConnection& conn, const MailingListSelection& selection, const MailingListKeyRule& rule,
                 const MailingListOrderFilter& filter);
    void Clear();

    int GetCount() const { return static_cast<int>(m_order.size()); }
    // In the order the people were first met.
    const MailingListEntry& GetEntry(int index) const { return m_entries.at(m_order[index]); }
    const std::string& GetKey(int index) const { return m_order[index]; }
    // One line of the export file (values joined by ",").
    CString ExportLine(int index) const;
    // One line of the preview text (values joined by " | ").
    CString PreviewLine(int index) const;

private:
    void AddRow(MailingListEntry& entry, CTableReader& reader, const MailingListOrderFilter& filter);

    std::map<std::string, MailingListEntry> m_entries;
    std::vector<std::string> m_order;
    std::set<CString> m_counted;  // order IDs counted in this collection
};

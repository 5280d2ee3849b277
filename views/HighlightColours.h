// The highlight colours of the site (table TColour) in memory: the default set, loading, and the save that
// rewrites the table whole in one transaction.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

struct CHighlightColour {
    long m_nSeq = 0;
    CString m_sName;
    long m_nRGB = -1;  // 0x00BBGGRR, -1 for no colour
};

class CHighlightColourTable {
public:
    static constexpr int kMaxColours = 255;
    static constexpr int kMaxNameLength = 255;
    static constexpr int kDefaultCount = 9;

    // The name of default entry n ("None", "Light green", ...), empty past the defaults.
    static CString DefaultName(int entry);
    static long DefaultColour(int entry);

    // Reads TColour by nColourSeq (adding its sName column when missing); an empty name of the first nine
    // entries takes the default name. Shows "The colours can't be retrieved." when the table cannot be read
    // and "The colours can't be retrieved. " when it holds no row; false then.
    bool Load(CDatabaseConnection& conn);
    // The nine default entries.
    void SetDefaults();
    // A new entry (name cut to 255 characters); its number, or -1 when the table is full.
    int Append(const CString& name, long rgb);
    void SetEntry(int entry, const CString& name, long rgb);

    // Rewrites TColour: entry 0 as nColourSeq 0, then the listed entries from 1 on, in one transaction; on any
    // failure the table stays as it was, the message is shown and the result is false.
    bool Save(CDatabaseConnection& conn, const std::vector<int>& listed) const;

    int GetCount() const { return static_cast<int>(m_arrColours.size()); }
    const CHighlightColour& Entry(int entry) const { return m_arrColours[entry]; }
    // The entry's colour, black for an entry number outside the table.
    long ColourOf(int entry) const;

private:
    std::vector<CHighlightColour> m_arrColours;
};

// "IncludeHLTotals" of "\HighlightColours": the main window shows the number of orders of each colour.
bool GetIncludeHighlightTotals();
void SetIncludeHighlightTotals(bool include);

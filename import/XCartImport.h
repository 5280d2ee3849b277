// CXCartImport: the converter of X-Cart order exports: classic files without a
// header in four layouts, and X-Cart 5 files with their own header.
#pragma once

#include <string>

#include "import/ShopFileConverter.h"

class CXCartImport : public CShopFileConverter {
public:
    CXCartImport(const CString& path, CImportSettingsRecord settings);

    // Asks for a prefix when no row matches the file's name; false in windowless and automatic runs.
    void SetPromptAllowed(bool allowed) { m_bPromptAllowed = allowed; }
    bool ProcessFile() override;
    long Layout() const { return m_nLayout; }

    // The layout of a first line of that many fields (0, 1, 2 or 4).
    static long LayoutOfFieldCount(long fields);
    // Joins the continuation lines of an export (a line feed and two blanks
    // starting a line inside a value) in one pass over the text.
    static void RepairText(std::string& text);

protected:
    bool PrepareCopy(const CString& copy) override;
    void FilterLine(CString& line, bool header) override;
    void CleanValue(CString& value) const override;
    bool IsPaid(const Record& record) const override;
    bool WriteRecord(Record& record, bool& counted) override;

private:
    bool IsShipped(const Record& record) const;
    // The order's tax rate in percent from its total and tax (empty tax: the run's rate).
    double OrderRate(const Record& record) const;
    bool WriteGift(long orderSeq, long number, const CString& first, const CString& second);

    bool m_bPromptAllowed = true;
    bool m_bUseGifts = false;
    long m_nFirstGift = 10;
    bool m_bNotesAsShipping = true;
    CString m_strPrefix;
    long m_nLayout = 1;
};

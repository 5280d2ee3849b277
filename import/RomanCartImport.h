// CRomanCartImport: the converter of Roman Cart exports: a zip archive of three
// "|"-separated files (orders, order lines, custom fields), all read and
// checked before each order is written whole with its lines and custom values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/ShopFileConverter.h"

class CRomanCartImport : public CShopFileConverter {
public:
    CRomanCartImport(const CString& path, CImportSettingsRecord settings);

    bool ProcessFile() override;
    // The import's tax rate, found at the first order with prices including tax that gives one (-1: none).
    double FoundRate() const { return m_dFoundRate; }
    // Joins records broken over lines: a record ends at the first line break
    // after its columns - 1 separators; breaks inside it are dropped.
    static std::string JoinRecords(const std::string& text, long columns);

protected:
    bool IsPaid(const Record& record) const override;
    bool WriteRecord(Record& record, bool& counted) override;

private:
    // Reads one re-mapped file's rows; false when it has too few columns.
    bool ReadRows(const CString& path, const char* logName, const char* header, long minimum,
                  std::vector<Record>& rows);
    void FindRate();

    double m_dFoundRate = -1;
    long m_nRemovedRows = 0;
    std::vector<Record> m_orders;
    int m_nStartNumber = 1;
    std::map<std::string, std::vector<Record>> m_lines;
    std::map<std::string, std::vector<Record>> m_custom;
};

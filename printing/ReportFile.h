// CReportFile: an HTML report of ours as the report viewer shows it: numbered
// sections ("<!--SECTION n-->" ... "<!--/SECTION-->") holding field objects
// ("{Table.Field}", filled with each record's values) and picture objects
// ("<img data-picture ...>", sized in twips and given a file per record).
#pragma once

#include <map>
#include <vector>

#include "platform/CString.h"

enum : int { kReportFieldObject = 1, kReportPictureObject = 6 };

struct CReportObject {
    int kind = kReportFieldObject;
    CString fieldName;  // a field object's "{Table.Field}"
    CString value;      // its current value
    long heightTwips = 0, widthTwips = 0;
    CString pictureFile;  // a picture object's file; empty: none shown
};

struct CReportSection {
    long number = 0;
    // The section's text with each object's place marked; the objects in the order they stand.
    std::vector<CString> pieces;
    std::vector<CReportObject> objects;
};

class CReportFile {
public:
    // The report's text; false when it holds no section.
    bool LoadText(const CString& text);
    bool Load(const char* path);

    // Sections and objects are numbered from 1; a number past the end gives none.
    CReportSection* GetSection(long number);
    CReportObject* GetObject(long section, long number);
    long GetSectionCount() const { return static_cast<long>(m_sections.size()); }

    // The values of a record put into the field objects of every section ("{Table.Field}" to text).
    void SetRecord(const std::map<CString, CString>& values);
    // The sections as HTML for the current record: field values escaped, pictures at their size in pixels of
    // 96 to the inch, a picture without a file left out.
    CString Render() const;

    CString m_strHead, m_strTail;  // the text before the first and after the last section

private:
    std::vector<CReportSection> m_sections;
};

// Twips of a length in pixels at a number of pixels per inch (rounded down).
long PixelsToTwips(long pixels, long pixelsPerInch);

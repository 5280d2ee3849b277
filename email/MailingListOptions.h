// The options of the mailing-list export ("\AdditionalOptions"): file naming
// and writing, the field that makes a person unique, dummy e-mail values.
#pragma once

#include "email/MailingListExport.h"
#include "email/MailingListRows.h"
#include "email/MailingListSelection.h"

class CDatabase;

#define MAILING_LIST_OPTIONS_SECTION "\\AdditionalOptions"

class CMailingListOptions {
public:
    // Reads the ten values (defaults when missing).
    void LoadSettings();
    void WriteSettings() const;

    // The unique field's caption, the fallback caption and the dummy values
    // (the dummy values only for the choices with a fallback).
    void GetUniqueFieldTexts(CString& caption, CString& altCaption, CString dummies[3]) const;
    // The key rule of the row reader: the captions, and the dummy values when "Use Dummy" is set.
    MailingListKeyRule GetUniqueKeyRule() const;
    // The key column, the fallback column and, with "Use Dummy" and a
    // fallback, the non-empty dummy values as SQL literals joined by ", ";
    // true when there is a fallback column.
    bool GetUniqueFieldColumns(const CDatabase& db, CString& column, CString& altColumn, CString& dummyList) const;
    // With "Ony Dummy Or Blank": the test that sEmail is null, blank or a dummy value; false and empty otherwise.
    bool GetEmailCondition(const CDatabase& db, CString& condition) const;
    // The file options of the export.
    void FillExportOptions(MailingListExportOptions& options) const;
    // The unique field in force (any stored value outside 0 to 5 is 0).
    int UniqueField() const { return m_nUniqueField >= 0 && m_nUniqueField <= 5 ? m_nUniqueField : 0; }

    int m_nAppend = 0;  // "Apoend to file": 0 overwrite, 1 append
    int m_bIncludeDate = FALSE;
    int m_bIncludeSite = FALSE;
    int m_bIncludeHeader = TRUE;
    int m_nUniqueField = 0;
    int m_bUseDummy = FALSE;
    CString m_strDummy[3];
    int m_bOnlyDummyOrBlank = FALSE;

private:
    // The non-empty dummy values as literals joined by ", ".
    CString DummyLiterals(const CDatabase& db) const;
};

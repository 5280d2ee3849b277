// MFC-shaped exceptions. They are thrown by pointer (throw new ...) and the
// catcher calls Delete(), as in MFC.
#pragma once

#include "platform/CString.h"

class CException {
public:
    CException() = default;
    virtual ~CException() = default;
    void Delete() { delete this; }
    virtual BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const;
    virtual CString GetErrorText() const { return "An unknown error occurred."; }
};

class CMemoryException : public CException {
public:
    CString GetErrorText() const override { return "Out of memory."; }
};

class CNotSupportedException : public CException {
public:
    CString GetErrorText() const override { return "Operation not supported."; }
};

class CInvalidArgException : public CException {
public:
    CString GetErrorText() const override { return "Invalid argument."; }
};

class CUserException : public CException {};

class CFileException : public CException {
public:
    enum {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    CString GetErrorText() const override;
    static int CauseFromErrno(int err);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// Thrown by the database layer; m_strError holds the driver's message.
class CDBException : public CException {
public:
    CDBException(short retCode = 0, const char* error = nullptr, const char* state = nullptr)
        : m_nRetCode(retCode), m_strError(error), m_strStateNativeOrigin(state) {}
    CString GetErrorText() const override { return m_strError; }

    short m_nRetCode;
    CString m_strError;
    CString m_strStateNativeOrigin;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);

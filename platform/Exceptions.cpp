// MFC-shaped exceptions. They are thrown by pointer (throw new ...) and the
// catcher calls Delete(), as in MFC.
#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

BOOL CException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
    if (helpContext) *helpContext = 0;
    if (!buffer || maxChars == 0) return FALSE;
    CString text = GetErrorText();
    // Cut to the buffer without splitting a UTF-8 sequence.
    size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), maxChars - 1);
    if (n < static_cast<size_t>(text.GetLength()))
        while (n > 0 && (static_cast<unsigned char>(text[static_cast<int>(n)]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, text.GetString(), n);
    buffer[n] = '\0';
    return TRUE;
}

CString CFileException::GetErrorText() const {
    CString what;
    switch (m_cause) {
    case fileNotFound: what = "was not found"; break;
    case badPath: what = "has a path that is not valid"; break;
    case tooManyOpenFiles: what = "could not be opened because too many files are open"; break;
    case accessDenied: what = "could not be accessed"; break;
    case diskFull: what = "could not be written because the disk is full"; break;
    case sharingViolation:
    case lockViolation: what = "is locked by another program"; break;
    case endOfFile: what = "ended unexpectedly"; break;
    default: what = "could not be read or written"; break;
    }
    CString text;
    text.Format("The file %s %s.", m_strFileName.IsEmpty() ? "" : (const char*)m_strFileName, (const char*)what);
    if (m_lOsError > 0) text.AppendFormat(" (%s)", std::strerror(static_cast<int>(m_lOsError)));
    return text;
}

int CFileException::CauseFromErrno(int err) {
    switch (err) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EAGAIN: return lockViolation;
    case EIO: return hardIO;
    default: return genericException;
    }
}

void AfxThrowMemoryException() { throw new CMemoryException(); }
void AfxThrowNotSupportedException() { throw new CNotSupportedException(); }
void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }
void AfxThrowUserException() { throw new CUserException(); }
void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
    throw new CFileException(cause, osError, fileName);
}

// The working copy of an order file that the readers share: a private folder
// "_dwd..." in the program folder, the file copied there and its blank lines removed.
#pragma once

#include <functional>

#include "platform/CString.h"

class COrderFileWorkCopy {
public:
    COrderFileWorkCopy() = default;
    ~COrderFileWorkCopy() { Remove(); }
    COrderFileWorkCopy(const COrderFileWorkCopy&) = delete;
    COrderFileWorkCopy& operator=(const COrderFileWorkCopy&) = delete;

    // Copies path and writes its non-empty lines (each through onLine when given, which may empty it)
    // to the blank-free copy; false, with the log line and box, when that fails. onCopy, when given,
    // first sees the copy's path and may rewrite the copy; false from it ends the run.
    bool Make(const CString& path, const std::function<void(CString& line)>& onLine = nullptr,
              const std::function<bool(const CString& copy)>& onCopy = nullptr);
    const CString& BlankFreePath() const { return m_strBlankFree; }
    long BlankLines() const { return m_nBlankLines; }
    // Deletes the working folder and every file in it.
    void Remove();

private:
    CString m_strFolder;
    CString m_strBlankFree;
    long m_nBlankLines = 0;
};

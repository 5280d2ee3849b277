// The working copy of an order file: copied, its blank lines removed, deleted at the end.
#include "import/OrderFileWorkCopy.h"

#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/TextFiles.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"

namespace {
void LogError(const CString& text) { theLog.AppendLogLine(text, false, true); }
}  // namespace

bool COrderFileWorkCopy::Make(const CString& path, const std::function<void(CString& line)>& onLine,
                              const std::function<bool(const CString& copy)>& onCopy) {
    Remove();
    m_strFolder = CreatePrivateTempFolder("_dwd", GetProgramFilePath(""));
    if (m_strFolder.IsEmpty()) {
        LogError("Can't make temporary file");
        return false;
    }
    const CString work = m_strFolder + "order.txt";
    CString line;
    if (!CopyFile(path, work, FALSE)) {
        line.Format("Can't copy %s to %s (%ld), is the file to process location correct?", path, work,
                    static_cast<long>(GetLastError()));
        LogError(line);
        AfxMessageBox(line, MB_OK);
        return false;
    }
    if (onCopy && !onCopy(work)) return false;
    theLog.AppendLogLine("Removing blank lines", false, false);
    m_strBlankFree = work + "2";
    CTextFile in, out;
    if (!in.Open(work, 1)) {
        line.Format("Can't open %s (%ld)", work, static_cast<long>(GetLastError()));
        LogError(line);
        return false;
    }
    DeleteFile(m_strBlankFree);
    if (!out.Open(m_strBlankFree, 2)) {
        line.Format("1. Can't open %s to write to (%ld)", m_strBlankFree, static_cast<long>(GetLastError()));
        LogError(line);
        return false;
    }
    out.SetBuffered();
    bool end = false;
    while (!end) {
        CString text;
        end = in.ReadLine(text);
        if (text.IsEmpty()) {
            if (!end) ++m_nBlankLines;
            continue;
        }
        if (onLine) onLine(text);
        // A line the reader's filter emptied is left out.
        if (text.IsEmpty()) continue;
        if (!out.WriteLine(text)) {
            line.Format("1. Can't write %s to %s (%ld)", text, m_strBlankFree, static_cast<long>(GetLastError()));
            LogError(line);
            return false;
        }
    }
    in.Close();
    if (out.Close() == 0) {
        line.Format("1. Can't write %s to %s (%ld)", CString(), m_strBlankFree, static_cast<long>(GetLastError()));
        LogError(line);
        return false;
    }
    return true;
}

void COrderFileWorkCopy::Remove() {
    if (m_strFolder.IsEmpty()) return;
    CStringArray names;
    ListFolder(m_strFolder, names, false, true, false);
    for (int i = 0; i < names.GetSize(); ++i) DeleteFile(names[i]);
    RemoveDirectory(m_strFolder);
    m_strFolder.Empty();
    m_strBlankFree.Empty();
}

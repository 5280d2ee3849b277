// The e-mail log file: one whole line appended per message.
#include "email/EmailLog.h"

#include "platform/File.h"

bool AppendEmailLogLine(const CString& path, const CString& line) {
    if (path.IsEmpty()) return false;
    CString text(line);
    // Dropping CR before replacing LF turns a CR LF pair into one space: "a\r\nb" becomes "a b".
    text.Remove('\r');
    text.Replace("\n", " ");
    text += "\r\n";
    try {
        CFile file;
        // modeNoTruncate keeps the existing log when modeCreate finds one, and shareDenyNone lets
        // other programs hold it open meanwhile.
        if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::modeAppend |
                                 CFile::shareDenyNone))
            return false;
        file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        file.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

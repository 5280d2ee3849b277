// The log of each program (theLog), its scope objects and the rotation of its file.
#include "core/Log.h"

#include <string>
#include <string_view>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "core/SystemInfo.h"
#include "platform/Process.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

CLog theLog(false, REG_PRODUCT_TVLO);

namespace {

const int kLastPieceMaxChars = 999;

CString TimeText(const char* fmt) { return CTime::GetCurrentTime().Format(fmt); }

// The command line without the value of the switch that carries a password: the order processor's P (the
// ODBC password), the main program's M (e-mail settings).
CString CommandLineWithoutPassword(char passwordSwitch) {
    CStringArray args = GetCommandLineArgs();
    CStringArray shown;
    const CString dash = CString("-") + passwordSwitch, slash = CString("/") + passwordSwitch;
    for (int i = 0; i < args.GetSize(); ++i) {
        shown.Add(args[i]);
        if (i > 0 && (args[i] == dash || args[i] == slash) && i + 1 < args.GetSize()) ++i;
    }
    return JoinCommandLine(shown);
}

}  // namespace

CLog::CLog(bool quiet, int productCode) : m_bQuiet(quiet), m_nProductCode(productCode) {}

CLog::~CLog() {
    try {
        if (m_file.IsOpen()) m_file.Abort();
    } catch (...) {}
    delete[] m_pLineBuf;
}

void CLog::Reset() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_file.IsOpen()) m_file.Abort();
    m_bFileOpen = false;
    m_bSettingsLoaded = false;
    m_nLogToFile = 0;
    m_bQuiet = false;
    m_bMuted = false;
    m_nIndent = 0;
    m_nMaxLines = 500;
    m_hListBox = nullptr;
    m_bCapturing = false;
    m_arrCaptured.RemoveAll();
    m_arrCaptureKept.RemoveAll();
    m_nCaptureStart = 0;
    m_strCaptureMark.Empty();
    m_bBufferOnly = false;
    m_arrBuffered.RemoveAll();
}

bool CLog::SetQuiet(bool quiet) {
    bool previous = m_bQuiet;
    m_bQuiet = quiet;
    return previous;
}

void CLog::ShowAndLog(const char* text, const char* caption, UINT type) {
    if (m_bMuted) return;
    try {
        if (!m_bQuiet) {
            CString cap(caption);
            if (cap.IsEmpty()) {
                char title[128] = {};
                GetWindowText(GetActiveWindow(), title, 127);
                cap = title;
            }
            MessageBox(nullptr, text, cap, type);
            WriteToFile(text, false);
        } else {
            AppendLogLine(text, false, false);
        }
    } catch (CException* e) {
        e->Delete();
        g_bErrorFlag = 1;
    } catch (...) {
        g_bErrorFlag = 1;
    }
}

void CLog::LoadLogToFileSetting() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_bSettingsLoaded) return;
    try {
        CRegistryKey reg;
        m_nLogToFile = reg.ReadInt(m_nProductCode, "\\Log", "Log to file", 0);
    } catch (...) {
        g_bErrorFlag = 1;
    }
    m_bSettingsLoaded = true;
}

int CLog::GetLogToFile() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    LoadLogToFileSetting();
    return m_nLogToFile;
}

int CLog::SetLogToFile(int value) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    LoadLogToFileSetting();
    int previous = m_nLogToFile;
    m_nLogToFile = value;
    return previous;
}

void CLog::WriteRaw(const CString& text) { m_file.Write(text.GetString(), static_cast<UINT>(text.GetLength())); }

void CLog::WriteHeader() {
    // The order processor's header has no build line and no compact date.
    const bool orderProcessor = GetProgramProfile() == ProgramProfile::OrderProcessor;
    CString line;
    if (orderProcessor) line.Format("%s, Version: %s\r\n", CommandLineWithoutPassword('P'), "2.0.0.53");
    else line.Format("%s, Version: %s\r\n", CommandLineWithoutPassword('M'), TVLO_VERSION_TEXT);
    WriteRaw(line);
    line.Format("IPs : %s\r\n", GetIpAddresses(""));
    WriteRaw(line);
    if (!orderProcessor) WriteBuildAndCompactLines();
    long major = 0, minor = 0;
    if (GetWindowsVersion(major, minor)) {
        // This system reports its own name; the version table serves Windows numbers.
        CRegistryKey machine("", "", HKEY_LOCAL_MACHINE);
        CString name = machine.ReadString(REG_PRODUCT_WHOLE_PATH, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                          "ProductName", "");
        name = name.IsEmpty() ? WindowsVersionName(major, minor) : name + " ";
        line.Format("Windows Version : %s[%ld.%ld]\r\n", name, major, minor);
        WriteRaw(line);
    }
}

void CLog::WriteBuildAndCompactLines() {
    CString line;
    line.Format("Build : %s\r\n", TVLO_BUILD_TEXT);
    WriteRaw(line);
    CRegistryKey reg;
    CString stored = reg.ReadString(REG_PRODUCT_TVLO, "", "LastCompactDate" + GetCurrentSiteName(), "");
    CString date = stored.IsEmpty() ? CString("Never") : ParseStoredTime(stored).Format("%c");
    line.Format("Last Compact and Repair:%s\n", date);
    WriteRaw(line);
}

void CLog::WriteToFile(const char* text, bool force) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_bMuted) return;
    try {
        LoadLogToFileSetting();
        if (m_nLogToFile == 0 && !force) return;
        if (!m_bFileOpen) {
            CString path = GetProgramFilePath(TVLO_LOG_FILE_NAME);
            if (!m_file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone |
                                       CFile::modeAppend))
                return;  // tried again at the next line
            m_file.SeekToEnd();
            m_bFileOpen = true;
            WriteHeader();
        }
        // One line end per line: a CR LF in the text stays CR LF.
        CString body(text);
        if (body.Right(1) != "\n") body += '\n';
        body.Replace("\r\n", "\n");
        body.Replace("\n", "\r\n");
        CString line;
        SYSTEMTIME st;
        GetLocalTime(&st);
        line.Format("%04d/%02d/%02d-%02d:%02d.%02d %s", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                    body);
        WriteRaw(line);
    } catch (CException* e) {
        e->Delete();
        g_bErrorFlag = 1;
    } catch (...) {
        g_bErrorFlag = 1;
    }
}

int CLog::LineCount() const {
    LRESULT n = SendMessage(m_hListBox, LB_GETCOUNT, 0, 0);
    return n < 0 ? 0 : static_cast<int>(n);
}

void CLog::AppendLogLine(const char* text, bool resetIndent, bool force) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_bMuted) return;
    try {
        const bool window = m_hListBox != nullptr;
        if (resetIndent) m_nIndent = 0;
        // A line that no window, capture or file takes is not made.
        if (!window && !m_bCapturing && !force) {
            LoadLogToFileSetting();
            if (m_nLogToFile == 0) return;
        }
        CString prefix;
        if (!resetIndent && !m_bBufferOnly) prefix = "   " + TimeText("%H:%M:%S") + " ";
        CString indent;
        for (int i = 0; i < m_nIndent; ++i) indent += "     ";

        std::string_view all(text ? text : "");
        size_t start = 0;
        while (start < all.size()) {
            size_t lf = all.find('\n', start);
            std::string piece;
            if (lf == std::string_view::npos) {
                piece = Utf8Left(all.substr(start), kLastPieceMaxChars);
                start = all.size();
            } else {
                piece = std::string(all.substr(start, lf - start));
                start = lf + 1;
            }
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            if (piece.empty()) continue;
            CString line;
            line.Format("%s%s%s", prefix, indent, piece.c_str());
            if (window) {
                if (m_bBufferOnly) {
                    m_arrBuffered.Add(line);
                } else {
                    int width = GetTextWidth(m_hListBox, piece.c_str()) * 3 / 2;
                    if (width > SendMessage(m_hListBox, LB_GETHORIZONTALEXTENT, 0, 0))
                        SendMessage(m_hListBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
                    SendMessage(m_hListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
                    if (LineCount() > m_nMaxLines) {
                        if (m_bCapturing && m_nCaptureStart == 0) m_arrCaptureKept.Add(GetLine(0));
                        SendMessage(m_hListBox, LB_DELETESTRING, 0, 0);
                        if (m_bCapturing && m_nCaptureStart > 0) --m_nCaptureStart;
                    }
                    SendMessage(m_hListBox, LB_SETCURSEL, static_cast<WPARAM>(LineCount() - 1), 0);
                }
            } else if (m_bCapturing) {
                m_arrCaptureKept.Add(line);
            }
            // Without a log window the lines still reach the file when it is on
            // or the write is forced (error reports of quiet runs).
            WriteToFile(line, force);
        }
    } catch (CException* e) {
        e->Delete();
        g_bErrorFlag = 1;
    } catch (...) {
        g_bErrorFlag = 1;
    }
}

void CLog::Indent(int step) {
    m_nIndent += step;
    if (m_nIndent < 0) m_nIndent = 0;
}

void CLog::BeginCapture(bool on) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    try {
        if (m_bCapturing) {
            m_bCapturing = on;
            return;
        }
        if (on) {
            m_arrCaptureKept.RemoveAll();
            m_nCaptureStart = LineCount();
            m_strCaptureMark = GetLine(m_nCaptureStart > 0 ? m_nCaptureStart - 1 : 0);
        }
        m_bCapturing = on;
    } catch (...) {
        g_bErrorFlag = 1;
    }
}

CStringArray* CLog::GetCapturedLines() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    try {
        m_bCapturing = false;
        m_arrCaptured.RemoveAll();
        if (m_bBufferOnly) {
            m_arrCaptured.Copy(m_arrBuffered);
            return &m_arrCaptured;
        }
        int startLine = m_nCaptureStart;
        bool found = false;
        while (startLine > 0) {
            if (GetLine(startLine) == m_strCaptureMark) {
                found = true;
                ++startLine;
                break;
            }
            --startLine;
        }
        if (!found) startLine = 0;
        m_arrCaptured.Copy(m_arrCaptureKept);
        int count = LineCount();
        for (int i = startLine; i < count; ++i) m_arrCaptured.Add(GetLine(i));
    } catch (...) {
        g_bErrorFlag = 1;
    }
    return &m_arrCaptured;
}

void CLog::ResetCapture() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_bCapturing = false;
    m_arrCaptured.RemoveAll();
    m_arrCaptureKept.RemoveAll();
    m_nCaptureStart = LineCount();
}

CString CLog::GetLine(int index) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_hListBox) return CString();
    try {
        LRESULT len = SendMessage(m_hListBox, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (len <= 0) return CString();
        if (len > m_nLineBufSize) {
            delete[] m_pLineBuf;
            m_pLineBuf = new char[static_cast<size_t>(len) + 1];
            m_nLineBufSize = static_cast<int>(len);
        }
        if (SendMessage(m_hListBox, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(m_pLineBuf)) < 0)
            return CString();
        m_pLineBuf[len] = '\0';
        return CString(m_pLineBuf);
    } catch (...) {
        g_bErrorFlag = 1;
        return CString();
    }
}

void CLog::Clear() { SendMessage(m_hListBox, LB_RESETCONTENT, 0, 0); }

void CLog::CloseFile() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_file.IsOpen()) m_file.Abort();
    m_bFileOpen = false;
}

// ---- scope objects ----

CLogToFileScope::CLogToFileScope(CLog& log) : m_log(log), m_nSaved(log.SetLogToFile(1)) {}

CLogToFileScope::~CLogToFileScope() { m_log.SetLogToFile(m_nSaved); }

CLogIndentScope::CLogIndentScope(CLog& log, int step) : m_log(log), m_nSaved(log.m_nIndent) { log.Indent(step); }

CLogIndentScope::~CLogIndentScope() { m_log.m_nIndent = m_nSaved; }

CLogListBoxScope::CLogListBoxScope(CLog& log, HWND listBox)
    : m_log(log), m_hSaved(log.m_hListBox), m_bWasCapturing(log.m_bCapturing) {
    log.ResetCapture();
    log.m_hListBox = listBox;
    log.BeginCapture(true);
}

CLogListBoxScope::~CLogListBoxScope() {
    m_log.m_hListBox = m_hSaved;
    m_log.ResetCapture();
    m_log.m_bCapturing = m_bWasCapturing;
}

// ---- rotation of the file ----

void RotateLogFile() {
    CString path = GetProgramFilePath(TVLO_LOG_FILE_NAME);
    LONGLONG size = GetFileSizeByName(path);
    if (size < 0 || static_cast<double>(size) / 1048576.0 <= 1.0) return;
    theLog.CloseFile();
    CreateFolderPath(GetProgramFilePath("LogsBackup"), false);
    // Zero-padded to the second, so names sort by time; a backup of the same
    // second (another program rotating too) is never replaced.
    CTime now = CTime::GetCurrentTime();
    CString stamp;
    stamp.Format("%04ld%02ld%02ld%02ld%02ld%02ld", static_cast<long>(now.GetYear()), static_cast<long>(now.GetMonth()),
                 static_cast<long>(now.GetDay()), static_cast<long>(now.GetHour()), static_cast<long>(now.GetMinute()),
                 static_cast<long>(now.GetSecond()));
    for (int n = 0; n < 100; ++n) {
        CString target;
        if (n == 0)
            target.Format("%sLogsBackup\\VantorelLog-%s.txt", GetProgramFilePath("").GetString(), stamp.GetString());
        else
            target.Format("%sLogsBackup\\VantorelLog-%s-%d.txt", GetProgramFilePath("").GetString(), stamp.GetString(),
                          n);
        if (PathFileExists(target)) continue;
        if (MoveFileEx(path, target, MOVEFILE_COPY_ALLOWED)) return;
    }
}

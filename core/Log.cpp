#include "core/Log.h"

#include <cstdlib>
#include <cstring>
#include <future>

#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/CurrentSite.h"
#include "platform/Process.h"
#include "platform/System.h"
#include "platform/Utf8.h"

CLog theLog(false, REG_PRODUCT_TVLO);
int32_t g_nErrorCode = 0;
BYTE g_bErrorFlag = 0;

namespace {

const int kLastPieceMaxChars = 999;

CString TimeText(const char* fmt) { return CTime::GetCurrentTime().Format(fmt); }

// Internet-side address look-up, kept for the next header.
std::mutex g_publicMutex;
std::shared_future<CString> g_publicAddress;
bool g_publicStarted = false;

}  // namespace

CLog::CLog(bool quiet, int productCode) : m_bQuiet(quiet), m_nProductCode(productCode) {}

CLog::~CLog() {
    try {
        if (m_file.IsOpen()) m_file.Abort();
    } catch (...) {
    }
    delete[] m_pLineBuf;
}

void CLog::Reset() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_file.IsOpen()) m_file.Abort();
    m_bFileOpen = false;
    m_bSettingsLoaded = false;
    m_nLogToFile = 0;
    m_bQuiet = false;
    m_nIndent = 0;
    m_nMaxLines = 500;
    m_hListBox = nullptr;
    m_bCapturing = false;
    m_arrCaptured.RemoveAll();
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

int CLog::SetLogToFile(int value) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    LoadLogToFileSetting();
    int previous = m_nLogToFile;
    m_nLogToFile = value;
    return previous;
}

void CLog::WriteRaw(const CString& text) { m_file.Write(text.GetString(), static_cast<UINT>(text.GetLength())); }

void CLog::WriteHeader() {
    CString line;
    line.Format("%s, Version: %s\r\n", GetCommandLine(), TVLO_VERSION_TEXT);
    WriteRaw(line);
    line.Format("IPs : %s\r\n", GetIpAddresses(""));
    WriteRaw(line);
    line.Format("Build : %s\r\n", TVLO_BUILD_TEXT);
    WriteRaw(line);
    CRegistryKey reg;
    CString stored = reg.ReadString(REG_PRODUCT_TVLO, "", "LastCompactDate" + GetCurrentSiteName(), "");
    CString date = stored.IsEmpty() ? CString("Never") : ParseStoredTime(stored).Format("%c");
    line.Format("Last Compact and Repair:%s\n", date);
    WriteRaw(line);
    long major = 0, minor = 0;
    if (GetWindowsVersion(major, minor)) {
        // This system reports its own name; the version table serves Windows numbers.
        CRegistryKey machine("", "", HKEY_LOCAL_MACHINE);
        CString name = machine.ReadString(REG_PRODUCT_WHOLE_PATH, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", "");
        name = name.IsEmpty() ? WindowsVersionName(major, minor) : name + " ";
        line.Format("Windows Version : %s[%ld.%ld]\r\n", name, major, minor);
        WriteRaw(line);
    }
}

void CLog::WriteToFile(const char* text, bool force) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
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
        line.Format("%04d/%02d/%02d-%02d:%02d.%02d %s", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, body);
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
    try {
        const bool window = m_hListBox != nullptr;
        CString prefix;
        if (resetIndent) m_nIndent = 0;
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
                        SendMessage(m_hListBox, LB_DELETESTRING, 0, 0);
                        if (m_bCapturing && m_nCaptureStart > 0) --m_nCaptureStart;
                    }
                    SendMessage(m_hListBox, LB_SETCURSEL, static_cast<WPARAM>(LineCount() - 1), 0);
                }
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

// ---- error convention ----

void ReportErrorText(const CString& text) {
    theLog.LoadLogToFileSetting();
    int saved = theLog.m_nLogToFile;
    theLog.m_nLogToFile = 1;
    theLog.ShowAndLog(text, TVLO_VERSION_TEXT, MB_OK);
    theLog.LoadLogToFileSetting();
    theLog.m_nLogToFile = saved;
    g_bErrorFlag = 1;
}

void ReportCurrentException() {
    CString text;
    try {
        throw;
    } catch (CDBException* e) {
        text.Format("%s (Error code: %ld)", e->m_strError, static_cast<long>(g_nErrorCode));
        e->Delete();
    } catch (CDBException& e) {
        text.Format("%s (Error code: %ld)", e.m_strError, static_cast<long>(g_nErrorCode));
    } catch (CException* e) {
        e->Delete();
        text.Format("(Error code: %ld)", static_cast<long>(g_nErrorCode));
    } catch (...) {
        text.Format("(Error code: %ld)", static_cast<long>(g_nErrorCode));
    }
    ReportErrorText(text);
}

// ---- system information for the header ----

void StartPublicAddressLookup() {
    std::lock_guard<std::mutex> lock(g_publicMutex);
    if (g_publicStarted) return;
    CRegistryKey reg;
    CString name = reg.ReadString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressName", "");
    CString server = reg.ReadString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressServer", "");
    g_publicStarted = true;
    if (name.IsEmpty() || server.IsEmpty()) return;  // no resolver set up: the address is left out
    g_publicAddress = std::async(std::launch::async, [name, server] { return QueryPublicAddress(name, server, 3000); }).share();
}

CString GetIpAddresses(const CString& computerName) {
    CString name = computerName.IsEmpty() ? GetUserAndComputerName(false) : computerName;
    CString result;
    CString local = ResolveHostAddress(name);
    if (local.IsEmpty() && computerName.IsEmpty()) local = ResolveHostAddress(GetComputerName(true));
    if (!local.IsEmpty()) result.Format("Local IP: [%s]  ", local);
    // Never waits: an address not known yet is left out.
    StartPublicAddressLookup();
    std::lock_guard<std::mutex> lock(g_publicMutex);
    if (g_publicAddress.valid() && g_publicAddress.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        CString isp = g_publicAddress.get();
        if (!isp.IsEmpty()) result += "ISP IP: [" + isp + "]";
    }
    return result;
}

BOOL GetWindowsVersion(long& major, long& minor) {
    CRegistryKey reg("", "", HKEY_LOCAL_MACHINE);
    const CString key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    major = reg.ReadInt(REG_PRODUCT_WHOLE_PATH, key, "CurrentMajorVersionNumber", -1);
    minor = reg.ReadInt(REG_PRODUCT_WHOLE_PATH, key, "CurrentMinorVersionNumber", -1);
    if (major == -1 || minor == -1) {
        CString version = reg.ReadString(REG_PRODUCT_WHOLE_PATH, key, "CurrentVersion", "");
        int dot = version.Find('.', 1);
        if (dot > 0) {
            major = std::atol(version.Left(dot));
            minor = std::atol(version.Mid(dot + 1));
        }
    }
    if (major == -1 || minor == -1) major = minor = 0;
    return TRUE;
}

CString WindowsVersionName(long major, long minor) {
    if (major == 5 && minor == 0) return "Windows 2000 ";
    if (major == 5 && minor == 1) return "Windows XP ";
    if (major == 5 && minor == 2) return "Windows 2003 Server ";
    if (major == 6 && minor == 0) return "Windows Vista / Server 2008 ";
    if (major == 6 && minor == 1) return "Windows 7 / Server 2008 R2 ";
    if (major == 6 && minor == 2) return "Windows 8 ";
    if (major == 6 && minor == 3) return "Windows 8.1 ";
    if (major == 10) return "Windows 10 ";
    return "";
}

void RotateLogFile() {
    CString path = GetProgramFilePath(TVLO_LOG_FILE_NAME);
    LONGLONG size = GetFileSizeByName(path);
    if (size < 0 || static_cast<double>(size) / 1048576.0 <= 1.0) return;
    theLog.CloseFile();
    CreateFolderPath(GetProgramFilePath("LogsBackup"), false);
    CTime now = CTime::GetCurrentTime();
    CString target;
    target.Format("%sLogsBackup\\VantorelLog-%ld%ld%ld%ld%ld.txt", GetProgramFilePath(""), static_cast<long>(now.GetYear()),
                  static_cast<long>(now.GetMonth()), static_cast<long>(now.GetDay()), static_cast<long>(now.GetHour()),
                  static_cast<long>(now.GetMinute()));
    MoveFileEx(path, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}

// The log of each program (theLog) and the error convention.
#pragma once

#include <mutex>

#include "platform/Collections.h"
#include "platform/File.h"
#include "platform/Window.h"

#define TVLO_VERSION_TEXT "2.0.0.53"
#define TVLO_BUILD_TEXT "2334 Beta"
#define TVLO_LOG_FILE_NAME "VantorelLog.txt"

class CLog {
public:
    CLog(bool quiet, int productCode);
    virtual ~CLog();

    bool SetQuiet(bool quiet);
    // Message box, or a log-window line when quiet; then the file.
    void ShowAndLog(const char* text, const char* caption, UINT type);
    void LoadLogToFileSetting();
    int SetLogToFile(int value);
    void WriteToFile(const char* text, bool force);
    void AppendLogLine(const char* text, bool resetIndent, bool force);
    void Indent(int step);
    void BeginCapture(bool on);
    CStringArray* GetCapturedLines();
    void ResetCapture();
    CString GetLine(int index);
    void Clear();
    // Closes the log file; the next line opens it again with a new header.
    void CloseFile();
    // Back to the state of a new object (tests).
    void Reset();

    bool m_bFileOpen = false;
    bool m_bSettingsLoaded = false;
    int m_nLogToFile = 0;
    bool m_bQuiet = false;
    int m_nProductCode = 36;
    int m_nIndent = 0;
    int m_nMaxLines = 500;
    HWND m_hListBox = nullptr;
    CFile m_file;
    bool m_bCapturing = false;
    CStringArray m_arrCaptured;
    int m_nCaptureStart = 0;
    char* m_pLineBuf = nullptr;
    int m_nLineBufSize = 0;
    CString m_strCaptureMark;
    bool m_bBufferOnly = false;
    CStringArray m_arrBuffered;

private:
    void WriteHeader();
    void WriteRaw(const CString& text);
    int LineCount() const;
    std::recursive_mutex m_mutex;
};

extern CLog theLog;

// Error convention: the location code of the step that runs, and the flag that
// every error report sets.
extern int32_t g_nErrorCode;
extern BYTE g_bErrorFlag;

// Inside catch (...): reports the exception being handled by the error
// convention ("%s (Error code: %ld)" for a database exception, else
// "(Error code: %ld)"), forces the log file write, shows the report (or logs it
// when quiet) with the version caption, sets g_bErrorFlag and deletes an MFC
// exception.
void ReportCurrentException();
// The same report for a text already formatted.
void ReportErrorText(const CString& text);

// "Local IP: [a.b.c.d]  " and, when it could be had, "ISP IP: [...]".
CString GetIpAddresses(const CString& computerName);
// Starts the look-up of the internet-side address in the background, so that a
// later log header can carry it without waiting.
void StartPublicAddressLookup();
BOOL GetWindowsVersion(long& major, long& minor);
// Name of a system version as the log header shows it ("Windows 10 " ...).
CString WindowsVersionName(long major, long minor);
// Moves the log file into "LogsBackup" when it is larger than 1 MiB.
void RotateLogFile();

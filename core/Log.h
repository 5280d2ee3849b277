// The log of each program (theLog): its list-box lines, its file and the file's rotation.
#pragma once

#include <mutex>

#include "platform/Collections.h"
#include "platform/File.h"
#include "platform/Window.h"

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

// Moves the log file into "LogsBackup" when it is larger than 1 MiB.
void RotateLogFile();

// The log of each program (theLog): its list-box lines, its file and the file's rotation, and the scope
// objects that change the log's state for one step.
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

    // Quiet: reports go into the log window, not into message boxes. Returns the previous value.
    bool SetQuiet(bool quiet);
    bool IsQuiet() const { return m_bQuiet; }
    // Muted: no line, message or file write at all (work done again whose lines are already written).
    // Returns the previous value.
    bool SetMuted(bool muted) {
        const bool was = m_bMuted;
        m_bMuted = muted;
        return was;
    }
    // Message box, or a log-window line when quiet; then the file.
    void ShowAndLog(const char* text, const char* caption, UINT type);
    void LoadLogToFileSetting();
    // The "Log to file" value in force (read from the settings once). Set returns the previous value.
    int GetLogToFile();
    int SetLogToFile(int value);
    bool IsFileOpen() const { return m_bFileOpen; }
    void WriteToFile(const char* text, bool force);
    void AppendLogLine(const char* text, bool resetIndent, bool force);
    // Steps of five spaces before each line; never below none.
    void Indent(int step);
    int GetIndent() const { return m_nIndent; }

    // The list box that shows the lines; none: the lines reach only the file.
    HWND GetListBox() const { return m_hListBox; }
    void SetListBox(HWND listBox) { m_hListBox = listBox; }
    // The list box keeps this many lines, dropping the oldest.
    void SetMaxLines(int maxLines) { m_nMaxLines = maxLines; }
    // Buffer only: with a list box, lines (without their time) are kept in the buffer instead.
    void SetBufferOnly(bool bufferOnly) { m_bBufferOnly = bufferOnly; }
    bool IsBufferOnly() const { return m_bBufferOnly; }
    const CStringArray& GetBufferedLines() const { return m_arrBuffered; }
    void ClearBufferedLines() { m_arrBuffered.RemoveAll(); }

    void BeginCapture(bool on);
    bool IsCapturing() const { return m_bCapturing; }
    // The list-box line where the capture starts.
    int GetCaptureStart() const { return m_nCaptureStart; }
    CStringArray* GetCapturedLines();
    void ResetCapture();
    CString GetLine(int index);
    void Clear();
    // Closes the log file; the next line opens it again with a new header.
    void CloseFile();
    // Back to the state of a new object (tests).
    void Reset();

private:
    friend class CLogIndentScope;
    friend class CLogListBoxScope;

    void WriteHeader();
    void WriteBuildAndCompactLines();
    void WriteRaw(const CString& text);
    int LineCount() const;

    bool m_bFileOpen = false;
    bool m_bSettingsLoaded = false;
    int m_nLogToFile = 0;
    bool m_bQuiet = false;
    bool m_bMuted = false;
    int m_nProductCode = 36;
    int m_nIndent = 0;
    int m_nMaxLines = 500;
    HWND m_hListBox = nullptr;
    CFile m_file;
    bool m_bCapturing = false;
    // Captured lines no longer (or never) in the list box: dropped by its line limit, or logged without one.
    CStringArray m_arrCaptureKept;
    CStringArray m_arrCaptured;
    int m_nCaptureStart = 0;
    char* m_pLineBuf = nullptr;
    int m_nLineBufSize = 0;
    CString m_strCaptureMark;
    bool m_bBufferOnly = false;
    CStringArray m_arrBuffered;
    std::recursive_mutex m_mutex;
};

extern CLog theLog;

// Writes the log file for the scope whatever the "Log to file" setting; the setting's value is back at its end.
class CLogToFileScope {
public:
    explicit CLogToFileScope(CLog& log);
    ~CLogToFileScope();
    CLogToFileScope(const CLogToFileScope&) = delete;
    CLogToFileScope& operator=(const CLogToFileScope&) = delete;

private:
    CLog& m_log;
    int m_nSaved;
};

// Indents the lines of the scope by step; at its end the indent is back to the one it started with, whatever
// the scope's own steps did (step 0 only brings it back).
class CLogIndentScope {
public:
    explicit CLogIndentScope(CLog& log, int step = 1);
    ~CLogIndentScope();
    CLogIndentScope(const CLogIndentScope&) = delete;
    CLogIndentScope& operator=(const CLogIndentScope&) = delete;

private:
    CLog& m_log;
    int m_nSaved;
};

// Logs into listBox for the scope and captures the scope's lines there (GetCapturedLines); at its end the
// previous list box and capture state are back.
class CLogListBoxScope {
public:
    CLogListBoxScope(CLog& log, HWND listBox);
    ~CLogListBoxScope();
    CLogListBoxScope(const CLogListBoxScope&) = delete;
    CLogListBoxScope& operator=(const CLogListBoxScope&) = delete;

private:
    CLog& m_log;
    HWND m_hSaved;
    bool m_bWasCapturing;
};

// Moves the log file into "LogsBackup" when it is larger than 1 MiB.
void RotateLogFile();

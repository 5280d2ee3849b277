// Files, folders, paths, waiting for programs, windows by title, the user's name.
#pragma once

#include "platform/Collections.h"
#include "platform/Types.h"

// The program folder followed by the name (the folder alone, with its trailing
// separator, for an empty name).
CString GetProgramFilePath(const char* name);
bool WaitForFile(const char* path, int tries, int pauseMs);
// Whole file as text, ending at the first NUL byte; empty when it cannot be read.
CString ReadFileText(const char* path);
// Writes the whole text; the old file is replaced only once the new one is complete.
bool WriteFileText(const char* path, const CString& text);
void CreateFolderPath(const char* path, bool lastPartIsFile);
bool ListFolder(const char* folder, CStringArray& names, bool wantFolders, bool fullPaths, bool folderIsPattern);
CString SeparatorToAppend(const char* path);

CString GetFileNameFromPath(const char* path);
CString SplitPath(const char* path, CString& folder, CString& separator);
CString CombinePath(const char* folder, const char* name, bool onlyWhenFolderGiven, const char* separator);
CString AddTimestampToFileName(const char* path, const char* prefix);

// Waits for a started process, repainting the window chain; the exit code, or
// 259 while it still runs.
DWORD WaitForProcess(HWND window, HANDLE process, int seconds);
void RefreshParentWindows(HWND window);
HWND FindWindowByTitle(const char* parentTitle, const char* title);
bool MatchWindowTitle(HWND window, const char* pattern);
// The name shown to other computers: computer (or user) name, "VNNAME" when set; 15 characters at most.
CString GetUserAndComputerName(bool asUser);
bool CopyTextToClipboard(const CString& text);
// Appends the text count times (at least once), with the separator between; false when the file cannot be opened.
bool AppendTextToFile(const char* path, const CString& text, int count, const char* separator);

// Hints and short questions to the user that can be silenced one by one or
// all together, and the text of system error codes.
#include "core/AssistantMessage.h"

#include <cstring>
#include <mutex>

#include "core/RegistryKey.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace {
// Shows hints and questions and remembers in the registry which ones the user has silenced.
// ShowAssistantMessage derives a value name from the text, looks it up in the application's
// section, shows the message if it is not marked, and stores the text again with or without the
// mark. The mutex guards the batch flag, the application name and the installed dialogs. It is not
// recursive, so the functions that lock it must not be called while it is held.
std::mutex g_mutex;
bool g_batch = false;
const char* const kDefaultAppName = "Tarvello Order Processing";
CString g_appName = kDefaultAppName;
const char* kSuppressed = TVLO_ASSISTANT_SUPPRESSED;
const AssistantMessageWindows* g_windows = nullptr;

// The 3 is the length of the marker and has to change with it. The marker alone, with no text
// after it, does not count as suppressed.
bool IsSuppressedText(const CString& text) { return text.GetLength() > 3 && text.Left(3) == kSuppressed; }
}  // namespace

void SetAssistantBatchMode(bool batch) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_batch = batch;
}
bool IsAssistantBatchMode() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_batch;
}
void SetAssistantApplicationName(const char* name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_appName = name;
}
CString GetAssistantApplicationName() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_appName;
}
CString AssistantMessageSection() { return "\\" + GetAssistantApplicationName(); }
void ResetAssistantMessageState() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_batch = false;
    g_appName = kDefaultAppName;
}

void SetAssistantMessageWindows(const AssistantMessageWindows* windows) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Only the pointer is kept, so the structure must outlive its use here. Null brings back the
    // plain message box.
    g_windows = windows;
}
const AssistantMessageWindows* GetAssistantMessageWindows() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_windows;
}

namespace {
// The installed dialog, else a plain message box ("Yes" answers as the dialog's Yes button).
INT_PTR RunAssistantMessage(const char* text, bool question, bool& dontShowAgain) {
    const AssistantMessageWindows* windows = GetAssistantMessageWindows();
    if (windows && windows->show) return windows->show(text, question, dontShowAgain);
    // The message box has no "don't show again" choice, so dontShowAgain keeps the caller's value
    // on this path.
    const int button = MessageBox(nullptr, text, GetAssistantApplicationName(), question ? MB_YESNO : MB_OK);
    return question && button == IDYES ? IDCANCEL : IDOK;
}
}  // namespace

CString MakeMessageKey(const char* text) {
    CString key;
    const int length = static_cast<int>(std::strlen(text ? text : ""));
    // "Hello world" gives "Hlwl", from positions 0, 3, 6 and 9. The key depends on the wording, so
    // an edited text can get a new key, and a message silenced before then appears again.
    for (int i = 0; i < length; i += 3) {
        char c = text[i];
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') key += c;
    }
    return key;
}

bool ShowAssistantMessage(const char* text, bool* answer) {
    if (IsAssistantBatchMode()) return true;
    const CString name = MakeMessageKey(text);
    const CString section = AssistantMessageSection();
    CRegistryKey reg;
    CString stored;
    // An empty result is read again, up to four times with a pause of 1 ms after each, so a
    // message that was never stored costs all four reads.
    for (int i = 0; i < 4; ++i) {
        stored = reg.ReadString(REG_PRODUCT_UTILITIES, section, name, "");
        Sleep(1);
        if (!stored.IsEmpty()) break;
    }
    const bool show = !IsSuppressedText(stored);
    const bool allOff = reg.ReadInt(REG_PRODUCT_UTILITIES, section, "FutureMessages", 0) != 0;
    if (!show) return true;

    INT_PTR result = -1;
    bool dontShowAgain = false;
    if (!allOff) result = RunAssistantMessage(text, answer != nullptr, dontShowAgain);
    CString value = text ? text : "";
    // With all messages off, the text is stored as suppressed without having been shown, so it
    // stays silent even after "FutureMessages" goes back to 0.
    if (dontShowAgain || allOff) value = kSuppressed + value;
    reg.WriteString(REG_PRODUCT_UTILITIES, section, name, value);
    // The answer is written only after a dialog was really shown. In batch mode, for a silenced
    // message or with all messages off it keeps the caller's value, so callers should set it
    // beforehand.
    if (answer && !allOff) *answer = result == IDCANCEL;
    return false;
}

void ShowAssistantMessagesDialog() {
    const AssistantMessageWindows* windows = GetAssistantMessageWindows();
    if (windows && windows->showList) windows->showList();
}

CString FormatSystemError(const char* text, DWORD errorCode) {
    // The Windows texts of the error codes that the programs meet.
    static const struct {
        DWORD code;
        const char* message;
    } kMessages[] = {
        {0, "The operation completed successfully.\r\n"},
        {2, "The system cannot find the file specified.\r\n"},
        {3, "The system cannot find the path specified.\r\n"},
        {5, "Access is denied.\r\n"},
        {6, "The handle is invalid.\r\n"},
        {8, "Not enough memory resources are available to process this command.\r\n"},
        {32, "The process cannot access the file because it is being used by another process.\r\n"},
        {80, "The file exists.\r\n"},
        {87, "The parameter is incorrect.\r\n"},
        {112, "There is not enough space on the disk.\r\n"},
        {183, "Cannot create a file when that file already exists.\r\n"},
        {1013, "The configuration registry key could not be written.\r\n"},
        {12002, "The operation timed out\r\n"},
        {12007, "The server name or address could not be resolved\r\n"},
        {12029, "A connection with the server could not be established\r\n"},
    };
    CString message;
    for (const auto& m : kMessages)
        if (m.code == errorCode) message = m.message;
    // A code outside the table still gives a readable text: "Save" with 1234 becomes "Save
    // [Unknown error 1234]", and with 5 "Save [Access is denied]".
    if (message.IsEmpty()) message.Format("Unknown error %lu.\r\n", static_cast<unsigned long>(errorCode));
    message.Replace(".\r\n", "");
    CString out;
    out.Format("%s [%s]", text ? text : "", message);
    return out;
}

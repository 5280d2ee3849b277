// Hints and short questions to the user that can be silenced one by one or
// all together, and the text of system error codes.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

// Marks a remembered message that is no longer shown.
#define TVLO_ASSISTANT_SUPPRESSED "<|>"

// The dialogs live in the window layer above the core, which installs them;
// without them a plain message box stands in and the list shows nothing.
struct AssistantMessageWindows {
    // The dialog's result (IDCANCEL is its "&Yes"), and its "don't show again" box.
    INT_PTR (*show)(const char* text, bool question, bool& dontShowAgain);
    void (*showList)();
};
void SetAssistantMessageWindows(const AssistantMessageWindows* windows);
const AssistantMessageWindows* GetAssistantMessageWindows();

// Shows the message unless the user silenced it or the program runs in batch
// mode (then true). With an answer the dialog asks: true for "&Yes".
bool ShowAssistantMessage(const char* text, bool* answer = nullptr);
// Value name of a message: every third character from the first, without CR, LF, blanks and tabs.
CString MakeMessageKey(const char* text);
// Lists the remembered messages so the user can switch them back on.
void ShowAssistantMessagesDialog();
// "%s [%s]": the text and the system's message for the code.
CString FormatSystemError(const char* text, DWORD errorCode);

// The batch flag (no message is shown or stored while it is set) and the
// application name that names the store's section.
void SetAssistantBatchMode(bool batch);
bool IsAssistantBatchMode();
void SetAssistantApplicationName(const char* name);
CString GetAssistantApplicationName();
// The store's registry section: "\" + the application name.
CString AssistantMessageSection();
// Back to the start-up state: no batch mode, the default application name.
void ResetAssistantMessageState();

// The windows of an order e-mail run: "Confirm email details to send" over a
// draft, and the choice of the program that edits a message outside.
#pragma once

#include "email/OrderEmail.h"

class CWnd;

// Shows the draft in the confirmation dialog; "&Send" takes the recipient, the subject and (when editable) the
// message, and returns true.
bool ConfirmOrderEmailDraft(COrderEmailDraft& draft, CWnd* parent);
// The program chooser (dialog 300) over the file, proposing the desktop's text editor that waits until its window
// closes; true once the chosen program has finished with it.
bool EditOrderEmailFile(const CString& file, const char* setting, const char* title, CWnd* parent);
// A run's windows over parent: the confirmation dialog and the outside editor.
void UseOrderEmailWindows(COrderEmailRun& run, CWnd* parent);

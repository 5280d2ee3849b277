// The daily check for news messages from the message service.
#pragma once

#include "platform/CString.h"

// The text of a new message, or an empty text.
CString CheckForMessages();
// Forgets the day on which both channels had nothing (tests).
void ResetMessageCheck();
// The service's base address: the "MessageServiceAddress" setting, else the
// built-in one.
CString GetMessageServiceAddress();

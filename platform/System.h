// Small system services: the numeric locale rule, the clipboard, host addresses.
#pragma once

#include <functional>

#include "platform/CString.h"

// Sets LC_NUMERIC to "C" so that printf, scanf and atof use "." whatever the
// user's locale; every program calls it once its toolkit has started.
void ApplyNumericLocaleRule();

// Clipboard: the widget layer installs the real one; without it the text is
// kept inside the process.
using ClipboardSetter = std::function<bool(const CString&)>;
using ClipboardGetter = std::function<CString()>;
void SetClipboardBackend(ClipboardSetter setter, ClipboardGetter getter);
bool SetClipboardText(const CString& text);
CString GetClipboardText();

// First IPv4 address (dotted) the resolver gives for a host name; empty when none.
CString ResolveHostAddress(const char* hostName);
// Asks a DNS server that answers a special name with the asker's public address
// (an A query for "name" at "server", UDP port "port"); gives up after timeoutMs.
// Empty on failure.
CString QueryPublicAddress(const char* name, const char* server, int timeoutMs, int port = 53);

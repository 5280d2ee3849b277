// The framework's command-line parsing: each word handed to ParseParam.
#pragma once

#include <set>

#include "platform/Collections.h"

class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // Called once per word, in order; a switch comes without its "-" or "/".
    virtual void ParseParam(const char* param, BOOL isSwitch, BOOL isLast);
    CString m_strFileName;  // the first word that is not a switch
};

// Hands the arguments (argv[0] excluded) to the parser. A word is a switch when
// it starts with "-", or with "/" followed by one of the program's own switch
// names (knownSwitches); any other word starting with "/" is a value, such as
// an absolute path. With no switch names given, "/" starts a switch only when
// no further "/" follows.
void ParseCommandLineArgs(const CStringArray& args, CCommandLineInfo& info,
                          const std::set<CString>& knownSwitches = {});

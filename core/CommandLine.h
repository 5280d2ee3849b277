// The command line as a table of switches and values.
#pragma once

#include <map>

#include "platform/CommandLineInfo.h"

class CPellorisCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL isSwitch, BOOL isLast) override;
    // Whether the switch was given (case-sensitive); "TRUE" when no value followed it.
    bool GetOption(const char* name, CString& value) const;

    std::map<CString, CString> m_options;
    CString m_strPendingSwitch;
};

// The command line as a table of switches and values.
#include "core/CommandLine.h"

// Stores each switch as "TRUE" until a value follows: after switch a, the values x and y leave x
// under a, while y goes only to the base class, which receives every parameter.
void CPellorisCommandLineInfo::ParseParam(const char* param, BOOL isSwitch, BOOL isLast) {
    if (isSwitch) {
        m_options[param] = "TRUE";
        m_strPendingSwitch = param;
    } else if (!m_strPendingSwitch.IsEmpty()) {
        m_options[m_strPendingSwitch] = param;
        m_strPendingSwitch.Empty();
    }
    CCommandLineInfo::ParseParam(param, isSwitch, isLast);
}

bool CPellorisCommandLineInfo::GetOption(const char* name, CString& value) const {
    auto it = m_options.find(CString(name));
    if (it == m_options.end()) return false;
    value = it->second;
    return true;
}

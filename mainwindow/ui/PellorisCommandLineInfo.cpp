// The switches of QW_TVLO's command line.
#include "mainwindow/ui/PellorisCommandLineInfo.h"

// Works as a small state machine: m_strLastSwitch names the switch that may still take a value,
// and m_bLastHasValue closes it once it has one. For the switch R followed by the words a and b, R
// is stored as TRUE, then overwritten with a, and b is dropped.
void CPellorisCommandLineInfo::ParseParam(const char* param, BOOL isSwitch, BOOL) {
    if (isSwitch) {
        m_strLastSwitch = param;
        m_mapSwitches.SetAt(m_strLastSwitch, "TRUE");
        m_bLastHasValue = false;
        return;
    }
    // Words before the first switch are dropped too, as there is no name yet to store them under.
    if (m_strLastSwitch.IsEmpty() || m_bLastHasValue) return;
    m_mapSwitches.SetAt(m_strLastSwitch, param);
    m_bLastHasValue = true;
}

BOOL CPellorisCommandLineInfo::GetOption(const char* name, CString& value) const {
    return m_mapSwitches.Lookup(name, value);
}

BOOL CPellorisCommandLineInfo::HasOption(const char* name) const {
    CString value;
    return GetOption(name, value);
}

const std::set<CString>& CPellorisCommandLineInfo::SwitchNames() {
    static const std::set<CString> names = {"R", "L", "N", "?", "B", "W", "I", "J", "F", "X", "K", "E", "T",
                                            "A", "M", "P", "D", "H", "Q", "S", "C", "V", "U", "G", "O", "Z"};
    return names;
}

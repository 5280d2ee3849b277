// CPellorisCommandLineInfo: the switches of QW_TVLO's command line with their values.
#pragma once

#include "platform/CommandLineInfo.h"

class CPellorisCommandLineInfo : public CCommandLineInfo {
public:
    // A switch alone has the value "TRUE"; a plain word is the value of the
    // switch just before it while that has none yet, else it is ignored.
    void ParseParam(const char* param, BOOL isSwitch, BOOL isLast) override;
    // TRUE when the switch (matched exactly) was given; value gets its value.
    BOOL GetOption(const char* name, CString& value) const;
    BOOL HasOption(const char* name) const;

    // The switch names of the program ("/" followed by one of them is a switch).
    static const std::set<CString>& SwitchNames();

private:
    CMapStringToString m_mapSwitches;
    CString m_strLastSwitch;
    bool m_bLastHasValue = true;
};

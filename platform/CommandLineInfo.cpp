// The framework's command-line parsing: each word handed to ParseParam.
#include "platform/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL isSwitch, BOOL) {
    if (!isSwitch && m_strFileName.IsEmpty()) m_strFileName = param;
}

void ParseCommandLineArgs(const CStringArray& args, CCommandLineInfo& info, const std::set<CString>& knownSwitches) {
    const int count = args.GetSize();
    for (int i = 1; i < count; ++i) {
        const CString& word = args[i];
        bool isSwitch = false;
        if (word.GetLength() > 1 && word[0] == '-') {
            isSwitch = knownSwitches.empty() || knownSwitches.count(word.Mid(1)) > 0;
        } else if (word.GetLength() > 1 && word[0] == '/') {
            isSwitch = knownSwitches.empty() ? word.Find('/', 1) < 0 : knownSwitches.count(word.Mid(1)) > 0;
        }
        CString param = isSwitch ? word.Mid(1) : word;
        info.ParseParam(param, isSwitch, i == count - 1);
    }
}

// The browser version the programs read from HKEY_LOCAL_MACHINE: the HTML
// printing here takes the newer style sheets, so the answer is "11".
#include "platform/Registry.h"
#include "programs/startup/ProgramStartup.h"

void InstallBrowserVersion() {
    static const bool installed = [] {
        AddMachineKeyProvider([](const CString& path, CStringArray&, std::vector<MachineValue>& values) {
            if (path.CompareNoCase("Software\\Microsoft\\Internet Explorer") != 0) return false;
            MachineValue version;
            version.name = "Version";
            version.data = "11.0.0.0";
            values.push_back(version);
            return true;
        });
        return true;
    }();
    (void)installed;
}

// Test helpers shared by every test binary: temporary program folders, files and tools.
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() : TempFolder(fs::temp_directory_path().string()) {}

TempFolder::TempFolder(const std::string& inside) {
    std::string tmpl = (fs::path(inside) / "tvlotest.XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    m_path = CString(made ? made : "/tmp") + "/";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path.GetString(), ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    m_old = old ? old : "";
    setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
    if (m_had) setenv(m_name.c_str(), m_old.c_str(), 1);
    else unsetenv(m_name.c_str());
}

void ProgramFolderTest::SetUp() {
    // A child role makes its folder in the runtime folder of the test that started it, which
    // removes it also when the child was killed.
    const char* parentRuntime = std::getenv("TVLO_TEST_ROLE") ? std::getenv("XDG_RUNTIME_DIR") : nullptr;
    m_home = parentRuntime && *parentRuntime ? new TempFolder(parentRuntime) : new TempFolder();
    m_homeVariable = new ScopedEnv("TVLO_HOME", m_home->Path());
    m_odbcIniVariable = new ScopedEnv("ODBCINI", m_home->File("odbc.ini"));
    // Locks and named mutexes of this test (and of its child processes) only:
    // tests running side by side never hold each other's.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    m_hadRuntime = runtime != nullptr;
    if (runtime) m_savedRuntime = runtime;
    // A child role (tests/support/ChildRole.h) keeps the folder of the test that started it.
    if (!std::getenv("TVLO_TEST_ROLE")) {
        const CString own = m_home->File(".runtime");
        ::mkdir(own, 0700);
        setenv("XDG_RUNTIME_DIR", own, 1);
    }
    CloseRegistryStore();
    ResetProgramFolderCache();
    // Window handles passed to children are answered from this test's folder.
    FollowRuntimeFolder();
}

void ProgramFolderTest::TearDown() {
    CloseRegistryStore();
    ResetProgramFolderCache();
    if (m_hadRuntime) setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    // The variables as they were before the test.
    delete m_odbcIniVariable;
    m_odbcIniVariable = nullptr;
    delete m_homeVariable;
    m_homeVariable = nullptr;
    FollowRuntimeFolder();
    delete m_home;
    m_home = nullptr;
}

void RecordMessageBoxes(std::vector<CString>& boxes) {
    SetMessageBoxBackend([&boxes](HWND, const char* text, const char* caption, UINT) {
        boxes.push_back(CString(caption) + "|" + text);
        return IDOK;
    });
}

bool MakeFolders(const char* path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::string ReadWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteWholeFile(const char* path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

CString BuiltProgram(const char* name) { return CString(TVLO_BIN_DIR) + "/" + name; }

// Hermetic test environment: each test gets its own program folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Registry.h"

// Creates an empty temporary folder; removed again by the destructor.
class TempFolder {
public:
    TempFolder();
    explicit TempFolder(const std::string& inside);  // in that folder, not the temporary one
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const CString& Path() const { return m_path; }  // with trailing "/"
    CString File(const char* name) const { return m_path + name; }

private:
    CString m_path;
};

// Sets an environment variable while the object lives; then it has its old
// value again, or is gone when it had none.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name, m_old;
    bool m_had = false;
};

// Answers machine keys through the provider while the object lives.
class ScopedMachineKeyProvider {
public:
    explicit ScopedMachineKeyProvider(MachineKeyProvider provider) : m_id(AddMachineKeyProvider(std::move(provider))) {}
    ~ScopedMachineKeyProvider() { RemoveMachineKeyProvider(m_id); }
    ScopedMachineKeyProvider(const ScopedMachineKeyProvider&) = delete;
    ScopedMachineKeyProvider& operator=(const ScopedMachineKeyProvider&) = delete;

private:
    int m_id;
};

// Points $TVLO_HOME (and $ODBCINI) at a fresh folder and resets the caches
// that hang on the program folder.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CString Home() const { return m_home ? m_home->Path() : CString(); }

private:
    TempFolder* m_home = nullptr;
    ScopedEnv* m_homeVariable = nullptr;
    ScopedEnv* m_odbcIniVariable = nullptr;
    std::string m_savedRuntime;
    bool m_hadRuntime = false;
};

// Answers every message box with IDOK and records it as "caption|text";
// SetMessageBoxBackend(nullptr) ends it.
void RecordMessageBoxes(std::vector<CString>& boxes);

// Creates the folder and every missing folder above it; true when it is there.
bool MakeFolders(const char* path);
std::string ReadWholeFile(const char* path);
void WriteWholeFile(const char* path, const std::string& data);
// Path of a program built beside the test binaries.
CString BuiltProgram(const char* name);

// The run-time program profile: which program runs the shared code, for the few places where the automation
// program or the order processor behaves differently from the main program. Set once in each program's main().
#pragma once

enum class ProgramProfile { MainProgram, Automation, OrderProcessor };

void SetProgramProfile(ProgramProfile profile);
ProgramProfile GetProgramProfile();

// Sets the profile for a scope and puts the previous one back (tests run both programs in one binary);
// ResetProgramState() also sets the main program again.
class CScopedProgramProfile {
public:
    explicit CScopedProgramProfile(ProgramProfile profile) : m_previous(GetProgramProfile()) {
        SetProgramProfile(profile);
    }
    ~CScopedProgramProfile() { SetProgramProfile(m_previous); }
    CScopedProgramProfile(const CScopedProgramProfile&) = delete;
    CScopedProgramProfile& operator=(const CScopedProgramProfile&) = delete;

private:
    ProgramProfile m_previous;
};

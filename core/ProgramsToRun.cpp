// The program that opens a kind of file the program has written: the choice remembered per kind under
// "\Programs To Run", the "don't ask again" entry among the assistant messages, and the opening itself.
#include "core/ProgramsToRun.h"

#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Window.h"

namespace {
const char kSection[] = "\\Programs To Run";

CString HowName(const char* kind) { return CString(kind) + "How"; }

// Starts the program with the file as its one argument and waits for it; false when it cannot start.
bool StartAndWait(HWND window, const CStringArray& argv, const char* workingFolder, DWORD& exitCode) {
    PROCESS_INFORMATION info;
    if (!CreateProcessArgv(argv, 0, workingFolder, &info)) return false;
    exitCode = WaitForProcess(window, info.hProcess, PROGRAM_TO_RUN_WAIT_SECONDS);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}
}  // namespace

CString ProgramToRunMessageText(const char* kind) {
    CString text;
    text.Format("%s [%s]", "Select a program to run to open files", kind ? kind : "");
    return text;
}

CString DesktopTextEditor() {
    const char* path = std::getenv("PATH");
    const CString folders = path ? path : "/usr/bin";
    const struct {
        const char* program;
        const char* waiting;
    } editors[] = {{"gnome-text-editor", "--standalone"},
                   {"gedit", "--wait"},
                   {"mousepad", "--disable-server"},
                   {"kate", "--block"},
                   {"pluma", ""},
                   {"xed", ""},
                   {"kwrite", ""}};
    for (const auto& editor : editors) {
        int position = 0;
        for (CString folder = folders.Tokenize(":", position); !folder.IsEmpty();
             folder = folders.Tokenize(":", position))
            if (PathFileExists(folder + "/" + editor.program))
                return *editor.waiting ? CString(editor.program) + " " + editor.waiting : CString(editor.program);
    }
    return PROGRAM_TO_RUN_OPENER;
}

ProgramToRun ReadProgramToRun(const char* kind, const char* defaultProgram) {
    CRegistryKey reg;
    ProgramToRun choice;
    choice.Program = reg.ReadString(REG_PRODUCT_UTILITIES, kSection, kind, defaultProgram ? defaultProgram : "");
    choice.How = reg.ReadInt(REG_PRODUCT_UTILITIES, kSection, HowName(kind), PROGRAM_TO_RUN_OTHER);
    const CString stored = reg.ReadString(REG_PRODUCT_UTILITIES, AssistantMessageSection(),
                                          MakeMessageKey(ProgramToRunMessageText(kind)), "");
    choice.DontAsk = stored.GetLength() > 3 && stored.Left(3) == TVLO_ASSISTANT_SUPPRESSED;
    return choice;
}

void StoreProgramToRunChoice(const char* kind, const ProgramToRun& choice) {
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_UTILITIES, kSection, kind, choice.Program);
    reg.WriteInt(REG_PRODUCT_UTILITIES, kSection, HowName(kind), choice.How);
}

void StoreProgramToRunDontAsk(const char* kind, bool dontAsk) {
    const CString text = ProgramToRunMessageText(kind);
    CRegistryKey().WriteString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey(text),
                               dontAsk ? TVLO_ASSISTANT_SUPPRESSED + text : text);
}

bool OpenFileWithProgramToRun(HWND window, const char* file, const ProgramToRun& choice) {
    const CString target = ToNativePath(file);
    CStringArray argv;
    DWORD exitCode = 0;
    if (!choice.Program.IsEmpty() && choice.How == PROGRAM_TO_RUN_OTHER) {
        // A program that is not a file of that name is a command line with its own arguments (an editor and
        // the switch that keeps it running until its window closes), split into them.
        if (PathFileExists(choice.Program)) argv.Add(choice.Program);
        else argv.Append(SplitCommandLine(choice.Program));
        argv.Add(target);
        if (StartAndWait(window, argv, nullptr, exitCode)) return true;
        MessageBox(window, "Unable to run Program", "Error", MB_OK);
        return false;
    }
    // The opener ends with a failure code when no program takes the file.
    argv.Add(PROGRAM_TO_RUN_OPENER);
    argv.Add(target);
    if (StartAndWait(window, argv, GetProgramFilePath(""), exitCode) && (exitCode == 0 || exitCode == STILL_ACTIVE))
        return true;
    MessageBox(window, "Unable to find a program to open the file", "Error", MB_OK);
    return false;
}

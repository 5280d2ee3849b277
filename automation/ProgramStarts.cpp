// Argument vectors for the programs the automation starts, and the child it waits for.
#include "automation/ProgramStarts.h"

#include "automation/AutomationClock.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

// Turns stored commands and order lists into argument vectors, and runs one child program at a
// time under a time limit. A command is either split first and then has its placeholders replaced
// argument by argument, or is rewritten as a shell script whose placeholders refer to positional
// parameters. Both ways share one placeholder table, whose kind numbers also index the shell
// references. A child is started once and then polled: the limit is applied only inside the
// polling call, which also collects the exit code and releases the handles.
struct Placeholder {
    const char* names[3];
    int kind;  // 0 to, 1 from, 2 site, 3 window
};
// Replaced in this order: "<To>", "<From>", "<Site>", "<Window>", then the
// lower-case forms, then the upper-case forms.
const Placeholder kPlaceholders[] = {
    {{"<To>", "<to>", "<TO>"}, 0},
    {{"<From>", "<from>", "<FROM>"}, 1},
    {{"<Site>", "<site>", "<SITE>"}, 2},
    {{"<Window>", "<window>", "<WINDOW>"}, 3},
};

CString ValueOf(int kind, const CRunPlaceholders& v) {
    switch (kind) {
    case 0: return v.to;
    case 1: return v.from;
    case 2: return v.site;
    default: return FormatWindowSwitches(v);
    }
}

bool IsWindowPlaceholder(const CString& arg) {
    for (const char* name : kPlaceholders[3].names)
        if (arg == name) return true;
    return false;
}

CString IndentText(int indent) {
    CString text;
    text.Format("%d", indent);
    return text;
}

// The placeholder starting at pos, by its order of replacement; -1 when none.
int PlaceholderAt(const CString& text, int pos, int& length) {
    // Each name includes its closing bracket, so at most one can match at a position. Near the end
    // of the text Mid returns a shorter string, which matches none.
    for (int form = 0; form < 3; ++form)
        for (const Placeholder& p : kPlaceholders) {
            const CString name(p.names[form]);
            if (text.Mid(pos, name.GetLength()) == name) {
                length = name.GetLength();
                return p.kind;
            }
        }
    return -1;
}

}  // namespace

CString FormatWindowSwitches(const CRunPlaceholders& values) {
    CString text;
    text.Format("-W \"%s\" -I \"%d\"", values.window, values.indent);
    return text;
}

CStringArray BuildProgramArgs(const CString& command, const CRunPlaceholders& values) {
    const CStringArray split = SplitCommandLine(command);
    CStringArray args;
    for (int i = 0; i < split.GetSize(); ++i) {
        CString arg = split[i];
        // A whole-argument placeholder must become separate arguments: window "1234" with indent 2
        // gives -W, 1234, -I, 2. With no window the argument disappears altogether, so the program
        // sees no empty argument in its place.
        if (IsWindowPlaceholder(arg)) {
            if (values.window.IsEmpty()) continue;
            args.Add("-W");
            args.Add(values.window);
            args.Add("-I");
            args.Add(IndentText(values.indent));
            continue;
        }
        // Runs after the split, so a site name with spaces stays inside its one argument.
        for (int form = 0; form < 3; ++form)
            for (const Placeholder& p : kPlaceholders) arg.Replace(p.names[form], ValueOf(p.kind, values));
        args.Add(arg);
    }
    return args;
}

CStringArray BuildShellFallbackArgs(const CString& command, const CRunPlaceholders& values) {
    static const char* const kRefs[] = {"${1}", "${2}", "${3}", "${4}"};
    // Each placeholder becomes a reference to a positional parameter, quoted so
    // that the shell takes the value whole wherever the placeholder stands.
    CString script;
    // Follows the shell's quoting of the text copied so far, because the same placeholder needs
    // different quotes in each state.
    enum { Plain, Single, Double } state = Plain;
    for (int i = 0; i < command.GetLength();) {
        int length = 0;
        const int k = PlaceholderAt(command, i, length);
        if (k >= 0) {
            const CString ref = kRefs[k];
            const CString quoted = k == 3 ? "-W \"${4}\" -I \"" + IndentText(values.indent) + "\"" : "\"" + ref + "\"";
            // In plain text the reference brings its own double quotes. Inside double quotes a
            // bare ${1} is enough, while the window switches close the quotes and reopen them
            // afterwards. Inside single quotes nothing expands, so those are closed and reopened:
            // 'x<To>y' becomes 'x'"${1}"'y'.
            if (state == Plain) script += quoted;
            else if (state == Double) script += k == 3 ? "\"" + quoted + "\"" : ref;
            else script += "'" + quoted + "'";
            i += length;
            continue;
        }
        const char c = command[i];
        script += c;
        if (state == Plain) {
            // The escaped character is copied along with its backslash, so \" or \' does not
            // change the quoting state. Single quotes have no such branch, because the shell takes
            // a backslash there literally.
            if (c == '\\' && i + 1 < command.GetLength()) {
                script += command[i + 1];
                i += 2;
                continue;
            }
            if (c == '\'') state = Single;
            else if (c == '"') state = Double;
        } else if (state == Single) {
            if (c == '\'') state = Plain;
        } else {
            if (c == '\\' && i + 1 < command.GetLength()) {
                script += command[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') state = Plain;
        }
        ++i;
    }
    CStringArray args;
    args.Add("/bin/sh");
    args.Add("-c");
    args.Add(script);
    // The first argument after the script becomes $0, so this entry is needed for the values to
    // land on $1 to $4. Their order must match kRefs.
    args.Add("sh");
    args.Add(values.to);
    args.Add(values.from);
    args.Add(values.site);
    args.Add(values.window);
    return args;
}

CString ResolveProgram(const CString& program) {
    if (program.IsEmpty()) return CString();
    // A slash anywhere means the caller chose the folder, and the path is used as given.
    const CString path = program.Find('/') >= 0 ? program : GetSiblingProgramPath(program);
    if (!PathFileExists(path)) return CString();
    return path;
}

CStringArray SplitOrderList(const CString& orders, int maxChars) {
    CStringArray pieces;
    // An empty list also ends here and gives one empty piece, not zero pieces.
    if (orders.GetLength() <= maxChars) {
        pieces.Add(orders);
        return pieces;
    }
    int start = 0;
    while (start < orders.GetLength()) {
        int end = start + maxChars;
        if (end >= orders.GetLength()) {
            pieces.Add(orders.Mid(start));
            break;
        }
        // Cut after the last comma that keeps the piece within the limit.
        int cut = -1;
        // The search includes the character just past the limit, since a comma there still leaves
        // a piece of exactly maxChars. With a limit of 5, "12,34,56" is cut at index 5 into
        // "12,34" and "56".
        for (int i = end; i > start; --i)
            if (orders[i] == ',') {
                cut = i;
                break;
            }
        if (cut < 0) cut = end;
        pieces.Add(orders.Mid(start, cut - start));
        // The comma at the cut belongs to neither piece.
        start = cut < orders.GetLength() && orders[cut] == ',' ? cut + 1 : cut;
    }
    return pieces;
}

std::vector<CStringArray> BuildOrderProcessorArgs(const CString& window, int indent, const CString& site,
                                                  const CString& orders, bool deliveries, bool otherRules) {
    std::vector<CStringArray> starts;
    const CStringArray pieces = SplitOrderList(orders, MAX_ORDER_LIST_CHARS);
    // Every piece gets a complete command line with the same switches, so each start can run
    // without the others. The indent is passed even when there is no window.
    for (int i = 0; i < pieces.GetSize(); ++i) {
        CStringArray argv;
        argv.Add(GetSiblingProgramPath("QW_OrderProcessor"));
        if (!window.IsEmpty()) {
            argv.Add("-W");
            argv.Add(window);
        }
        argv.Add("-B");
        argv.Add("-I");
        argv.Add(IndentText(indent));
        argv.Add("-S");
        argv.Add(site);
        argv.Add("-O");
        argv.Add(pieces[i]);
        if (deliveries) argv.Add("-D");
        if (otherRules) argv.Add("-N");
        starts.push_back(argv);
    }
    return starts;
}

// Releases the handles without signalling the group.
CChildProgram::~CChildProgram() { CloseHandles(); }

void CChildProgram::CloseHandles() {
    if (m_info.hProcess) CloseHandle(m_info.hProcess);
    if (m_info.hThread) CloseHandle(m_info.hThread);
    // A null process handle is the mark for "no child held" that the other methods test, and it
    // also prevents a second close.
    m_info = PROCESS_INFORMATION();
}

bool CChildProgram::Start(const CStringArray& argv, LONGLONG limitMs) {
    // Handles and results of an earlier child are cleared first, so after a failed start the
    // object holds no child and the getters show no old result.
    CloseHandles();
    m_bStopped = false;
    m_dwExitCode = 0;
    m_llTermSentMono = -1;
    m_llLimitMs = limitMs;
    if (argv.GetSize() == 0) return false;
    // The new group lets later signals reach programs that the child itself starts.
    if (!CreateProcessArgv(argv, CREATE_NEW_PROCESS_GROUP, nullptr, &m_info)) {
        m_info = PROCESS_INFORMATION();
        return false;
    }
    // Monotonic time keeps the limit independent of changes to the wall clock.
    m_llStartMono = GetAutomationClock().MonotonicMs();
    return true;
}

bool CChildProgram::Poll() {
    if (!m_info.hProcess) return true;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(m_info.hProcess, &code);
    const LONGLONG now = GetAutomationClock().MonotonicMs();
    if (code == STILL_ACTIVE) {
        // A limit of 0 or less means none. With 60000, TERM goes out at the first poll 60 seconds
        // or more after the start, and KILL at each poll from 10 seconds after that while the
        // child is still active. The caller's polling interval therefore adds to these times.
        if (m_llTermSentMono < 0 && m_llLimitMs > 0 && now - m_llStartMono >= m_llLimitMs) {
            SignalProcessGroup(m_info.hProcess, false);
            m_llTermSentMono = now;
            m_bStopped = true;
        } else if (m_llTermSentMono >= 0 && now - m_llTermSentMono >= 10000) {
            SignalProcessGroup(m_info.hProcess, true);
        }
        return false;
    }
    // A stopped child's group goes with it.
    if (m_bStopped) SignalProcessGroup(m_info.hProcess, true);
    m_dwExitCode = code;
    CloseHandles();
    return true;
}

void CChildProgram::StopNow() {
    if (!m_info.hProcess) return;
    // Set before the final Poll, which then also kills what is left of the group, stores the exit
    // code and closes the handles. The two waits can block the caller for about 15 seconds.
    m_bStopped = true;
    SignalProcessGroup(m_info.hProcess, false);
    if (WaitForSingleObject(m_info.hProcess, 10000) == WAIT_TIMEOUT) SignalProcessGroup(m_info.hProcess, true);
    WaitForSingleObject(m_info.hProcess, 5000);
    Poll();
}

// The tests' own CUPS server (scripts/services.d/cups.sh, reached through
// $CUPS_SERVER): its two queues, and the jobs a test printed, read back from
// the server's spool. Each test prints under a CUPS user name of its own, so
// tests running at the same time never see each other's jobs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "ToolRunner.h"

#define TVLO_CUPS_A4_QUEUE "TvloA4"
#define TVLO_CUPS_LABEL_QUEUE "TvloLabel"

struct CCupsJob {
    std::string queue;
    int id = 0;
    std::string file;  // the document as the server received it
};

class CCupsUser {
public:
    // Jobs printed while this object lives carry a user name of their own.
    CCupsUser() {
        static std::atomic<int> counter{0};
        m_name = "tvlo" + std::to_string(getpid()) + "x" + std::to_string(++counter);
        const char* old = getenv("CUPS_USER");
        m_hadOld = old != nullptr;
        if (old) m_old = old;
        setenv("CUPS_USER", m_name.c_str(), 1);
    }
    ~CCupsUser() {
        if (m_hadOld) setenv("CUPS_USER", m_old.c_str(), 1);
        else unsetenv("CUPS_USER");
    }
    CCupsUser(const CCupsUser&) = delete;
    CCupsUser& operator=(const CCupsUser&) = delete;

    // Whether the test server runs (its socket and spool are known and it answers).
    static bool Available() {
        const char* server = getenv("CUPS_SERVER");
        const char* spool = getenv("TVLO_CUPS_SPOOL");
        if (!server || !*server || !spool || !*spool || access(server, F_OK) != 0) return false;
        return Output(Args({"lpstat", "-r"})).find("is running") != std::string::npos;
    }
    // This user's jobs in the order they were made, waiting up to ten seconds for at least `count`.
    std::vector<CCupsJob> Jobs(size_t count = 1) const {
        std::vector<CCupsJob> jobs;
        for (int i = 0; i < 100; ++i) {
            jobs = List();
            if (jobs.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return jobs;
    }
    const std::string& Name() const { return m_name; }

    // The job's document read back: pdfinfo, pdftotext of one page or of all.
    static std::string Info(const CCupsJob& job) { return Output(Args({"pdfinfo", job.file.c_str()})); }
    static std::string PageText(const CCupsJob& job, int page) {
        const CString n = std::to_string(page).c_str();
        return Output(Args({"pdftotext", "-enc", "UTF-8", "-f", n, "-l", n, job.file.c_str(), "-"}));
    }
    static std::string Text(const CCupsJob& job) {
        return Output(Args({"pdftotext", "-enc", "UTF-8", job.file.c_str(), "-"}));
    }
    static int Pages(const CCupsJob& job) {
        const std::string info = Info(job);
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    // A tool's output (standard output and error together).
    static std::string Output(const CStringArray& argv) {
        TempFolder folder;
        RunTool(argv, folder.File("output"));
        return ReadWholeFile(folder.File("output"));
    }

private:
    // "QUEUE-ID user size date" lines of lpstat, oldest first.
    std::vector<CCupsJob> List() const {
        std::vector<CCupsJob> jobs;
        std::istringstream lines(Output(Args({"lpstat", "-W", "all", "-u", m_name.c_str()})));
        for (std::string line; std::getline(lines, line);) {
            const std::string first = line.substr(0, line.find(' '));
            const size_t dash = first.rfind('-');
            if (dash == std::string::npos) continue;
            CCupsJob job;
            job.queue = first.substr(0, dash);
            job.id = std::atoi(first.c_str() + dash + 1);
            char name[32];
            snprintf(name, sizeof name, "/d%05d-001", job.id);
            job.file = std::string(getenv("TVLO_CUPS_SPOOL")) + name;
            jobs.push_back(job);
        }
        std::sort(jobs.begin(), jobs.end(), [](const CCupsJob& a, const CCupsJob& b) { return a.id < b.id; });
        return jobs;
    }
    std::string m_name, m_old;
    bool m_hadOld = false;
};

#define SKIP_WITHOUT_CUPS()                                                                      \
    do {                                                                                         \
        if (!CCupsUser::Available())                                                             \
            GTEST_SKIP() << "the tests' CUPS server is not running (scripts/test.sh starts it)"; \
    } while (0)

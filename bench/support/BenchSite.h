// A benchmark's own program folder (TVLO_HOME, ODBCINI) holding one embedded site,
// "Website1", copied from the master site; fill writes its rows before its data
// source is made. The caller removes the folder at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

struct BenchSite {
    std::string folder;  // ends with "/"
    std::string site;    // the site file
};

inline BenchSite MakeBenchSite(const char* tag, const std::function<void(const std::string& site)>& fill,
                               void (*fail)(const char*)) {
    BenchSite made;
    made.folder = (std::filesystem::temp_directory_path() /
                   ("tvlo-bench-" + std::string(tag) + "-" + std::to_string(getpid())))
                      .string() +
                  "/";
    std::filesystem::create_directories(made.folder + "websites/Website1");
    setenv("TVLO_HOME", made.folder.c_str(), 1);
    setenv("ODBCINI", (made.folder + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    made.site = made.folder + "websites/Website1/QW_Orders.mdb";
    if (!CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", made.site.c_str(), FALSE)) fail("no master site");
    fill(made.site);
    if (!CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb")) fail("no data source");
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    return made;
}

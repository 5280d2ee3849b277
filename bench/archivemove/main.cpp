// The archive move benchmark: Archive Now of 10,000 orders of three lines each
// (the archive made the current site, the orders copied by the native
// importer's copy mode, the site switched back and the copied orders removed)
// against SQLite's C API copying the same rows into an attached archive and
// deleting them from the source in one transaction, in the same run. Whole rows
// of both sites, archive and source, are checked equal before the ratio is printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bench/support/ArchiveCopySides.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteFile.h"
#include "bench/support/WholeRows.h"
#include "commands/ArchiveMove.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"

namespace fs = std::filesystem;
using namespace archivesides;

int main(int argc, char** argv) {
    const int orders = argc > 1 ? atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? atoi(argv[2]) : 5;
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-archivemove-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    // The folder names must match the site names used below, Source as the current site and
    // Archive in the move request, because the site files are placed in them by path.
    fs::create_directories(home + "websites/Source");
    fs::create_directories(home + "websites/Archive");
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    SetUseLocalSites(true);
    SetLocalSiteName("Source");
    const std::string templ = folder + "/template.mdb", filled = folder + "/filled.mdb",
                      source = home + "websites/Source/QW_Orders.mdb",
                      archive = home + "websites/Archive/QW_Orders.mdb", rawSource = folder + "/raw source.mdb",
                      rawArchive = folder + "/raw archive.mdb";
    MakeSchemaSiteFile(templ, "bench_archivemove_template", Fail);
    FillCatalogue(templ);
    // The orders are generated once into this file and copied for each run. The move empties its
    // source, so every run needs a full one again, and both sides must start from the same rows.
    ReplaceSiteFile(templ, filled);
    FillSource(filled, orders);
    std::vector<double> layer, baseline;
    const std::set<std::string> leftOut = {"TOrder.sImportDate"};
    long long rowsCompared = 0, valuesCompared = 0;
    for (int run = 0; run < runs; ++run) {
        ReplaceSiteFile(filled, source);
        ReplaceSiteFile(templ, archive);
        ReplaceSiteFile(filled, rawSource);
        ReplaceSiteFile(templ, rawArchive);
        // Done in every run, after the new files are in place and before the connection below is
        // opened, because the move changes the current site while it works.
        if (!NameSiteDataSource()) Fail("no source data source");
        double seconds = 0;
        {
            // The clock starts before the connection is made, so opening the source site counts as
            // part of the move. It stops before the connection is closed.
            auto start = std::chrono::steady_clock::now();
            CDatabaseConnection sourceConn;
            if (!sourceConn.IsOpen()) Fail("cannot open the source site");
            ArchiveMoveRequest request;
            request.strArchiveSite = "Archive";
            const ArchiveMoveResult moved = MoveOrdersToArchiveSite(sourceConn, request);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The copied count alone is not enough: if the removal failed, the orders would be in
            // both sites and the time would leave out part of the work.
            if (moved.nCopied != orders || moved.bRemovalFailed)
                Fail("the move copied " + std::to_string(moved.nCopied) + " orders" +
                     (moved.bRemovalFailed ? " and removed none" : ""));
        }
        layer.push_back(seconds);
        // The last argument makes the raw side delete the copied orders from its source too;
        // without it the source comparison below would fail.
        baseline.push_back(RawCopy(rawArchive, rawSource, true));
        rowsCompared = valuesCompared = 0;
        // Both sites are compared, since an order that was copied but not removed shows up in the
        // source alone. Naming std::tuple on the first entry gives the list its type, which the
        // second entry in plain braces then takes.
        for (const auto& [mine, raw, name] : {std::tuple{archive, rawArchive, "archive"}, {source, rawSource, "source"}}) {
            wholerows::Site a = wholerows::ReadSite(mine, leftOut, Fail), b = wholerows::ReadSite(raw, leftOut, Fail);
            // Counted for one site at a time and added to the run's totals below, so the printed
            // numbers cover the archive and the source together, for the last run.
            long long rows = 0, values = 0;
            const std::string differences = wholerows::Compare(a, b, &rows, &values);
            if (!differences.empty())
                Fail(std::string("the move and the raw move left different rows in the ") + name + ":\n" + differences);
            rowsCompared += rows;
            valuesCompared += values;
        }
    }
    const Spread l = SpreadOf(layer), r = SpreadOf(baseline);
    std::printf("archive move of %d orders of three lines, %d runs, both sides left the same rows in both sites\n",
                orders, runs);
    std::printf("  whole rows compared: %lld rows, %lld values, every table of the archive and the source\n",
                rowsCompared, valuesCompared);
    // The ratio is taken between the two medians, so one slow run changes the printed maximum but
    // hardly the ratio. With 0.9 s against 0.6 s it prints 1.50, within the goal of 2.
    std::printf(
        "  Archive Now median %.3f s (min %.3f, max %.3f); SQLite C API median %.3f s (min %.3f, max %.3f); "
        "ratio %.2f\n",
        l.median, l.min, l.max, r.median, r.min, r.max, l.median / r.median);
    std::printf("  goal: within 2 times\n");
    fs::remove_all(folder);
    return 0;
}

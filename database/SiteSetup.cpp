// The schema of a new MySQL site database from the script "TVLOMSQL.SQL".
#include "database/SiteSetup.h"

#include <memory>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/TextFiles.h"
#include "core/WaitWindow.h"
#include "database/DatabaseConnection.h"
#include "database/SchemaUpgrade.h"
#include "database/SiteSchema.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "resources/tvlo/ViewsResource.h"

void SetupMySqlSite(BOOL quiet) {
    CWaitWindow wait(GetActiveWindow(), IDD_MESSAGE_WINDOW, "Please wait while the site is setup", FALSE,
                     "Tarvello Order Processing");
    g_nErrorCode = -13691;
    std::unique_ptr<CDatabaseConnection> connection;
    try {
        CTextFile script;
        if (!script.Open(GetProgramFilePath(MYSQL_SETUP_SCRIPT), 1)) return;
        connection = std::make_unique<CDatabaseConnection>();
        CString line;
        bool atEnd = false;
        while (!atEnd) {
            atEnd = script.ReadLine(line);
            // A blank line (the one that ends the file among them) is no statement.
            CString statement = line;
            statement.Trim();
            if (!statement.IsEmpty()) connection->ExecuteSQL(statement, quiet);
        }
        script.Close();
    } catch (...) {
        ReportCurrentException();
    }
    if (!connection) return;
    connection.reset();
    // The server settles before the upgrade goes on.
    if (SchemaUpgradeWaitsOn()) Sleep(2000);
}

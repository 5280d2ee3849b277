// The numbered steps of the schema upgrade: the statements of each and the
// work that is more than a statement.
#pragma once

#include <vector>

class CSchemaUpgradeRun;

struct SchemaUpgradeStep {
    int number;
    // Access SQL, run in order.
    std::vector<const char*> statements;
    // Runs after the statements.
    void (*action)(CSchemaUpgradeRun& run) = nullptr;
    // The please-wait text shown while the step runs.
    const char* waitText = nullptr;
};

// Steps 1 to 65 in order (there are no steps 34, 43 and 59).
const std::vector<SchemaUpgradeStep>& GetSchemaUpgradeSteps();

// Step 23: the invoice and product counters of the company row.
void SetCompanyCounters(CSchemaUpgradeRun& run);
// Step 25: the logo macro row.
void AddLogoMacroRow(CSchemaUpgradeRun& run);
// Step 30: the old SKU columns of each product become TProductMap rows.
void MigrateProductSkus(CSchemaUpgradeRun& run);
// Step 45: the order type, line type and connection of every order line and
// the number of lines of every order.
void MigrateOrderLines(CSchemaUpgradeRun& run);
// Steps 53, 54 and 58: the default order-line macro rows.
void AddOrderLineMacroRows(CSchemaUpgradeRun& run);
void AddMoreOrderLineMacroRows(CSchemaUpgradeRun& run);
void AddOrderLineSeparatorRow(CSchemaUpgradeRun& run);
// Step 65: the row number of the work tables that features made on first use.
void AddWorkTableKeys(CSchemaUpgradeRun& run);

// The settings-file defaults of the schema upgrade: the print templates
// ("QW_TarvelloTemplates.ini"), import types ("QW_Types.ini") and courier
// services ("QW_CourierUsrFields.ini") that numbered steps and every run add.
// Import types are keys "Type<n>" of the section [Import], as the import-type
// list reads them.
#pragma once

#define UPGRADE_TEMPLATES_FILE "QW_TarvelloTemplates.ini"
#define UPGRADE_COURIER_SERVICES_FILE "QW_CourierUsrFields.ini"

// The entries a numbered step writes (steps 27, 32, 35, 36, 44 and 47; the
// others write none).
void WriteStepIniDefaults(int step);
// The blocks tested on every run, each written only when its test key is
// absent or empty.
void WriteIniDefaultBlocks();

// The status filter the main window starts on: "RecordType" as an older
// version left it, moved on once per settings generation, within the combo.
#pragma once

// The item of the status combo (itemCount items) to select. The moves of
// "FeatureUpgrade3" to "FeatureUpgrade5" happen until the settings save marks
// them done; the e-mail templates of report type 3 become type 4 on the way.
int ReadStartStatusChoice(int itemCount);

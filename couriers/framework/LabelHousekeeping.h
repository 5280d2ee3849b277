// Old label files removed: the program folder's "CRIMG" after KeepLabelsDays
// (default 31) and the Click & Drop watch folders after
// KeepLabelsDaysClickAndDrop (default 365), both of section "\NetDespatch".
#pragma once

// A file goes once it is more whole days old than its folder's days;
// subfolders stay. Runs at the program's clean-up and from the keep-labels dialog.
void RemoveOldLabelFiles();

// The windows of the core that a program installs at start-up.
#pragma once

// Message and wait windows, the assistant message dialogs, the open-file
// chooser of the core's prompts, the image operations and the core's dialog tables.
void InstallCoreWindows();

// The open-file dialog that answers the core's file prompts.
#pragma once

// Makes PromptForExistingFile ask with the open-file dialog.
void InstallOpenFileChooser();

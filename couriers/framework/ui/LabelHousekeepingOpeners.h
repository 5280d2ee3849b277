// The label housekeeping dialogs that courier pages open ("Remove Labels...",
// "Label Setup..."), reached through a table that the dialogs' folder fills;
// while nothing is installed the buttons show nothing.
#pragma once

class CWnd;

struct LabelHousekeepingOpeners {
    void (*openRemoveLabels)(CWnd* parent) = nullptr;
    void (*openLabelSetup)(CWnd* parent) = nullptr;
};

// Copies the table; null empties it.
void SetLabelHousekeepingOpeners(const LabelHousekeepingOpeners* openers);

void OpenRemoveLabelsDialog(CWnd* parent);
void OpenLabelSetupDialog(CWnd* parent);

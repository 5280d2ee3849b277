// What the courier runs ask of the user, through a table that the window
// folders fill (the weight and label dialogs, the main window's company
// details and ship command). Without an entry, or in batch mode, the runs
// ask nothing: no note, a weight prompt is a cancel, no label is chosen.
#pragma once

#include <functional>

#include "platform/CString.h"

class CDatabaseConnection;

struct OrderWeightAnswer {
    CString weight, width, height, depth, note;
};

// orderSeq: the order, or -1 for every order of the run.
struct CourierPrompts {
    std::function<bool(long orderSeq, bool askWeight, bool askSize, OrderWeightAnswer& answer)> askOrderWeight;
    // mode 1 cancel, 2 print; true when the user chose a label: its stamp and
    // position (-1 all labels); false when closed without a choice.
    std::function<bool(const CString& order, CDatabaseConnection* connection, int mode, CString& stamp, int& position)>
        chooseLabel;
    std::function<void()> editCompanyDetails;
    std::function<void(bool quiet)> shipOrdersQuietly;
};

// The table (copied), installed at start-up; entries not set stay empty.
void SetCourierPrompts(const CourierPrompts& prompts);
// Puts in only the entries that are set (each window folder fills its own).
void AddCourierPrompts(const CourierPrompts& prompts);
const CourierPrompts& GetCourierPrompts();
// False in a quiet run (IsQuietRun: batch mode, quiet log): the runs then ask nothing.
bool CourierPromptsAllowed();

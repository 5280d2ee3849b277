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
    // Set only while a main window the user sees is open.
    std::function<void()> editCompanyDetails;
    // The main window's ship command over its order selection text, which setOrderSelectionText sets.
    std::function<void(bool quiet)> shipOrdersQuietly;
    std::function<void(const CString& orders)> setOrderSelectionText;
};

// The table (copied), installed at start-up; entries not set stay empty.
void SetCourierPrompts(const CourierPrompts& prompts);
// Puts in only the entries that are set (each window folder fills its own).
void AddCourierPrompts(const CourierPrompts& prompts);
const CourierPrompts& GetCourierPrompts();
// False in batch mode (switch B, the assistant's batch mode) and inside a CCourierPromptsOff scope: the runs then
// ask nothing. A quiet log alone (the runs' log capture) still lets them ask.
bool CourierPromptsAllowed();
// The weight, size and note prompt under the quiet rule: false (cancel) when prompts are not allowed or none is
// installed.
bool AskOrderWeight(long orderSeq, bool askWeight, bool askSize, OrderWeightAnswer& answer);

// No courier prompt opens while one of these lives (runs for nobody at a screen: automatic imports).
class CCourierPromptsOff {
public:
    CCourierPromptsOff();
    ~CCourierPromptsOff();
    CCourierPromptsOff(const CCourierPromptsOff&) = delete;
    CCourierPromptsOff& operator=(const CCourierPromptsOff&) = delete;
};

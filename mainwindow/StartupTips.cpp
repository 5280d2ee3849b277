// The main window's start-up tips and the GDPR note.
#include "mainwindow/StartupTips.h"

#include "core/AssistantMessage.h"

// Offers assistant messages as the main window starts: tips from a fixed list, then the GDPR note.
// OfferStartupTips walks the list that StartupTips returns and stops at the first tip
// ShowAssistantMessage really offers, so the list order is the order in which users meet them.
// This constant has external linkage only through the extern declaration in the header, so that
// include must stay.
const char* const kGdprStartupMessage =
    "To comply with GDPR Tarvello Order Processing must remove the PII (Personally Identifiable Information) from "
    "Amazon orders older than 30 days, these details can optionally be exported. This can be configured in the GDPR "
    "(PII) Options";

// The vector is built on the first call and lives to the program's end, so the returned reference
// stays valid.
const std::vector<const char*>& StartupTips() {
    // A tip inserted near the top is offered ahead of later ones that a user has not yet
    // dismissed.
    static const std::vector<const char*> tips = {
        "To help you use the features of Tarvello Order Processing assistant messages are displayed. You can "
        "configure how these are displayed by selecting the 'Manage Assistant Messages' menu option under the Tools "
        "menu.",
        "To process an order first tick the order on the left",
        "To only show certain orders create a filter by selecting a Field, Criteria and Value. You can change the "
        "fields shown in the orders list and also those available for filtering by edting your view (press the "
        "Customize Current View menu option under View menu option to edit your view)",
        "You can print the current order information by selecting the Print Order View menu option under the File "
        "menu option.",
        "You can view order details by double clicking on an order.",
        "To find an order quickly simply type your text in and press the 'Search for orders with' button (or press "
        "F3).",
        "You can assign colours to orders by using the right mouse button. You can then filter orders using thes "
        "assigned colours",
        "You can change, or add, colours and colour names by clicking on the button next to the Highlight Colour "
        "Filter",
        "You can send messages to other users by selecting the Logged On Users menu option under the Tools menu "
        "option.",
        "You can track which emails have been sent for an order, by setting the 'Add comment to order memo when "
        "sent' option in the Email optons.",
        "You can share your Order views by exportng them from your PC and importing them to other PCs.",
        "You can export orders using the Export Orders menu option\n(and defining a view with the required "
        "information).",
        "You can create your own order values (per order or for all orders) by using the Custom Value types when "
        "creating views.",
        "You can perform calculations on fields to display additional information\n(see the Help in 'Customizing "
        "Current View').",
        "You can change the date filter criteria by clicking on the button to the right of the criteria choices.",
    };
    return tips;
}

// If the first two tips are dismissed, their calls return true, the third is offered and returns
// false, and the loop ends there. When messages are silent, every call returns true and the whole
// list is walked.
void OfferStartupTips(bool tips) {
    // ShowAssistantMessage is true when it offered nothing (dismissed for good, or silent).
    if (tips)
        for (const char* tip : StartupTips())
            if (!ShowAssistantMessage(tip)) break;
    // Runs whatever the loop did, and also when tips is false.
    ShowAssistantMessage(kGdprStartupMessage);
}

// The assistant messages the main window offers as it starts: one new tip per
// start, in order, and the note on the personal data of Amazon orders.
#pragma once

#include <vector>

// The tips in the order they are offered.
const std::vector<const char*>& StartupTips();
extern const char* const kGdprStartupMessage;

// With tips, offers the first tip not yet dismissed for good (each later tip
// only once every one before it has been); then the GDPR note.
void OfferStartupTips(bool tips);

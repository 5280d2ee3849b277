// The product generation number: chooses the maker's registry root and ends the
// names of the site data sources.
#pragma once

#include "platform/CString.h"

void SetProductGeneration(int number, bool force = false, bool reset = false);
int GetProductGeneration();
CString GetProductGenerationText();
CString GetSellerDeckSubkey();
bool IsSellerDeckV9Plus();
bool IsSellerDeckV10Plus();
bool IsSellerDeckV11Plus();
bool IsSellerDeckBefore20();
bool IsSellerDeckV12();
bool IsSellerDeckV14();
bool IsSellerDeckAfterV13();
bool IsSellerDeckV16();
bool IsSellerDeckAfterV15();
bool IsSellerDeckV18();
bool IsSellerDeckAfterV17();
// Back to the state before any set (tests).
void ResetProductGeneration();

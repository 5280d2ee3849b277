// The program-wide data country code that decides the order of day and month
// in displayed dates.
#pragma once

// Read once on first use: the registry value "DataCountryCode" of the
// utilities key, else the locale's country number, which is then stored
// there. 1 means month-first dates.
long GetDataCountryCode();
// Forgets the code read, so the next use reads it again.
void ResetDataCountryCode();

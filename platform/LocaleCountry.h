// The country number of the user's locale: the international dialling code of
// its territory, as Windows gives a locale's country code.
#pragma once

// From LC_ALL, LC_TIME or LANG ("en_US.UTF-8" gives 1, "en_GB" 44, "de_DE" 49);
// 0 when the locale names no territory ("C", "POSIX", unset) or an unknown one.
int GetUserLocaleCountryCode();

// The dialling code of an ISO 3166 two-letter territory, 0 when unknown.
int GetTerritoryCountryCode(const char* territory);

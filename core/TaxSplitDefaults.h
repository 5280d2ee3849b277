// The default lists of the shops' tax-split options: the countries whose
// buyers have tax split out, and the places where it never is.
#pragma once

#define TVLO_DEFAULT_VAT_COUNTRY_CODES                                                                            \
    "Belgium,Bulgaria,Czech Republic,Denmark,Germany,Estonia,Ireland,Spain,France,Greece,Italy,Cyprus,Latvia,"    \
    "Lithuania,Luxembourg,Hungary,Malta,Austria,Poland,Portugal,Romania,Slovenia,Slovak Republic,Finland,Sweden," \
    "United Kingdom,Great Britain,Netherlands"
#define TVLO_DEFAULT_DONT_SPLIT_LOCATIONS "Guernsey,Jersey,Alderney"

// The delivery zone of a UK postcode, as the couriers' rate tables count zones.
#include "database/PostcodeZone.h"

#include <string>

namespace {
// "#" + key + "#" for each key of prefix + number from first to last, padded
// with blanks to 4 characters.
std::string KeyRange(const char* prefix, int first, int last) {
    // KeyRange("AB", 1, 3) gives "#AB1 #AB2 #AB3 #". Neighbouring keys share one "#", and the
    // padding makes every key as long as the one GetPostcodeZone looks up.
    std::string out;
    for (int n = first; n <= last; ++n) {
        std::string key = prefix + std::to_string(n);
        key.resize(4, ' ');
        out += "#" + key;
    }
    return out + "#";
}

// Built on the first call and kept, since the list is the same for every postcode.
const std::string& ScottishMainland() {
    static const std::string list = KeyRange("AB", 1, 3) + KeyRange("KA", 1, 9) + KeyRange("PH", 1, 9) +
                                    KeyRange("PA", 1, 1) + KeyRange("PA", 3, 9) + KeyRange("G", 10, 80);
    return list;
}

const std::string& Highlands() {
    static const std::string list = KeyRange("KA", 27, 28) + KeyRange("PH", 49, 50) + KeyRange("PA", 20, 49) +
                                    KeyRange("PA", 60, 60) + KeyRange("PH", 17, 44) + KeyRange("AB", 31, 38) +
                                    KeyRange("AB", 40, 56);
    return list;
}

// A plain substring search. The "#" between entries keeps a key from matching across the end of
// one entry and the start of the next.
bool In(const std::string& key, const char* list) { return std::string(list).find(key) != std::string::npos; }
bool In(const std::string& key, const std::string& list) { return list.find(key) != std::string::npos; }
}  // namespace

// The checks run from top to bottom and the first match decides, so their order is part of the
// result. KA27 is in the zone 9 list and in Highlands() and gets "9"; PH17 is in the zone 7 list
// and in Highlands() and gets "7". Moving a check can change the zone of such postcodes.
CString GetPostcodeZone(const CString& postcode) {
    std::string code;
    for (const char* p = postcode.GetString(); *p; ++p) {
        // Blanks are dropped and letters raised, so "ab12 3cd" and "AB123CD" give the same key.
        if (*p == ' ') continue;
        code += (*p >= 'a' && *p <= 'z') ? static_cast<char>(*p - 'a' + 'A') : *p;
    }
    if (code.empty()) return "1";
    // The key is the part before the last three characters in the usual forms: "AB12 3CD" has 7
    // characters and gives "AB12", while "AB1 2CD" has 6 and gives "AB1 ", with the blank that the
    // lists also carry.
    std::string key = code.size() >= 7 ? code.substr(0, 4) : code.substr(0, 3) + " ";
    std::string area = key.substr(0, 2);
    if (In(key, "#PO30#PO31#PO32#PO33#PO34#PO35#PO36#PO37#PO38#PO39#PO40#PO41#")) return "10";
    if (In(key,
           "#KA27#KA28#PH41#PH42#PH43#PH44#PA62#PA76#PA77#PA78#PA41#PA42#PA43#PA44#PA45#PA46#PA47#PA48#PA49#"
           "PA60#PA61#KW15#KW16#KW17#IV55#IV56#PA63#PA64#PA65#PA66#PA67#PA68#PA69#PA70#PA71#PA72#PA73#PA74#"
           "PA75#") ||
        area == "ZE" || area == "HS")
        return "9";
    // Three-character districts stand here with their blank, as in "SY5 "; without it they would
    // never equal a key.
    if (In(key, "#CF44#CF48#SA10#SA11#SY10#SY15#SY16#SY17#SY18#SY19#SY20#SY21#SY22#SY5 #") ||
        In(key, "#HR3 #HR5 #LD1 #LD2 #LD3 #LD4 #LD5 #LD6 #LD7 #LD8 #NP7 #NP8 #SA9 #"))
        return "6";
    if (In(key,
           "#LL21#LL23#LL33#LL35#LL36#LL37#LL38#LL39#LL40#LL41#LL42#LL43#LL44#LL45#LL46#LL47#LL48#LL49#LL51#"
           "LL52#LL53#LL54#LL55#LL56#LL57#SY20#"))
        return "5";
    if (In(key,
           "#SA14#SA15#SA16#SA17#SA18#SA19#SA20#SA31#SA32#SA33#SA34#SA35#SA36#SA37#SA38#SA39#SA40#SA41#SA42#"
           "SA43#SA44#SA45#SA46#SA47#SA48#SA61#SA62#SA63#SA64#SA65#SA66#SA67#SA68#SA69#SA70#SA71#SA72#SA73#"
           "SY23#SY24#SY25#"))
        return "4";
    if (In(key, "#TR21#TR22#TR23#TR24#TR25#")) return "11";
    if (In(key,
           "#EX23#PL10#PL11#PL12#PL13#PL14#PL15#PL16#PL17#PL18#PL22#PL23#PL24#PL25#PL26#PL27#PL28#PL29#PL30#"
           "PL31#PL32#PL33#PL34#PL35#") ||
        area == "TR")
        return "3";
    if (In(key,
           "#LL58#LL59#LL60#LL61#LL62#LL63#LL64#LL65#LL66#LL67#LL68#LL69#LL70#LL71#LL72#LL73#LL74#LL75#LL76#"
           "LL77#LL78#"))
        return "2";
    // The area is always the first two characters, so for a one-letter area it holds the first
    // digit as well: "G12 8QQ" has area "G1". That is why G1 to G9 stand beside two-letter areas
    // such as EH.
    if (In(area, "#G1#G2#G3#G4#G5#G6#G7#G8#G9#DD#FK#DG#ML#EH#TD#KY#") || In(key, ScottishMainland()) ||
        In(key,
           "#AB30#AB23#PH11#PH12#KA20#KA21#KA22#KA23#KA24#KA25#KA26#KA29#KA30#PA17#PA10#PA11#PA13#PA14#PA15#"
           "PA16#PA18#PA19#PH10#PH11#PH12#PH13#PH14#PH15#PH16#PH17#PH18#PA10#PA11#PA12#PA14#KA10#KA11#KA12#"
           "KA13#KA14#KA15#KA16#KA17#KA18#KA19#"))
        return "7";
    // The whole IV and KW areas count here only because their zone 9 districts (IV55, IV56, KW15
    // to KW17) have already returned above.
    if (In(key, Highlands()) || area == "IV" || area == "KW") return "8";
    if (area == "IM") return "12";
    if (area == "BT") return "13";
    if (area == "JE" || area == "GY") return "14";
    return "1";
}

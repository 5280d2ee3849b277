// The text operations of the NetDespatch messages.
#include "couriers/netdespatch/NetDespatchText.h"

#include "core/HttpRequest.h"
#include "platform/ClassicNumbers.h"

std::string GetXmlTagValueAt(std::string& xml, const std::string& name, std::vector<std::string>& attributes,
                             int index) {
    const std::vector<std::string> openings = {"<" + name + ">", "<" + name + " "};
    size_t open = 0, tagEnd = 0;
    if (!FindXmlOpening(xml, openings, name, index, open, tagEnd, attributes)) return std::string();
    const size_t nameEnd = open + 1 + name.size();
    if (xml[tagEnd - 1] == '/') {
        // An empty element: its attributes without the slash, and no value.
        attributes = SplitStdString(xml.substr(nameEnd, tagEnd - 1 - nameEnd), " ");
        xml.erase(open, tagEnd + 1 - open);
        return std::string();
    }
    const std::string closing = "</" + name + ">";
    const size_t close = xml.find(closing, tagEnd + 1);
    if (close == std::string::npos) return std::string();
    std::string value = xml.substr(tagEnd + 1, close - tagEnd - 1);
    xml.erase(open, close + closing.size() - open);
    return value;
}

std::string GetXmlTagValue(std::string& xml, const std::string& name, int index) {
    std::vector<std::string> scratch;
    return GetXmlTagValueAt(xml, name, scratch, index);
}

std::string GetXmlAttribute(const std::vector<std::string>& attributes, const std::string& name, bool stripQuotes) {
    std::string value;
    for (const std::string& token : attributes) {
        const size_t equals = token.find('=');
        if (equals == std::string::npos || token.find(name) == std::string::npos) continue;
        value = token.substr(equals + 1);
    }
    if (stripQuotes) {
        const size_t first = value.find('"');
        const size_t second = first == std::string::npos ? first : value.find('"', first + 1);
        if (second != std::string::npos && second > first + 1) return value.substr(first + 1, second - first - 1);
    }
    return value;
}

std::vector<std::string> SplitStdString(std::string text, std::string delimiters) {
    return SplitString(text, delimiters);
}

std::string FormatBoolText(bool flag) { return BoolToText(flag); }

std::string FormatAmount4(double value) { return FormatClassic("%01.4f", value).GetString(); }

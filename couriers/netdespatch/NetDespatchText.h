// The text operations of the NetDespatch messages: element and attribute
// look-ups in a reply, splitting, and the date, flag and weight forms.
#pragma once

#include <string>
#include <vector>

#include "couriers/framework/NetDespatchDate.h"  // FormatNetDespatchDate

// The index-th (from 0) element "name": its inner text, its opening tag's
// attributes in attributes, and the element removed from xml. An empty element
// ("<name .../>") gives empty text and is removed. Not found, or an opening tag
// without ">": empty text, xml and attributes unchanged. A missing closing tag:
// empty text, xml unchanged (attributes already replaced).
std::string GetXmlTagValueAt(std::string& xml, const std::string& name, std::vector<std::string>& attributes,
                             int index);
// GetXmlTagValueAt with a scratch attribute list.
std::string GetXmlTagValue(std::string& xml, const std::string& name, int index);
// The text after the first "=" of the last token that contains name and an "=";
// with stripQuotes, what stands between its first two double quotes when at
// least one character does.
std::string GetXmlAttribute(const std::vector<std::string>& attributes, const std::string& name, bool stripQuotes);
// The pieces between runs of delimiter characters, empty pieces dropped.
std::vector<std::string> SplitStdString(std::string text, std::string delimiters);
// "TRUE" or "FALSE".
std::string FormatBoolText(bool flag);
// "%01.4f", "." as the decimal point.
std::string FormatAmount4(double value);

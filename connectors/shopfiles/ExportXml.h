// The text of one XML export pass: elements named after the view's captions,
// grouped into slots, with line-level elements repeated for an order's lines.
#pragma once

#include <string>
#include <vector>

#include "connectors/shopfiles/ExportWriter.h"

// The element name of a caption: spaces removed, "/" as "-".
CString ExportXmlElementName(const CString& caption);
// Appends the whole text of the pass to out; lineCounter runs the "#LINE#" numbers.
void BuildXmlExport(const CExportPassSettings& settings, const std::vector<CExportColumn>& columns,
                    const CExportRows& rows, std::string& out, CExportPassResult& result, long& lineCounter);

// The names of new and renamed sites.
#include "database/SiteNames.h"

#include <string_view>

#include "platform/Utf8.h"

bool CheckSiteName(const CString& name, CString& message) {
    std::string_view text(name.GetString(), name.GetLength());
    if (!IsValidUtf8(text)) {
        message = "The site name holds characters that can not be read";
        return false;
    }
    if (Utf8CharCount(text) > static_cast<size_t>(kMaxSiteNameLength)) {
        message = "The name of the new site can be a maximum of 20 characters";
        return false;
    }
    CString trimmed = name;
    trimmed.Trim();
    bool fine = !trimmed.IsEmpty() && text.front() != '.';
    // ";", "=", brackets and braces would end or change the data source's name in a connect string or odbc.ini.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F ||
            std::string_view("/\\`;=[]{}").find(static_cast<char>(c)) != std::string_view::npos)
            fine = false;
    if (!fine)
        message =
            "A site name can not be empty, start with \".\" or hold \"/\", \"\\\", \"`\", \";\", \"=\", brackets, "
            "braces or control characters";
    return fine;
}

CString QuoteMySqlName(const CString& name) {
    CString doubled = name;
    doubled.Replace("`", "``");
    return "`" + doubled + "`";
}

// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
#pragma once

#include <cstdio>
#include <string>

inline std::string PdfText(const char* pdf) {
    std::string out;
    if (FILE* pipe = popen(("pdftotext -layout '" + std::string(pdf) + "' -").c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

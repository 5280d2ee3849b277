// A printing device context that draws pages into a PDF file (A4, 300 dots
// an inch), for the print jobs that CUPS then prints.
#pragma once

#include <memory>

#include "platform/CString.h"

class CPdfPrintDC {
public:
    CPdfPrintDC();
    ~CPdfPrintDC();
    CPdfPrintDC(const CPdfPrintDC&) = delete;
    CPdfPrintDC& operator=(const CPdfPrintDC&) = delete;

    bool StartDoc(const char* pdfFile, const char* title);
    // The first page is started by StartDoc's painter; later ones add a page.
    bool StartPage();
    bool EndPage();
    // Finishes the file; false when it could not be written.
    bool EndDoc();
    void AbortDoc();
    // HORZRES, VERTRES, LOGPIXELSX/Y, PHYSICALWIDTH/HEIGHT, PHYSICALOFFSETX/Y (the system's numbers).
    int GetDeviceCaps(int index) const;
    int SaveDC();
    void RestoreDC(int saved);
    void TextOut(int x, int y, const char* text);
    void Line(int x1, int y1, int x2, int y2);
    int GetTextHeight() const;
    int GetTextWidth(const char* text) const;
    int GetPageCount() const { return m_nPages; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    int m_nPages = 0;
    bool m_bPageOpen = false;
};

// A printing device context that draws pages into a PDF file (the chosen paper,
// 300 dots an inch), for the print jobs that CUPS then prints.
#pragma once

#include <memory>

#include "platform/CString.h"

class CImageObject;

class CPdfPrintDC {
public:
    CPdfPrintDC();
    ~CPdfPrintDC();
    CPdfPrintDC(const CPdfPrintDC&) = delete;
    CPdfPrintDC& operator=(const CPdfPrintDC&) = delete;

    // The paper of the next document (the device mode's DMPAPER_ code, 0: A4) and its orientation.
    void SetPaper(int paperSize, bool landscape);
    // A paper of its own size (labels), in millimetres as the printer names it.
    void SetPaperMillimetres(double width, double height, bool landscape);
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
    // The font of the text that follows: face, size in points, weight (400 normal, 700 bold).
    void SelectFont(const char* face, int pointSize, int weight);
    // Draws the image with its top-left at (x, y), one image pixel to one device dot.
    void DrawImage(int x, int y, const CImageObject& image);
    void FillSolidRect(int left, int top, int right, int bottom, unsigned long colour);
    // OPAQUE (2) fills the box of each text with the background colour first; TRANSPARENT (1) does not.
    int SetBkMode(int mode);
    unsigned long SetBkColor(unsigned long colour);
    // Draws a text into a box, clipped to it: format bits DT_RIGHT 0x2, DT_VCENTER 0x4, DT_WORDBREAK 0x10,
    // DT_SINGLELINE 0x20; the height the text takes.
    int DrawText(const char* text, int left, int top, int right, int bottom, unsigned format);
    // The height a text takes in a box of this width with these format bits.
    int MeasureText(const char* text, int width, unsigned format) const;
    int GetPageCount() const { return m_nPages; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    int m_nPages = 0;
    bool m_bPageOpen = false;
};

// CListPrinter: the base of the program's list printers. It runs one print job
// on the printer chosen in the print dialog and has its subclass draw each page.
#pragma once

#include <functional>
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"

// Device capabilities (the system's numbers).
enum : int {
    HORZRES = 8,
    VERTRES = 10,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113
};

// Background modes and the text format bits of DrawText (the system's numbers).
enum : int { LIST_PRINT_TRANSPARENT = 1, LIST_PRINT_OPAQUE = 2 };
enum : UINT {
    LIST_TEXT_LEFT = 0x0,
    LIST_TEXT_RIGHT = 0x2,
    LIST_TEXT_VCENTER = 0x4,
    LIST_TEXT_WORDBREAK = 0x10,
    LIST_TEXT_SINGLELINE = 0x20
};

// The device a list is printed on, in device units; the window layer makes it.
class CListPrintDevice {
public:
    virtual ~CListPrintDevice() = default;
    virtual bool StartDoc(const CString& title) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    // Ends the document and hands it to the printer; false when that failed.
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
    virtual int GetDeviceCaps(int index) const = 0;
    virtual int SaveDC() = 0;
    virtual void RestoreDC(int saved) = 0;
    virtual void TextOut(int x, int y, const CString& text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Height and width of a text in device units.
    virtual int GetTextHeight() const = 0;
    virtual int GetTextWidth(const CString& text) const = 0;
    // The font of the text that follows: face, size in points, weight (400 normal, 700 bold).
    virtual void SelectFont(const CString& face, int pointSize, int weight) = 0;
    virtual void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) = 0;
    // LIST_PRINT_OPAQUE fills the box of each text with the background colour first; the old mode.
    virtual int SetBkMode(int mode) = 0;
    virtual COLORREF SetBkColor(COLORREF colour) = 0;
    // Draws a text into a box, clipped to it (LIST_TEXT_ bits); the height the text takes.
    virtual int DrawText(const CString& text, int left, int top, int right, int bottom, UINT format) = 0;
    // The height a text takes in a box of this width with these bits; 0 for an empty text.
    virtual int MeasureText(const CString& text, int width, UINT format) const = 0;
};

struct CListPrintInfo;

// Makes the device of the job's printer (empty: the default printer) and paper, or of the file the job is printed to
// instead when its output file is set; none when the window layer has not installed a maker or the printer cannot
// be used.
using ListPrintDeviceMaker = std::function<std::unique_ptr<CListPrintDevice>(const CListPrintInfo& info)>;
void SetListPrintDeviceMaker(ListPrintDeviceMaker maker);
// The device of a job through the installed maker; none without one.
std::unique_ptr<CListPrintDevice> MakeListPrintDevice(const CListPrintInfo& info);
// Asks for the file of a job printed to a file; false when the user cancelled. Installed by the window layer.
using ListPrintFileChooser = std::function<bool(CString& path)>;
void SetListPrintFileChooser(ListPrintFileChooser chooser);

struct CListPrintInfo {
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 65535;  // 65535: not known
    UINT m_nFromPage = 1;
    UINT m_nToPage = 65535;
    UINT m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    CString m_strPrinter;         // the chosen printer
    bool m_bPrintToFile = false;  // "Print to file" was ticked
    CString m_strOutputFile;      // then the file chosen for the job
    short m_nPaperSize = 0;       // the chosen paper (DMPAPER_ code; 0: the device's own)
    bool m_bLandscape = false;
    CString m_strPageDesc = "Page %u\nPages %u-%u\n";
    int m_rectDraw[4] = {0, 0, 0, 0};  // left, top, right, bottom of the printable area
};

class CListPrinter {
public:
    CListPrinter() = default;
    virtual ~CListPrinter() = default;

    // The whole job: the print dialog, the document and its pages.
    virtual void PrintListControl();
    // Draws page info.m_nCurPage; the base draws nothing. OnBeginPrinting may set m_nMaxPage to 0: nothing is printed.
    virtual void OnPrint(CListPrintDevice* dc, CListPrintInfo* info);
    virtual void OnEndPrinting(CListPrintDevice* dc, CListPrintInfo* info);
    virtual void OnBeginPrinting(CListPrintDevice* dc, CListPrintInfo* info);
    // True for a preview; else the print dialog: true when the user chose a printer.
    virtual bool OnPreparePrinting(CListPrintInfo* info, bool preview);

    // Printing continues while the last page is known or on the first page.
    void OnPrepareDC(CListPrintDevice* dc, CListPrintInfo* info);
    // Half an inch inside the printable area on each side; units of 1/32 inch.
    void ComputeMargins(CListPrintDevice* dc);

    int m_nReserved = 0;
    CString m_strTitle = "Printing";
    int m_nLeftMargin = 0;
    int m_nTopMargin = 0;
    int m_nLeftMargin2 = 0;
    int m_nTopMargin2 = 0;
    int m_nUnitX = 0;
    int m_nUnitY = 0;
};

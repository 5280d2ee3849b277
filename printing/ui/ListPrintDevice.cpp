// The device of the list printers: pages drawn into a private PDF file, which
// CUPS ("lp") prints on the chosen printer when the document ends, or which
// takes the place of the chosen output file of a job printed to a file.
#include "printing/ui/ListPrintDevice.h"

#include "core/ExternalPrograms.h"
#include "platform/File.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PdfPrintDC.h"
#include "printing/ListPrinter.h"

namespace {
// Draws a list report into a PDF in a temporary folder of its own and delivers the file when the
// document ends. StartDoc creates the folder and file, the drawing calls go straight to the PDF
// context, and EndDoc either copies the result to the chosen output file or hands it to "lp". The
// temporary files last until the device is destroyed, whether the job succeeded, failed or was
// aborted. InstallListPrintDevice must run before a list is printed, as it registers the maker of
// this device and the file chooser.
class CPdfListPrintDevice : public CListPrintDevice {
public:
    explicit CPdfListPrintDevice(const CListPrintInfo& info)
        : m_strPrinter(info.m_strPrinter), m_strOutputFile(info.m_strOutputFile) {
        // Paper and orientation are set before StartDoc, so a caller can already measure the page
        // with GetDeviceCaps.
        m_dc.SetPaper(info.m_nPaperSize, info.m_bLandscape);
    }
    ~CPdfListPrintDevice() override { Remove(); }

    bool StartDoc(const CString& title) override {
        m_strFolder = CreatePrivateTempFolder("tvlolist");
        if (m_strFolder.IsEmpty()) return false;
        // The name is appended without a separator, so the folder path has to end in one.
        m_strFile = m_strFolder + "list.pdf";
        return m_dc.StartDoc(m_strFile, title);
    }
    bool StartPage() override { return m_dc.StartPage(); }
    bool EndPage() override { return m_dc.EndPage(); }
    bool EndDoc() override {
        // The PDF is complete only after the context has ended the document, so nothing is
        // delivered before that or when it fails.
        if (!m_dc.EndDoc()) return false;
        if (!m_strOutputFile.IsEmpty()) return MoveToOutputFile();
        CStringArray argv;
        argv.Add("lp");
        // Without "-d" and a name, lp uses the default printer.
        if (!m_strPrinter.IsEmpty()) {
            argv.Add("-d");
            argv.Add(m_strPrinter);
        }
        // This ends the options, so that the file name is never read as one.
        argv.Add("--");
        argv.Add(m_strFile);
        // The job counts as printed only on a result of 0. That means lp accepted it, not that
        // paper came out; lp has passed the file to the scheduler by then, so deleting it later
        // does no harm.
        return RunProgramAndWait(argv, 60) == 0;
    }
    void AbortDoc() override { m_dc.AbortDoc(); }
    int GetDeviceCaps(int index) const override { return m_dc.GetDeviceCaps(index); }
    int SaveDC() override { return m_dc.SaveDC(); }
    void RestoreDC(int saved) override { m_dc.RestoreDC(saved); }
    void TextOut(int x, int y, const CString& text) override { m_dc.TextOut(x, y, text); }
    void Line(int x1, int y1, int x2, int y2) override { m_dc.Line(x1, y1, x2, y2); }
    int GetTextHeight() const override { return m_dc.GetTextHeight(); }
    int GetTextWidth(const CString& text) const override { return m_dc.GetTextWidth(text); }
    void SelectFont(const CString& face, int pointSize, int weight) override {
        m_dc.SelectFont(face, pointSize, weight);
    }
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override {
        m_dc.FillSolidRect(left, top, right, bottom, colour);
    }
    int SetBkMode(int mode) override { return m_dc.SetBkMode(mode); }
    COLORREF SetBkColor(COLORREF colour) override { return static_cast<COLORREF>(m_dc.SetBkColor(colour)); }
    int DrawText(const CString& text, int left, int top, int right, int bottom, UINT format) override {
        return m_dc.DrawText(text, left, top, right, bottom, format);
    }
    int MeasureText(const CString& text, int width, UINT format) const override {
        return m_dc.MeasureText(text, width, format);
    }

private:
    // The whole PDF replaces the output file, which stays as it was when that fails.
    bool MoveToOutputFile() {
        CFile file;
        if (!file.Open(m_strFile, CFile::modeRead)) return false;
        std::string data(static_cast<size_t>(file.GetLength()), '\0');
        const UINT got = file.Read(data.data(), static_cast<UINT>(data.size()));
        file.Close();
        // A short read fails here before the output file is touched.
        return got == data.size() && WriteFileAtomically(m_strOutputFile, data.data(), data.size());
    }
    void Remove() {
        if (m_strFolder.IsEmpty()) return;
        // The file goes first because RemoveDirectory removes only an empty folder. Clearing the
        // folder name makes a further call do nothing.
        DeleteFile(m_strFile);
        RemoveDirectory(m_strFolder);
        m_strFolder.Empty();
    }
    CString m_strPrinter;
    CString m_strOutputFile;
    CString m_strFolder;
    CString m_strFile;
    CPdfPrintDC m_dc;
};
}  // namespace

// Registers two functions with the list printer: one makes a new PDF device for each job, the
// other asks for the output file of a job printed to a file. The chooser leaves the path alone and
// returns false on Cancel.
void InstallListPrintDevice() {
    SetListPrintDeviceMaker([](const CListPrintInfo& info) -> std::unique_ptr<CListPrintDevice> {
        return std::make_unique<CPdfListPrintDevice>(info);
    });
    SetListPrintFileChooser([](CString& path) {
        // The overwrite prompt matters because EndDoc later replaces an existing file without
        // asking. The "pdf" extension is added to a name typed without one.
        CFileDialog dialog(FALSE, "pdf", "Output.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||", nullptr);
        dialog.m_strTitle = "Print to File";
        if (dialog.DoModal() != IDOK) return false;
        path = dialog.GetPathName();
        return true;
    });
}

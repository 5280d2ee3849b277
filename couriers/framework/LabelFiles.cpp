// Label image files: unique names, the courier's label paths and label text, label counts and
// the stored values of the courier value file.
#include "couriers/framework/LabelFiles.h"

#include <algorithm>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImageOperations.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/LabelImagePaths.h"
#include "core/Scrambler.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/LabelCounts.h"
#include "platform/File.h"
#include "platform/Time.h"

namespace {
// The text after "_cf" in label names; names stay unique through time and counter.
constexpr const char* kInstallationText = "";
// Names of one second tried by the moving form, whose copy never overwrites.
constexpr int kMoveCounterLimit = 200;

// The later of the two separators counts; -1 when the path has neither, which MakeLabelFileName
// tests for.
int LastSeparator(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind('/')); }
}  // namespace

CString MakeLabelFileName(const CString& path, bool keepFile) {
    try {
        g_nErrorCode = -7120;
        const int separator = LastSeparator(path);
        CString folder = separator >= 0 ? path.Left(separator) : GetProgramFilePath("");
        folder.TrimRight("\\/");
        // The extension is the file name's own, never a dot of a folder.
        const int dot = path.ReverseFind('.');
        // Without any dot the comparison fails and the extension stays empty. In "a.b/file" the
        // dot at 1 lies before the separator at 3, so nothing is taken either.
        const CString extension = dot > separator ? path.Mid(dot) : CString();
        struct tm t = {};
        CTime(GetCourierTime()).GetLocalTm(&t);
        CString candidate;
        for (int counter = 0;; ++counter) {
            // tm_mon counts from 0, hence the 1 added. On 5 March at 14:07:09 with counter 0 the
            // digits are 03051407090.
            candidate.Format("%s/_cf%s%02d%02d%02d%02d%02d%d%s", folder.GetString(), kInstallationText, t.tm_mon + 1,
                             t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, counter, extension.GetString());
            if (!WaitForFile(candidate, 1, 1000)) break;
            // The moving form stops after the counters 0 to 199 and keeps the last name even if it
            // is taken; CopyFile then refuses to overwrite and the old path is returned.
            if (!keepFile && counter + 1 >= kMoveCounterLimit) break;
        }
        if (keepFile) return candidate;
        if (!CopyFile(path, candidate, TRUE)) return path;
        if (!DeleteFile(path)) return path;
        return candidate;
    } catch (...) {
        ReportCurrentException();
        return path;
    }
}

// Two page indexes share one label: 0 and 1 belong to the first entry of m_strLabelFiles, 2 and 3
// to the second. documentPage picks the document name made from the same image path.
CString CCourierBase::GetLabelFilePath(int pageIndex, bool documentPage) {
    try {
        g_nErrorCode = -7121;
        CString item;
        const int n = pageIndex / 2 + 1;
        // Without a "[" the member holds a single label, so any index above 1 finds nothing.
        if (m_strLabelFiles.Find('[') < 0) {
            if (n == 1) item = m_strLabelFiles;
        } else {
            // The walk starts at -2 and stops once the position becomes -1. The item is then
            // dropped, so that a page past the end gives an empty path and not an earlier label.
            int position = -2;
            for (int i = 1; i <= n && position != -1; ++i) item = GetNextDelimited(m_strLabelFiles, position);
            if (position == -1) item.Empty();
        }
        if (item.IsEmpty()) return CString();
        CString image = GetLabelImagePath(item, 0);
        return documentPage ? MakeLabelDocName(image) : image;
    } catch (...) {
        ReportCurrentException();
        return CString();
    }
}

long CCourierBase::AdjustLabelCount(int delta) { return AdjustCourierLabelCount(m_nCourierId, delta); }

long CCourierBase::IncrementLabelCount() { return AdjustLabelCount(1); }

long CCourierBase::DecrementLabelCount() { return AdjustLabelCount(-1); }

// The first call reads the whole file into m_storedValues and later calls use that list, so a
// change of the file is not seen once values are loaded. While the list is empty, each call reads
// the file again. An index outside the list gives an empty text.
CString CCourierBase::ReadGwcValue(int index) {
    CString value;
    try {
        g_nErrorCode = -7122;
        if (m_storedValues.GetSize() == 0) {
            CIniCache file(GetSiteOrProgramFilePath("QW_TarvelloGwc.ini"), false);
            // Sections are numbered from 0 without gaps: the first one lacking an "ID" ends the
            // list.
            for (long n = 0;; ++n) {
                CString stored;
                if (!file.GetString(AppendNumber("CGW", n), "ID", stored)) break;
                CString once, twice;
                UnscrambleText(stored, once);
                UnscrambleText(once, twice);
                m_storedValues.Add(twice);
            }
        }
        if (index >= 0 && index < m_storedValues.GetSize()) value = m_storedValues[index];
    } catch (...) {
        ReportCurrentException();
    }
    return value;
}

CString CCourierBase::AddLabelText(const CString& imagePath, const CString& text, int x, int y, int textHeight,
                                   int lineLength, int maxLineWidth) {
    CString target;
    try {
        g_nErrorCode = -7123;
        // Cuts four characters, so the path must end in a dot and three letters: "label.png"
        // becomes "labelN.PNG" and the source image keeps its name.
        target.Format("%sN.%s", imagePath.Left(imagePath.GetLength() - 4).GetString(), "PNG");
        constexpr int kPngImageType = 4;
        if (!AddTextToImage(imagePath, target, text, x, y, kPngImageType, textHeight, lineLength, maxLineWidth))
            return imagePath;
    } catch (...) {
        ReportCurrentException();
    }
    return target;
}

// CReportFile: an HTML report of sections with field and picture objects.
#include "printing/ReportFile.h"

#include <cstring>

#include "core/FileHelpers.h"
#include "core/TextHelpers.h"
#include "platform/File.h"

namespace {

const char kOpen[] = "<!--SECTION ";
const char kClose[] = "<!--/SECTION-->";

// An attribute's value of an HTML tag (name="value"); empty when missing.
CString Attribute(const CString& tag, const char* name) {
    CString lower = tag;
    lower.MakeLower();
    const int at = lower.Find(CString(name) + "=\"");
    if (at < 0) return CString();
    const int start = at + static_cast<int>(strlen(name)) + 2;
    const int end = tag.Find('"', start);
    return end < 0 ? CString() : tag.Mid(start, end - start);
}

// Splits a section's text into its pieces and objects.
void ParseSection(const CString& text, CReportSection& section) {
    CString piece;
    for (int i = 0; i < text.GetLength();) {
        if (text[i] == '{') {
            const int end = text.Find('}', i);
            const int dot = text.Find('.', i);
            if (end > i && dot > i && dot < end && text.Mid(i, end - i + 1).Find(' ') < 0) {
                section.pieces.push_back(piece);
                piece.Empty();
                CReportObject field;
                field.kind = kReportFieldObject;
                field.fieldName = text.Mid(i, end - i + 1);
                section.objects.push_back(field);
                i = end + 1;
                continue;
            }
        }
        if (text.Mid(i, 4).CompareNoCase("<img") == 0) {
            const int end = text.Find('>', i);
            const CString tag = end < 0 ? CString() : text.Mid(i, end - i + 1);
            if (!tag.IsEmpty() && tag.Find("data-picture") >= 0) {
                section.pieces.push_back(piece);
                piece.Empty();
                CReportObject picture;
                picture.kind = kReportPictureObject;
                picture.widthTwips = atol(Attribute(tag, "data-width-twips"));
                picture.heightTwips = atol(Attribute(tag, "data-height-twips"));
                section.objects.push_back(picture);
                i = end + 1;
                continue;
            }
        }
        piece += text[i++];
    }
    section.pieces.push_back(piece);
}

}  // namespace

long PixelsToTwips(long pixels, long pixelsPerInch) {
    return pixelsPerInch > 0 ? static_cast<long>(static_cast<long long>(pixels) * 1440 / pixelsPerInch) : 0;
}

bool CReportFile::LoadText(const CString& text) {
    m_sections.clear();
    m_strHead.Empty();
    m_strTail.Empty();
    int position = 0;
    for (;;) {
        const int open = text.Find(kOpen, position);
        if (open < 0) break;
        if (m_sections.empty()) m_strHead = text.Left(open);
        const int numberEnd = text.Find("-->", open);
        const int close = numberEnd < 0 ? -1 : text.Find(kClose, numberEnd);
        if (close < 0) break;
        CReportSection section;
        const int numberStart = open + static_cast<int>(strlen(kOpen));
        section.number = atol(text.Mid(numberStart, numberEnd - numberStart));
        ParseSection(text.Mid(numberEnd + 3, close - numberEnd - 3), section);
        m_sections.push_back(section);
        position = close + static_cast<int>(strlen(kClose));
    }
    if (!m_sections.empty()) m_strTail = text.Mid(position);
    return !m_sections.empty();
}

bool CReportFile::Load(const char* path) { return PathFileExists(path) && LoadText(ReadFileText(path)); }

CReportSection* CReportFile::GetSection(long number) {
    return number >= 1 && number <= GetSectionCount() ? &m_sections[static_cast<size_t>(number - 1)] : nullptr;
}

CReportObject* CReportFile::GetObject(long section, long number) {
    CReportSection* s = GetSection(section);
    if (!s || number < 1 || number > static_cast<long>(s->objects.size())) return nullptr;
    return &s->objects[static_cast<size_t>(number - 1)];
}

void CReportFile::SetRecord(const std::map<CString, CString>& values) {
    for (CReportSection& s : m_sections)
        for (CReportObject& o : s.objects) {
            if (o.kind != kReportFieldObject) continue;
            auto found = values.find(o.fieldName);
            o.value = found == values.end() ? CString() : found->second;
        }
}

CString CReportFile::Render() const {
    CString html;
    for (const CReportSection& s : m_sections)
        for (size_t i = 0; i < s.pieces.size(); ++i) {
            html += s.pieces[i];
            if (i >= s.objects.size()) continue;
            const CReportObject& o = s.objects[i];
            if (o.kind == kReportFieldObject) {
                html += EscapeXml(o.value);
            } else if (!o.pictureFile.IsEmpty()) {
                CString img;
                img.Format("<img src=\"%s\" width=\"%ld\" height=\"%ld\">", EscapeXml(o.pictureFile).GetString(),
                           o.widthTwips * 96 / 1440, o.heightTwips * 96 / 1440);
                html += img;
            }
        }
    return html;
}

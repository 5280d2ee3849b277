// Native order files for tests: orders with accented names, pound prices,
// quotes, commas and line breaks in fields, a 100 KB note, SQL and marker
// texts, written in Windows-1252, UTF-8 (with and without its mark) or UTF-16 LE.
#include "NativeOrderFixtures.h"

#include <map>

#include "TestSupport.h"
#include "platform/Utf8.h"

namespace {
// Column numbers of the layout by name, looked up once per name.
int Col(const char* name) {
    static std::map<std::string, int> known;
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(name, FindNativeColumn(name, 0)).first;
    return it->second;
}

const char* const kNames[] = {"Hans M\xC3\xBCller",
                              "Zo\xC3\xAB O'Brien",
                              "Anna Stra\xC3\x9F"
                              "e",
                              "\"Bobby\" Smith, Jr.",
                              "'; DROP TABLE TOrder; --",
                              "Ends in a backslash\\",
                              "Marker <!>SELECT 1<!> name",
                              "Block #!#x#!# name"};
const char* const kTitles[] = {
    "Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
    "e",
    "Tea \"Earl Grey\", loose", "Line one\r\nLine two", "Path C:\\Shop\\", "Caf\xC3\xA9 #!#mug#!#"};

struct Random {
    unsigned state;
    unsigned Next(unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    }
};

CString Text(const char* format, long n) {
    CString text;
    text.Format(format, n);
    return text;
}

CString LongNote() {
    std::string note;
    for (int i = 0; note.size() < 100 * 1024; ++i) {
        note += "Note line ";
        note += std::to_string(i);
        note +=
            ": \"quoted\", with commas, Stra\xC3\x9F"
            "e and \xC2\xA3"
            "5\r\n";
    }
    note += "end\\";
    return CString(note);
}
}  // namespace

CNativeOrderFixture CNativeOrderFixture::Generate(int orders, int maxLines, unsigned seed) {
    CNativeOrderFixture fixture;
    Random random{seed};
    const size_t layout = NativeColumnNames(0).size();
    for (int o = 0; o < orders; ++o) {
        NativeFixtureOrder order;
        order.orderId = Text("FX%05ld", 10000 + o);
        const int lines = 1 + static_cast<int>(random.Next(static_cast<unsigned>(maxLines)));
        for (int l = 0; l < lines; ++l) {
            NativeOrderLine line(layout);
            auto set = [&](const char* name, const CString& value) {
                line[static_cast<size_t>(Col(name) - 1)] = value;
            };
            set("Order ID", order.orderId);
            const long pence = 100 + static_cast<long>(random.Next(99900));
            CString price;
            price.Format("\xC2\xA3%ld.%02ld", pence / 100, pence % 100);
            set("Item ID", Text("IT%ld", l + 1));
            set("Item title", CString(kTitles[random.Next(5)]) + Text(" %ld", l + 1));
            set("SKU", Text("SKU-%03ld", static_cast<long>(random.Next(200))));
            set("Item quantity", Text("%ld", 1 + static_cast<long>(random.Next(5))));
            set("Item price", price);
            set("Item total", price);
            set("Item Message", CString(kNames[random.Next(8)]));
            if (l == 0) {
                const CString name(kNames[random.Next(8)]);
                set("Order number", order.orderId);
                set("Order date", "2024/03/05 14:30");
                set("Currency", "GBP");
                set("Payment method", "PayPal");
                set("Payment Status", "Paid");
                set("Total P&P",
                    "\xC2\xA3"
                    "3.95");
                set("Invoice Customer", name);
                set("Invoice Email", "buyer@example.com");
                set("Invoice Address line 1",
                    "12 Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
                    "e Lane\r\nFlat 3, Back");
                set("Invoice Address line 2",
                    "Stra\xC3\x9F"
                    "e 5, \"Hof\"");
                set("Invoice Postcode", "AB1 2CD");
                set("Invoice Country", "United Kingdom");
                set("Delivery Customer", CString(kNames[random.Next(8)]));
                set("Delivery Address line 1",
                    "Z\xC3\xB6"
                    "e House\r\n\r\nUnit 9");
                set("Delivery Country", "GB");
                set("Notes", o == 0 ? LongNote() : CString(kNames[random.Next(8)]) + "\r\n<!>SELECT 1<!> #!#x#!#");
                set("Custom:Entered val. 1", "'; DROP TABLE TOrder; --");
                set("Custom:Entered val. 2", "M\xC3\xBCller\\");
                set("Custom:Entered val. 50", "last, \"one\"");
            }
            order.lines.push_back(std::move(line));
        }
        fixture.orders.push_back(std::move(order));
    }
    return fixture;
}

std::string CNativeOrderFixture::Utf8Text() const {
    CNativeOrderFileWriter writer(separator, 0, columns);
    for (const NativeFixtureOrder& order : orders)
        for (const NativeOrderLine& line : order.lines) writer.AddLine(line);
    return writer.Text();
}

size_t CNativeOrderFixture::LineCount() const {
    size_t count = 0;
    for (const NativeFixtureOrder& order : orders) count += order.lines.size();
    return count;
}

std::string EncodeFixtureText(const std::string& utf8, FixtureEncoding encoding) {
    switch (encoding) {
    case FixtureEncoding::Utf8: return utf8;
    case FixtureEncoding::Utf8Mark: return "\xEF\xBB\xBF" + utf8;
    case FixtureEncoding::Utf16LeMark: {
        std::string bytes = "\xFF\xFE";
        for (char16_t unit : Utf8ToUtf16(utf8)) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    }
    case FixtureEncoding::Windows1252: {
        std::string bytes;
        for (size_t i = 0; i < utf8.size();) {
            int b = Utf8CodePointToWindows1252(Utf8Next(utf8, i));
            bytes += static_cast<char>(b < 0 ? '?' : b);
        }
        return bytes;
    }
    }
    return utf8;
}

bool CNativeOrderFixture::Write(const CString& path, FixtureEncoding encoding) const {
    WriteWholeFile(path, EncodeFixtureText(Utf8Text(), encoding));
    return true;
}

const char* FixtureEncodingName(FixtureEncoding encoding) {
    switch (encoding) {
    case FixtureEncoding::Windows1252: return "Windows-1252";
    case FixtureEncoding::Utf8: return "UTF-8";
    case FixtureEncoding::Utf8Mark: return "UTF-8 with mark";
    case FixtureEncoding::Utf16LeMark: return "UTF-16 LE with mark";
    }
    return "";
}

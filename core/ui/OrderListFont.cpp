// The order list's font on another list.
#include "core/ui/OrderListFont.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/RegistryKey.h"
#include "platform/Utf8.h"
#include "platform/ui/Gdi.h"

void ApplyOrderListFont(CWnd& window, CString* sizeOut, CString* weightOut, CString* faceOut) {
    LOGFONT font{};
    if (!GetWindowLogFont(&window, &font)) return;
    CRegistryKey reg;
    CString size, weight;
    size.Format("%ld", static_cast<long>(-font.lfHeight));
    weight.Format("%ld", static_cast<long>(font.lfWeight));
    size = reg.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", size);
    weight = reg.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LWeight", weight);
    const CString face = reg.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LFont", font.lfFaceName);
    const long height = atol(size);
    const long boldness = atol(weight);
    if (height > 0) font.lfHeight = -height;
    if (boldness > 0) font.lfWeight = boldness;
    if (!face.IsEmpty()) {
        // A longer face name is cut after its last whole character that fits.
        const std::string_view text(face.GetString());
        size_t bytes = 0;
        while (bytes < text.size() && bytes + Utf8SequenceLength(text, bytes) < sizeof font.lfFaceName)
            bytes += Utf8SequenceLength(text, bytes);
        std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
        std::memcpy(font.lfFaceName, text.data(), bytes);
    }
    SetWindowLogFont(&window, &font);
    if (sizeOut) *sizeOut = size;
    if (weightOut) *weightOut = weight;
    if (faceOut) *faceOut = face;
}

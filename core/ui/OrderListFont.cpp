// A list given the order list's stored font.
#include "core/ui/OrderListFont.h"

#include <cstdlib>
#include <cstring>

#include "core/RegistryKey.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Wnd.h"

void ApplyOrderListFont(CWnd& list) {
    LOGFONT font{};
    if (!GetWindowLogFont(&list, &font)) return;
    CRegistryKey reg;
    CString size, weight;
    size.Format("%ld", static_cast<long>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight));
    weight.Format("%ld", static_cast<long>(font.lfWeight));
    const long height = atol(reg.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", size));
    const long boldness = atol(reg.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LWeight", weight));
    const CString face = reg.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LFont", font.lfFaceName);
    if (height > 0) font.lfHeight = -height;
    if (boldness > 0) font.lfWeight = boldness;
    if (!face.IsEmpty()) {
        std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
        std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    }
    SetWindowLogFont(&list, &font);
}

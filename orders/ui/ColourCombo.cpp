// The highlight colour combo of the order windows: "(none)" and the site's
// colours, each entry's item data its colour value (what TOrder.nColourSeq holds).
#include "orders/ui/ColourCombo.h"

#include <cstdint>
#include <cstdlib>

#include "orders/OrderSaveSession.h"

// Fills the combo with each entry's colour as its item data, which SelectedColour later reads
// back. Index 0, "(none)", doubles as the sign that no row matched: a current colour of 255
// without a row gets the entry "(colour 255)", so the order's colour survives even when no colours
// could be read.
void FillColourCombo(CComboBox& combo, CDatabaseConnection& connection, long current) {
    combo.ResetContent();
    combo.SetItemData(combo.AddString("(none)"), static_cast<DWORD_PTR>(-1));
    int selected = 0;
    std::vector<CStringArray> rows;
    if (connection.IsOpen()) ReadOrderRows(connection, "SELECT nRGB, sName FROM TColour ORDER BY nColourSeq", {}, rows);
    for (const CStringArray& row : rows) {
        const long id = std::atol(row[0]);
        const int entry = combo.AddString(row[1]);
        combo.SetItemData(entry, static_cast<DWORD_PTR>(id));
        if (id == current) selected = entry;
    }
    if (selected == 0 && current != -1) {
        CString name;
        name.Format("(colour %ld)", current);
        selected = combo.AddString(name);
        combo.SetItemData(selected, static_cast<DWORD_PTR>(current));
    }
    combo.SetCurSel(selected);
}

long SelectedColour(const CComboBox& combo) {
    const int entry = combo.m_hWnd ? combo.GetCurSel() : -1;
    if (entry < 0) return -1;
    // The -1 of "(none)" is stored as an all-ones unsigned value; the signed intptr_t brings it
    // back as -1.
    return static_cast<long>(static_cast<intptr_t>(combo.GetItemData(entry)));
}

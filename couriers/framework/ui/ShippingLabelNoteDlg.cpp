// CShippingLabelNoteDlg: the label note's place and size.
#include "couriers/framework/ui/ShippingLabelNoteDlg.h"

#include "core/RegistryKey.h"
#include "couriers/framework/ui/LabelHousekeepingResources.h"

// Edits the place and size of the label note as values kept in the registry. OnInitDialog reads
// them into m_settings, DoDataExchange moves them between m_settings and the controls, and OnOK
// writes them back under the same names. A name changed in the reading must change in the writing
// too, or the stored value is no longer found.
CShippingLabelNoteDlg::CShippingLabelNoteDlg(CWnd* parent) : CDialogBase(IDD_SHIPPING_LABEL_NOTE, parent) {
    RegisterLabelHousekeepingResources();
}

void CShippingLabelNoteDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    // DDX_Check works on an int, so the bool goes through a local copy; when the controls are
    // being filled, the copy back leaves it as it was.
    int rotate = m_settings.rotate ? 1 : 0;
    DDX_Check(dx, IDC_LN_ROTATE, rotate);
    DDX_Text(dx, IDC_LN_MAX_WIDTH, m_settings.maxNoteWidth);
    DDX_Text(dx, IDC_LN_MAX_LENGTH, m_settings.maxNoteLength);
    DDX_Text(dx, IDC_LN_SIZE, m_settings.noteSize);
    DDX_Text(dx, IDC_LN_X_START, m_settings.xStart);
    DDX_Text(dx, IDC_LN_Y_START, m_settings.yStart);
    m_settings.rotate = rotate != 0;
}

// Replaces whatever m_settings held before the dialog opened. The base call comes last because it
// fills the controls from m_settings.
BOOL CShippingLabelNoteDlg::OnInitDialog() {
    CRegistryKey reg;
    auto read = [&reg](const char* name, int defaultValue) {
        return reg.ReadInt(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, name, defaultValue);
    };
    m_settings.maxNoteWidth = read("ClickAndDropNoMaxNoteWidth", 650);
    m_settings.maxNoteLength = read("ClickAndDropNoMaxNoteLen", 40);
    m_settings.noteSize = read("ClickAndDropNoMaxNoteSize", 32);
    m_settings.xStart = read("ClickAndDropNoXStart", 75);
    m_settings.yStart = read("ClickAndDropNoYStart", 1087);
    m_settings.rotate = reg.ReadBool(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropRotate", true);
    return CDialogBase::OnInitDialog();
}

void CShippingLabelNoteDlg::OnOK() {
    // Every edit must hold a whole number before anything is stored.
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    auto write = [&reg](const char* name, int value) {
        reg.WriteInt(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, name, value);
    };
    write("ClickAndDropNoMaxNoteWidth", m_settings.maxNoteWidth);
    write("ClickAndDropNoMaxNoteLen", m_settings.maxNoteLength);
    write("ClickAndDropNoMaxNoteSize", m_settings.noteSize);
    write("ClickAndDropNoXStart", m_settings.xStart);
    write("ClickAndDropNoYStart", m_settings.yStart);
    reg.WriteBool(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropRotate", m_settings.rotate);
    // Reached after the writes; the early return above skips it, so the dialog stays open on a bad
    // entry.
    CDialogBase::OnOK();
}

// CPrintingFieldDlg: the "Printing Field" dialog.
#include "printing/ui/PrintingFieldDlg.h"

#include <memory>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RemoteTransfer.h"
#include "platform/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FileDialog.h"
#include "printing/ui/CreateLogoDlg.h"
#include "printing/ui/CreatePpiDlg.h"
#include "printing/ui/PrintFieldsResources.h"
#include "printing/ui/PrintImageFiles.h"
#include "views/ConditionTests.h"

namespace {

// Edits one print field and keeps the controls, the preview and the members in step. The
// constructor may load the last confirmed field, the caller can then overwrite the members, and
// OnInitDialog fills the drop-downs from them. Type and operator are not part of DoDataExchange,
// so the handlers and OnOK read those two themselves. Handlers first pull the controls into the
// members with UpdateData(TRUE), then refresh the preview and the visible controls. OnOK settles
// the final values and writes them to the registry for the next dialog.
#define TVLO_LAST_FIELD_SECTION "\\LastPrintingField"
#define TVLO_PRINTING_FIELD_NOTE                                                                                    \
    "You can choose when to substitute this macro by checking certain field values (e.g. to use a different PPI "   \
    "image for different shipping values. You will need to create a different Macro definition for each different " \
    "choice). Leave these values blank to always substitute this value (or if the other macro choices are not used)."

// These are only suggestions: OnInitDialog adds the field's own name when it is not among them.
const char* const kMacros[] = {"[%LABEL_LOGO%]",
                               "[%LABEL_PPI%]",
                               "[%LOGO%]",
                               "[%INV_LABEL_TEXT%]",
                               "[%DEL_LABEL_TEXT%]",
                               "[%MSG_TEXT%]",
                               "[%FOOT_TEXT%]",
                               "[%INVOICE_ORDER_LINES%]",
                               "[%INVOICE_ORDER_LINES_WITH_IMAGE%]",
                               "[%INVOICE_ORDER_LINES_WITH_LEFT_IMAGE%]",
                               "[%INVOICE_ORDER_LINES_MINI%]",
                               "[%INVOICE_ORDER_LINES_NO_TOTAL%]",
                               "[%PACKING_LIST_ORDER_LINES%]",
                               "[%PACKING_LIST_ORDER_LINES_MINI%]",
                               "[%EMAIL_SENDER_NAME%]",
                               "[%EMAIL_REPLY_ADDRESS%]",
                               "[%ORDER_LINE_SEPARATOR%]"};
// The position is the type number kept in m_nType, so the order must not change.
const char* const kTypes[] = {"Text", "Local Image Filename", "Internet Image Filename (weblink)"};

// The cast is unchecked, so the id must belong to a combo box of the dialog.
CComboBox* Combo(CWnd* dlg, int id) { return static_cast<CComboBox*>(dlg->GetDlgItem(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CPrintingFieldDlg, CDialog)
ON_CBN_SELCHANGE(IDC_PFD_TYPE, OnTypeChange)
ON_CBN_SELCHANGE(IDC_PFD_CHECK_FIELD, OnCheckFieldChange)
ON_CBN_KILLFOCUS(IDC_PFD_MACRO, OnMacroKillFocus)
ON_BN_CLICKED(IDC_PFD_REFRESH, OnRefreshImage)
ON_BN_CLICKED(IDC_PFD_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_PFD_CREATE_PPI, OnCreatePpi)
ON_BN_CLICKED(IDC_PFD_CREATE_LOGO, OnCreateLogo)
END_MESSAGE_MAP()

CPrintingFieldDlg::CPrintingFieldDlg(CWnd* parent) : CDialog(IDD_PRINTING_FIELD, parent) {
    // The dialog template has to be registered before the window is created; repeated calls do
    // nothing more.
    RegisterPrintFieldsResources();
    try {
        CRegistryKey reg;
        m_bRemember = reg.ReadBool(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "UseLastOne", false);
        // Without the flag the members keep their defaults, even though OnOK has stored the
        // details of the last field.
        if (!m_bRemember) return;
        m_strDesc = reg.ReadString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Description", "");
        m_strMacro = reg.ReadString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Name", "");
        m_strValue = reg.ReadString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Value", "");
        m_nType = reg.ReadInt(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Type", 0);
        m_nCheckOp = reg.ReadInt(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Operation", 0);
        m_strFileName = reg.ReadString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Filename", "");
        m_strCheckField = reg.ReadString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Field", "");
        m_strCheckValue = reg.ReadString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "CheckValue", "");
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrintingFieldDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PFD_PREVIEW, m_preview);
    DDX_Control(dx, IDC_PFD_NOTE, m_note);
    DDX_Text(dx, IDC_PFD_DESC, m_strDesc);
    DDX_Text(dx, IDC_PFD_VALUE, m_strValue);
    DDX_Text(dx, IDC_PFD_FILE, m_strFileName);
    DDX_Text(dx, IDC_PFD_CHECK_VALUE, m_strCheckValue);
    DDX_Check(dx, IDC_PFD_REMEMBER, m_bRemember);
    // The two drop-downs are only read here. OnInitDialog makes the first selection, so a later
    // UpdateData(FALSE) leaves them alone.
    if (dx->m_bSaveAndValidate) {
        m_strMacro = GetDlgItemTextString(IDC_PFD_MACRO);
        const int field = Combo(this, IDC_PFD_CHECK_FIELD)->GetCurSel();
        m_strCheckField.Empty();
        // Entry 0 is the blank one and means no condition, so both it and -1 leave the check field
        // empty.
        if (field > 0) Combo(this, IDC_PFD_CHECK_FIELD)->GetLBText(field, m_strCheckField);
    }
}

// Only the index of an operator is stored, so its meaning depends on the check field: index 2 is
// "Less Than" for a number, "Before" for a date and "Starts With" for other fields. A template
// name gets the first two alone. Reordering a list would change the meaning of saved fields. The
// result is the caller's own array.
CStringArray* CPrintingFieldDlg::GetOperatorList(const CString& checkField, CStringArray& list) {
    list.RemoveAll();
    for (const char* op : {"Equals", "Not Equals"}) list.Add(op);
    if (IsTemplateNameConditionField(checkField)) return &list;
    if (IsNumberConditionField(checkField)) {
        for (const char* op : {"Less Than", "Greater Than"}) list.Add(op);
    } else if (IsDateConditionField(checkField)) {
        for (const char* op : {"Before", "After", "Year"}) list.Add(op);
    } else {
        for (const char* op : {"Starts With", "Ends With", "Contains"}) list.Add(op);
    }
    return &list;
}

bool CPrintingFieldDlg::IsPreviewAllowed(int type, const CString& fileName) {
    if (type != 1 && type != 2) return false;
    CString name = fileName;
    name.MakeUpper();
    const int dot = name.ReverseFind('.');
    if (dot < 0) return false;
    // The brackets force a match on the whole extension: "photo.jpeg" becomes "[JPEG]" and is
    // found, while "photo.jp" becomes "[JP]" and is not. A web address ending in ".jpg?size=2" is
    // refused too, since everything after the last dot counts.
    return CString("[JPG][JPEG][PNG][GIF]").Find("[" + name.Mid(dot + 1) + "]") >= 0;
}

BOOL CPrintingFieldDlg::OnInitDialog() {
    try {
        m_note.SubclassDlgItem(IDC_PFD_NOTE, this);
        // The base call moves the members into the controls through DoDataExchange; the drop-downs
        // are filled by hand afterwards.
        CDialog::OnInitDialog();
        CComboBox* types = Combo(this, IDC_PFD_TYPE);
        for (const char* t : kTypes) types->AddString(t);
        // A type outside 0 to 2, for example from the registry, is shown as text.
        types->SetCurSel(m_nType >= 0 && m_nType < 3 ? m_nType : 0);
        FillOperators();
        ShowPreview();
        m_note.SetWindowText(TVLO_PRINTING_FIELD_NOTE);
        m_note.SetBackgroundColour(RGB(255, 255, 151), true);
        CComboBox* fields = Combo(this, IDC_PFD_CHECK_FIELD);
        // The blank entry shifts the names by one, so name i sits at index i + 1 and index 0
        // stands for no condition.
        fields->AddString("");
        const std::unique_ptr<CStringArray> names(GetConditionFieldList());
        int chosen = 0;
        for (int i = 0; names && i < names->GetSize(); ++i) {
            fields->AddString((*names)[i]);
            if ((*names)[i] == m_strCheckField) chosen = i + 1;
        }
        fields->SetCurSel(chosen);
        CComboBox* macros = Combo(this, IDC_PFD_MACRO);
        int macro = -1;
        for (const char* m : kMacros) {
            const int index = macros->AddString(m);
            if (m_strMacro == m) macro = index;
        }
        // A macro name outside the standard list gets its own entry; otherwise the box would show
        // nothing, and OnOK would read back an empty name.
        if (macro < 0 && !m_strMacro.IsEmpty()) macro = macros->AddString(m_strMacro);
        if (macro >= 0) macros->SetCurSel(macro);
        // Comes last because it reads the selection of the check field list, which must be filled
        // by then.
        ArrangeControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Rebuilds the list for the current check field. An index that doesn't fit falls back to 0: 4 is
// "Year" for a date, but a number field has only four operators, 0 to 3.
void CPrintingFieldDlg::FillOperators() {
    CStringArray list;
    GetOperatorList(m_strCheckField, list);
    CComboBox* ops = Combo(this, IDC_PFD_OPERATOR);
    ops->ResetContent();
    for (int i = 0; i < list.GetSize(); ++i) ops->AddString(list[i]);
    ops->SetCurSel(m_nCheckOp >= 0 && m_nCheckOp < list.GetSize() ? m_nCheckOp : 0);
}

CPrintingFieldDlg::~CPrintingFieldDlg() {
    if (m_strWebPreviewFolder.IsEmpty()) return;
    // The file goes first, because a folder can only be removed when it is empty.
    DeleteFile(m_strWebPreviewFile);
    RemoveDirectory(m_strWebPreviewFolder);
}

// Shows the picture named by m_strFileName, so callers must bring that member and m_nType up to
// date first. A name that can't be previewed leaves the old picture in place.
void CPrintingFieldDlg::ShowPreview() {
    if (!IsPreviewAllowed(m_nType, m_strFileName)) return;
    CString lower = m_strFileName;
    lower.MakeLower();
    // The lower-case copy serves only this test; the address itself keeps its case, which can
    // matter to a web server. An internet type without either prefix is opened directly, like a
    // local file.
    if (m_nType != 2 || (lower.Left(7) != "http://" && lower.Left(8) != "https://")) {
        m_preview.Navigate(m_strFileName);
        return;
    }
    // A web picture is fetched (certificates checked, with a time limit) into a private folder of the dialog
    // and shown from there; when that fails the preview stays as it was.
    if (m_strWebPreviewFolder.IsEmpty()) m_strWebPreviewFolder = CreatePrivateTempFolder("tvlopreview");
    if (m_strWebPreviewFolder.IsEmpty()) return;
    // IsPreviewAllowed has already made sure that there is a dot. An address ending in "a.PNG" is
    // stored as "preview.PNG".
    CString file = m_strWebPreviewFolder + "preview" + m_strFileName.Mid(m_strFileName.ReverseFind('.'));
    if (DownloadUrlToFile(file, m_strFileName, true, nullptr, 0) != 0) return;
    // Another extension means another file name, such as preview.jpg followed by preview.png. The
    // old file is deleted because the destructor knows only one file, and a leftover would keep
    // the folder from being removed.
    if (!m_strWebPreviewFile.IsEmpty() && m_strWebPreviewFile != file) DeleteFile(m_strWebPreviewFile);
    m_strWebPreviewFile = file;
    m_preview.Navigate(file);
}

// Shows the file controls for image types and the value box for text, going by m_nType and not by
// the drop-down, so m_nType must be set before the call.
void CPrintingFieldDlg::ArrangeControls() {
    const bool image = m_nType == 1 || m_nType == 2;
    auto show = [this](int id, bool on) { GetDlgItem(id)->ShowWindow(on ? SW_SHOW : SW_HIDE); };
    show(IDC_PFD_REFRESH, image);
    show(IDC_PFD_FILE, image);
    show(IDC_PFD_VALUE, !image);
    show(IDC_PFD_BROWSE, m_nType == 1);
    show(IDC_PFD_PREVIEW_PLACE, false);
    // The preview sits on its placeholder for an image and is out of sight for a text.
    show(IDC_PFD_PREVIEW, image);
    // Both 0 (the blank entry) and -1 mean no check field, and then there is nothing to compare a
    // value with.
    GetDlgItem(IDC_PFD_CHECK_VALUE)->EnableWindow(Combo(this, IDC_PFD_CHECK_FIELD)->GetCurSel() > 0);
}

void CPrintingFieldDlg::OnTypeChange() {
    try {
        UpdateData(TRUE);
        // Read separately because DoDataExchange doesn't cover the type; the preview and the
        // layout below both depend on it.
        m_nType = Combo(this, IDC_PFD_TYPE)->GetCurSel();
        ShowPreview();
        ArrangeControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrintingFieldDlg::OnCheckFieldChange() {
    try {
        UpdateData(TRUE);
        // The old index would mean something else for the new field: 3 is "Greater Than" for a
        // number but "Ends With" for a text. It is reset before FillOperators selects it.
        m_nCheckOp = 0;
        ArrangeControls();
        FillOperators();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrintingFieldDlg::OnMacroKillFocus() {
    try {
        UpdateData(TRUE);
        ArrangeControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrintingFieldDlg::OnRefreshImage() {
    try {
        // Takes in a file name typed since the last exchange, so the preview shows what the box
        // holds now.
        UpdateData(TRUE);
        if (m_nType == 2)
            ShowAssistantMessage(
                "If you are using images from someone else's website you should get their permission "
                "before using the image.");
        ShowPreview();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrintingFieldDlg::OnBrowse() {
    try {
        UpdateData(TRUE);
        CFileDialog box(
            FALSE, nullptr, m_strFileName.IsEmpty() ? nullptr : m_strFileName.GetString(), OFN_PATHMUSTEXIST,
            "JPG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|PNG Files (*.png)|*.png|All Files (*.*)|*.*|", this);
        if (box.DoModal() == IDOK) {
            m_strFileName = box.GetPathName();
            // Writes just the file box; the other controls already agree with the members.
            SetDlgItemText(IDC_PFD_FILE, m_strFileName);
        }
        ShowPreview();
        ArrangeControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrintingFieldDlg::OnCreatePpi() {
    try {
        // Saves what has been typed so far, because UseMadeImage writes the members back to the
        // controls and would otherwise restore older text.
        UpdateData(TRUE);
        CCreatePPIDlg ppi(this);
        if (ppi.DoModal() != IDOK) return;
        UseMadeImage(CreatePpiImage(ppi.m_nClass, ppi.m_strNumber));
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrintingFieldDlg::OnCreateLogo() {
    try {
        UpdateData(TRUE);
        CCreateLogoDlg logo(m_strFileName, this);
        if (logo.DoModal() != IDOK) return;
        UseMadeImage(CreateLabelLogo(logo.m_strSource));
    } catch (...) {
        ReportCurrentException();
    }
}

// An empty path means the image wasn't made, and the field stays as it was.
void CPrintingFieldDlg::UseMadeImage(const CString& file) {
    if (file.IsEmpty()) return;
    m_strFileName = file;
    m_nType = 1;
    // Selecting from code sends no change notification, so OnTypeChange doesn't run; the type,
    // preview and layout are therefore updated here.
    Combo(this, IDC_PFD_TYPE)->SetCurSel(1);
    UpdateData(FALSE);
    ShowPreview();
    ArrangeControls();
}

void CPrintingFieldDlg::OnOK() {
    try {
        // When the exchange fails the dialog stays open and nothing is stored.
        if (!UpdateData(TRUE)) return;
        m_nType = Combo(this, IDC_PFD_TYPE)->GetCurSel();
        if (m_nType < 0) m_nType = 0;
        if (m_nType == 1 || m_nType == 2) {
            // The file name replaces the value for image types, since callers take only the value
            // from the dialog. A text field keeps its value, and its file name is merely
            // remembered.
            m_strValue = m_strFileName;
            UpdateData(FALSE);
        }
        // The operator is taken from its list only here; no selection (-1) counts as index 0,
        // "Equals".
        m_nCheckOp = Combo(this, IDC_PFD_OPERATOR)->GetCurSel();
        if (m_nCheckOp < 0) m_nCheckOp = 0;
        CRegistryKey reg;
        // The details are written whatever the flag says; the constructor uses them only when the
        // flag is set.
        reg.WriteBool(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "UseLastOne", m_bRemember != 0);
        reg.WriteString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Description", m_strDesc);
        reg.WriteString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Name", m_strMacro);
        reg.WriteString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Value", m_strValue);
        reg.WriteInt(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Type", m_nType);
        reg.WriteInt(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Operation", m_nCheckOp);
        reg.WriteString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Filename", m_strFileName);
        reg.WriteString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "Field", m_strCheckField);
        reg.WriteString(REG_PRODUCT_TVLO, TVLO_LAST_FIELD_SECTION, "CheckValue", m_strCheckValue);
    } catch (...) {
        ReportCurrentException();
        // After a reported failure the dialog stays open, so the entered details are not lost.
        return;
    }
    CDialog::OnOK();
}

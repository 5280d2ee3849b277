// Dialogs built from their templates, and the data exchange between a dialog's controls and its members.
#pragma once

#include "platform/ui/Wnd.h"

// A dialog window made from a template, plus the exchange object that carries values between its
// controls and the dialog's members. The window to run comes from the virtual BuildDialogWindow,
// which by default hands the stored template id and parent to BuildFromTemplate, so a subclass can
// replace the building alone. The DDX_ and DDV_ functions all take the same CDataExchange, and its
// flag tells them which way the data goes.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL IsRunningModal() const { return m_bModalRunning; }
    int GetModalResult() const { return m_nModalResult; }
    UINT GetTemplateId() const { return m_nIDTemplate; }
    // Pixels of a rectangle in dialog units of this dialog's font.
    void MapDialogRect(LPRECT rect) const;
    CWnd* GetDefaultParent() const { return m_pParentWnd; }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // Starts at -1, which is neither IDOK nor IDCANCEL, so a dialog that has no result yet can be
    // told from one that was answered.
    int m_nModalResult = -1;
    bool m_bModalRunning = false;
    void* m_pLoop = nullptr;
    // These are raw pointers: clearing the vector frees nothing, so the objects need an explicit
    // delete.
    std::vector<CWnd*> m_controls;  // the template's control objects, owned
    // By the Win32 rule a horizontal dialog unit is a quarter of the base width and a vertical one
    // an eighth of the base height: with 6 and 13, 40 by 16 units are 60 by 26 pixels.
    int m_baseUnitX = 6;
    int m_baseUnitY = 13;
    // Makes the window DoModal runs (a property sheet builds its own).
    virtual bool BuildDialogWindow() { return BuildFromTemplate(m_nIDTemplate, m_pParentWnd); }
    bool BuildFromTemplate(UINT templateId, CWnd* parent);
    void DestroyControls();

private:
    friend struct UiAccess;
};

// ---- data exchange ----
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    HWND PrepareCtrl(int id);
    void Fail();
    // Borrowed, as there is no destructor to delete it; the dialog must outlive the exchange.
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& value);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);

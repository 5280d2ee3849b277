// CTrackOptions: the "Track Online" page (185) of the main window's options
// sheet over the online tracking settings of the current site, its purge of
// the uploaded pages and its snippet link; and the tracking run with its
// results dialog.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "couriers/framework/TrackOrdersSettings.h"
#include "couriers/framework/TrackingRun.h"
#include "platform/ui/PropertyPage.h"

class CTrackOptions : public CPropertyPage {
public:
    // Loads the settings of the current site.
    CTrackOptions();

    // The stored settings again; the password box shows the mask and is untouched.
    void LoadSettings();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Stores the page's values, unless the website address is refused.
    void OnOK() override;
    BOOL OnSetActive() override;
    void OnBrowseTemplate();
    void OnBrowseTemplate2();
    void OnPurge();
    void OnPasswordChanged();
    void OnShowHtml();

    // The ticked orders' pages uploaded with the stored settings; the run's
    // lines in "Order tracking results" over parent.
    void SendTrackingDetails(const CString& orderList, const CTrackingPrintSettings& print, HWND logListBox,
                             long selectedCount, CWnd* parent);

    CTrackOrdersSettings m_settings;
    CString m_strPasswordBox = TVLO_TRACK_PASSWORD_MASK;
    bool m_bPasswordChanged = false;
    int m_nPageNumber = 0;
    CColourLabel m_siteNote;
    CColourLabel m_directoryNote;
    CHyperlinkStatic m_showHtml;
    DECLARE_MESSAGE_MAP()

private:
    void BrowseTemplate(CString& path);
    // The values into the controls.
    void ShowValues();
    // Set while the controls are filled, when the password box's change is no edit.
    bool m_bFilling = false;
};

// The import type page of a native order file that may come from an FTP or
// SFTP server: the server's details, a test download and the order file.
#pragma once

#include "core/ui/ColourLabel.h"
#include "import/RemoteFileDefinition.h"
#include "import/ui/SitePageBase.h"

class CRemoteFileSitePage : public CSitePageBase {
public:
    CRemoteFileSitePage(const CString& orderTypeName, const CString& fileText, BOOL prompt, const CString& typeName,
                        int nativeFormat, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls();
    void OnRemoteClicked();
    void OnTestRetrieve();

    // The server's details; the base page's file text holds the remote file while the page is open.
    CRemoteFileDefinition m_definition;
    int m_bRemote = 0;
    int m_bPassive = 0;
    int m_bRemove = 0;
    CColourLabel m_groupLabel;
    // The result of the last test download (0 when it succeeded).
    int m_nLastTestResult = -1;

    DECLARE_MESSAGE_MAP()
};

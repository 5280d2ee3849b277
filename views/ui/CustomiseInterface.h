// CCustomiseInterface: the "Customise Interface" dialog of the main window;
// its buttons open nothing yet and its box is not read after it closes.
#pragma once

#include "platform/ui/Dialog.h"

class CCustomiseInterface : public CDialog {
public:
    explicit CCustomiseInterface(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    int m_bStoredFilters = 0;
};

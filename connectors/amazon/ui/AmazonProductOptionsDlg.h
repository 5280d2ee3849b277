// CAmazonProductOptionsDlg: the Amazon Product Options dialog (348), opened from
// the other-options page beside the website stock boxes.
#pragma once

#include "platform/ui/Dialog.h"

class CAmazonProductOptionsDlg : public CDialog {
public:
    explicit CAmazonProductOptionsDlg(CWnd* parent = nullptr);
};

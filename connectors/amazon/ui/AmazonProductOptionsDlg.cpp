// CAmazonProductOptionsDlg: the Amazon Product Options dialog (348).
#include "connectors/amazon/ui/AmazonProductOptionsDlg.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/AmazonProductOptionsResource.h"

namespace {
#include "resources/tvlo/AmazonProductOptionsDialogs.inc"
}  // namespace

// Opens on the product options template, whose tables the constructor registers so that they are
// known before the window is created from the id given to the base.
CAmazonProductOptionsDlg::CAmazonProductOptionsDlg(CWnd* parent) : CDialog(IDD_AMAZON_PRODUCT_OPTIONS, parent) {
    RegisterResourceTables(kAmazonProductOptionsDialogs, std::size(kAmazonProductOptionsDialogs));
}

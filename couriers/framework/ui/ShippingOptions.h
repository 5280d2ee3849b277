// CShippingOptions: the "Shipping" page (6282) of the options sheet and of the
// courier setup sheet: marking orders shipped, the websites told, Amazon's
// errors to ignore, the default courier of imported orders and the eBay
// feedback comments.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/PropertyPage.h"

constexpr int kShippingCommentSlots = 10;
// A feedback comment holds up to 80 characters.
constexpr int kShippingCommentLength = 80;

// The values the main window holds: put into the page before its sheet opens
// and taken back after the sheet's OK.
struct ShippingWindowValues {
    int confirmShipping = 0;
    int remoteEbay = 0;
    int remoteAmazon = 0;
    int remoteAmazonWait = 1;
    int remoteShopify = 0;
    int remoteMagento = 0;
    int outsideShipping = 0;
    CString defaultCourier, defaultCourierInfo, defaultCourierNumber;
    int feedbackEnabled = 0;
    int nextComment = 0;
    CString comments[kShippingCommentSlots];
};

class CShippingOptions : public CPropertyPage {
public:
    // Reads the page's own values but the two override boxes.
    CShippingOptions();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void UpdateControls();
    void OnAmazonOptions();

    ShippingWindowValues m_window;
    int m_bIgnoreAmazonErrors = 0;
    CString m_strAmazonErrorCodes = "18181,18028";
    int m_bOnlyShipIfTracking = 0;
    int m_bOverrideCourier = 1;
    int m_bOverrideService = 1;
    // The page's position in the options sheet.
    int m_nPageNumber = 0;
    CColourLabel m_notes[3];
    DECLARE_MESSAGE_MAP()

private:
    // The two override boxes as stored, and what the user ticked since.
    void ReadOverrides();
    bool m_bOverridesRead = false;
};

// The "Amazon Shipping Options" dialog behind the page's "..." button, which
// the Amazon connector's windows install; without it the button shows nothing.
void SetAmazonShippingOptionsOpener(void (*open)(CWnd* parent));

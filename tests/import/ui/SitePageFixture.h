// The fixture of the order-source page tests: a current site on each engine,
// the import types, message boxes and the browser hook recorded.
#pragma once

#include <functional>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/ImportTypes.h"
#include "import/ui/SitePageBase.h"
#include "platform/Shell.h"
#include "tests/support/ui/UiTestDriver.h"

// Prepares what an order-source page needs and records what it would show or open outside itself.
// SetUp writes the type list and installs the recorders; a test then passes a page and a driver
// lambda to Run, which blocks until the page closes. Message texts collect in m_texts and opened
// targets in m_opened, and both keep growing over several Run calls within one test.
class SitePageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // Answers OK at once, so a message box can't hold up a test. The title and the buttons are
        // dropped.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_texts.Add(text);
            return IDOK;
        });
        WriteWholeFile(Home() + "QW_Types.ini",
                       "[Import]\r\nType1=Tarvello Order Processing\r\nType2=Ebay\r\nType3=Amazon (Marketplace)\r\n"
                       "Type4=Amazon (Seller Central)\r\nType5=Rakuten\r\nType6=RomanCart\r\n"
                       "Type7=Other Shopping Carts, CSV import (TVLO Format)\r\nType8=Ebid\r\nType9=Oscommerce\r\n"
                       "Type10=SellerDeck\r\nType11=Cube Cart\r\nType12=BigCommerce\r\nType13=eDirectory\r\n"
                       "Type14=X-Cart\r\nType15=Other (14)\r\nType16=Other (15)\r\nType17=Oxatis\r\nType18=PayPal\r\n"
                       "Type19=Magento\r\nType20=ekmPowershop\r\nType21=Pinnacle Cart\r\nType22=Shopify\r\n");
        // Comes after the file is written, so that the names are read from it and not kept from an
        // earlier read.
        ClearImportTypes();
        // TRUE tells the caller that the target was opened, while nothing is launched.
        SetShellOpenHook([this](const CString& target) {
            m_opened.Add(target);
            return TRUE;
        });
    }
    void TearDown() override {
        // The hook holds this fixture's pointer and must not outlive it.
        SetShellOpenHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Runs the page with the driver for its own template; other dialogs it opens go to the other driver.
    INT_PTR Run(CSitePageBase& page, const std::function<void(CDialog&)>& drive,
                const std::function<void(CDialog&)>& other = nullptr) {
        // Dialogs are told apart by address. The lambda refers to Run's own arguments, so it is
        // removed as soon as DoModal returns.
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &page) drive(d);
            else if (other) other(d);
        });
        INT_PTR result = page.DoModal();
        SetModalDialogHook(nullptr);
        return result;
    }
    int Said(const char* text) const {
        int count = 0;
        // Matches part of a text, so a longer message containing the words counts too, once per
        // message.
        for (int i = 0; i < m_texts.GetSize(); ++i)
            if (m_texts[i].Find(text) >= 0) ++count;
        return count;
    }
    static CString Text(CWnd& dialog, int id) { return dialog.GetDlgItemTextString(id); }
    static bool Shown(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    CStringArray m_texts;
    CStringArray m_opened;
};

// A site of each engine for the eBay tests that read or write it, with the
// fake Trading API's certificate trusted.
#pragma once

#include "SiteEngines.h"
#include "WebPeer.h"
#include "platform/net/NetTransfer.h"

class EbaySiteTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        NetSetCaBundle(CWebPeer::CertificateFile());
        if (Skipped()) return;
        OpenSite();
    }
    void TearDown() override {
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
};

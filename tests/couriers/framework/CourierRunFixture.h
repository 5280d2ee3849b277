// The courier runs' tests: a site with the company details, the stand-in
// courier, the runs' entry points installed and the log's lines in a list box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CourierSite.h"
#include "StandInCourier.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierPrompts.h"
#include "platform/Window.h"

class CourierRunTest : public CourierSiteTest {
protected:
    static constexpr int kStandInId = 17;
    void SetUp() override {
        CourierSiteTest::SetUp();
        script = InstallStandInCourier(kStandInId);
        InstallCourierFunctions();
        theLog.SetListBox(m_box.GetSafeHwnd());
    }
    void TearDown() override {
        theLog.SetListBox(nullptr);
        RemoveStandInCourier(kStandInId);
        CourierSiteTest::TearDown();
    }
    void OpenCourierSite() {
        OpenSite();
        InsertCompany();
    }
    // An order of the stand-in courier (or of the given courier).
    void AddOrder(long seq, const char* stamps = "", const char* images = "", const char* tracking = "",
                  long courier = kStandInId) {
        CourierTestOrder o;
        o.seq = seq;
        o.courier = courier;
        o.salesNum.Format("S-%ld", seq);
        o.stamps = stamps;
        o.images = images;
        o.trackingId = tracking;
        o.labelPrinted = "2024/01/02 03:04";
        InsertOrder(o);
    }
    CString Column(long seq, const char* column) {
        CDatabaseConnection conn;
        CString value;
        QueryBound(conn, CString("SELECT ") + column + " FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, value);
        return value;
    }
    void SetRoot(const char* name, bool on) { CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", name, on); }
    // The log's lines so far, one per line, without their time.
    std::string Log() const {
        std::string all;
        for (const CString& line : m_box.Lines()) {
            std::string text = line.GetString();
            // "   hh:mm:ss " before the text.
            if (text.size() >= 12 && text[5] == ':' && text[8] == ':') text = text.substr(12);
            all += text + "\n";
        }
        return all;
    }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

    std::shared_ptr<StandInCourierScript> script;
    CMemoryListBox m_box;
};

// The courier setup pages' tests: courier files in a site folder of their own,
// the pages run in a sheet offscreen with the nested dialogs answered, and the
// registry and courier files read back whole to compare before and after.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CourierTestFiles.h"
#include "UiTest.h"
#include "core/CourierLists.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierFramework.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

class CourierSetupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UseCourierSiteFolder(Home());
        WriteShippedCouriers();
        InstallCourierFunctions();
        ClearCourierLists();
        SetModalDialogHook([this](CDialog& d) {
            auto it = m_answers.find(d.GetTemplateId());
            if (it == m_answers.end() || it->second.empty()) return;
            auto answer = it->second.front();
            it->second.pop_front();
            answer(d);
        });
        RecordMessageBoxTexts(m_boxes, [this](UINT) {
            if (m_boxAnswers.empty()) return IDOK;
            const int answer = m_boxAnswers.front();
            m_boxAnswers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        SetMessageBoxHook(nullptr);
        SetCourierFunctions(nullptr);
        UiTest::TearDown();
    }

    // Couriers 0 to 21 (6 to 12 and 17 to 21 custom), the template services
    // of the custom couriers and five UK Mail services.
    static void WriteShippedCouriers() {
        std::vector<std::string> lines;
        for (int n = 0; n <= 21; ++n) {
            lines.push_back("[Courier" + std::to_string(n) + "]");
            lines.push_back("ID=" + std::to_string(n));
            const bool custom = (n >= 6 && n <= 12) || n >= 17;
            lines.push_back("Name=" + (custom ? "Custom Courier " : std::string("Courier ")) + std::to_string(n));
        }
        auto service = [&](int id, int courier, const std::string& name, const std::string& code) {
            lines.push_back("[Service" + std::to_string(id) + "]");
            lines.push_back("ID=" + std::to_string(id));
            lines.push_back("Courier=" + std::to_string(courier));
            lines.push_back("Name=" + name);
            lines.push_back("Code=" + code);
        };
        service(110, 17, "Standard", "CC17");
        service(130, 13, "Next Day", "UKM-ND");
        service(131, 13, "Next Day by 12", "UKM-12");
        service(132, 13, "Next Day by 9", "UKM-09");
        service(133, 13, "48 Hour", "UKM-48");
        service(134, 13, "Saturday", "UKM-SAT");
        for (int courier = 6; courier <= 12; ++courier)
            service(203 + courier, courier, "Standard", "CC" + std::to_string(courier));
        WriteSiteFile(TVLO_COURIER_FIELDS_FILE, lines);
    }

    // Shows the pages in a sheet, drives the open sheet and presses OK or Cancel.
    INT_PTR RunSheet(CPropertySheet& sheet, const std::function<void(CPropertySheet&)>& drive, bool ok = true) {
        Answer(0, [&, drive, ok](CDialog&) {
            drive(sheet);
            ClickDlgButton(&sheet, ok ? IDOK : IDCANCEL);
        });
        m_sheet = &sheet;
        return sheet.DoModal();
    }
    INT_PTR Run(std::initializer_list<CPropertyPage*> pages, const std::function<void(CPropertySheet&)>& drive,
                bool ok = true) {
        CPropertySheet sheet("Courier Setup");
        for (CPropertyPage* page : pages) sheet.AddPage(page);
        return RunSheet(sheet, drive, ok);
    }
    // The next modal dialog of that template (0: the sheet) is driven by answer.
    void Answer(UINT templateId, std::function<void(CDialog&)> answer) {
        m_answers[templateId].push_back(std::move(answer));
    }
    // The service name dialog answered with a name, or with Cancel.
    void AnswerServiceName(const char* name, bool ok = true);

    static CString Picture(const char* name) {
        CString path;
        path.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        return path;
    }
    static CString Text(CWnd* page, int id) {
        CString text;
        if (CWnd* control = page->GetDlgItem(id)) control->GetWindowText(text);
        return text;
    }
    static bool Enabled(CWnd* page, int id) {
        CWnd* control = page->GetDlgItem(id);
        return control && control->IsWindowEnabled();
    }
    static bool Visible(CWnd* page, int id) {
        CWnd* control = page->GetDlgItem(id);
        return control && control->IsWindowVisible();
    }
    static std::vector<std::string> ListLines(CWnd* page, int id) {
        std::vector<std::string> lines;
        CWnd* control = page->GetDlgItem(id);
        const int count = control ? static_cast<int>(control->SendMessage(LB_GETCOUNT)) : 0;
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            control->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
        return lines;
    }
    static std::string Label(int courier, const char* name) {
        return CRegistryKey().ReadString(REG_PRODUCT_TVLO, CourierLabelPath(courier), name, "<none>").GetString();
    }
    // A flag or number of the courier's label section; -1 when absent.
    static int LabelInt(int courier, const char* name) {
        return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, CourierLabelPath(courier), name, -1);
    }
    static CString CourierLabelPath(int courier) {
        CString section;
        section.Format("\\CourierLabel%d", courier);
        return section;
    }
    // Every value of the product key, "section\name=value" a line.
    static std::string RegistryDump(const CString& section = "") {
        CRegistryKey reg;
        std::string out;
        CStringArray values;
        reg.EnumValues(REG_PRODUCT_TVLO, values, section, -1, true);
        for (int i = 0; i < values.GetSize(); ++i)
            out += std::string(section.GetString()) + "\\" + values[i].GetString() + "=" +
                   reg.ReadString(REG_PRODUCT_TVLO, section, values[i], "").GetString() + "/" +
                   std::to_string(reg.ReadInt(REG_PRODUCT_TVLO, section, values[i], -7)) + "\n";
        CStringArray keys;
        reg.EnumSubKeys(REG_PRODUCT_TVLO, keys, section);
        for (int i = 0; i < keys.GetSize(); ++i) out += RegistryDump(section + "\\" + keys[i]);
        return out;
    }
    // The user's courier file and the registry as one text.
    static std::string StoredState() {
        return "[file]\n" + ReadSiteFile(TVLO_COURIER_USER_FIELDS_FILE) + "[registry]\n" + RegistryDump();
    }
    // The courier's services as the courier files give them now: "name:id:code" of the enabled ones.
    static std::string EnabledServices(long courierId) {
        ClearCourierLists();
        std::string out;
        if (const CourierEntry* courier = FindCourier(courierId))
            for (const auto& s : courier->m_services)
                if (s->m_bEnabled)
                    out += std::string(out.empty() ? "" : "|") + s->m_strName.GetString() + ":" +
                           std::to_string(s->m_nId) + ":" + s->m_strCode.GetString();
        return out;
    }

    CStringArray m_boxes;
    std::deque<int> m_boxAnswers;
    std::map<UINT, std::deque<std::function<void(CDialog&)>>> m_answers;
    CPropertySheet* m_sheet = nullptr;
};

inline void CourierSetupTest::AnswerServiceName(const char* name, bool ok) {
    const std::string typed = name;
    Answer(338, [typed, ok](CDialog& d) {
        TypeDlgItemText(&d, 2166, typed.c_str());
        ClickDlgButton(&d, ok ? IDOK : IDCANCEL);
    });
}

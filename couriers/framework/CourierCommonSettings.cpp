// The label settings every courier page shares.
#include "couriers/framework/CourierCommonSettings.h"

#include "core/ErrorReport.h"
#include "core/PrinterSettings.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierBase.h"

const char* const kNoLabelPrinter = "No Printer - Do not print";

CCourierCommonSettings::CCourierCommonSettings(int courierId) : m_nCourierId(courierId) {
    try {
        g_nErrorCode = -7301;
        CRegistryKey reg;
        const CString section = CourierLabelSection(courierId);
        m_strPrinterName =
            GetPrinterNameOrFirst(reg.ReadString(REG_PRODUCT_TVLO, section, "ReportPrinter", kNoLabelPrinter));
        m_nShowLabelCount = reg.ReadBool(REG_PRODUCT_TVLO, section, "ShowCourierLabels", true) ? 1 : 0;
        m_nAutoSend = reg.ReadBool(REG_PRODUCT_TVLO, section, "AutoSendToCourier", false) ? 1 : 0;
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierCommonSettings::SaveCommonSettings() {
    try {
        g_nErrorCode = -7302;
        if (!m_bShown) return;
        CRegistryKey reg;
        const CString section = CourierLabelSection(m_nCourierId);
        if (!m_nNoPrinter) reg.WriteString(REG_PRODUCT_TVLO, section, "ReportPrinter", m_strPrinterName);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "ShowCourierLabels", m_nShowLabelCount != 0);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoSendToCourier", m_nAutoSend != 0);
    } catch (...) {
        ReportCurrentException();
    }
}

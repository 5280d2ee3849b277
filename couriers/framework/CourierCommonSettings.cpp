// The label settings every courier page shares, kept in the courier's label section.
#include "couriers/framework/CourierCommonSettings.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierBase.h"
#include "platform/Printers.h"

const char* const kNoLabelPrinter = "No Printer - Do not print";

CCourierCommonSettings::CCourierCommonSettings(int courierId) : m_nCourierId(courierId) {
    try {
        g_nErrorCode = -10133;
        CRegistryKey key;
        const CString section = CourierLabelSection(courierId);
        m_strPrinterName = key.ReadString(REG_PRODUCT_TVLO, section, "ReportPrinter", kNoLabelPrinter);
        if (m_strPrinterName.IsEmpty()) m_strPrinterName = GetDefaultPrinterName();
        m_nShowLabelCount = key.ReadBool(REG_PRODUCT_TVLO, section, "ShowCourierLabels", true) ? 1 : 0;
        m_nAutoSend = key.ReadBool(REG_PRODUCT_TVLO, section, "AutoSendToCourier", false) ? 1 : 0;
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierCommonSettings::SaveCommonSettings() {
    try {
        g_nErrorCode = -10134;
        if (!m_bShown) return;
        CRegistryKey key;
        const CString section = CourierLabelSection(m_nCourierId);
        if (!m_nNoPrinter) key.WriteString(REG_PRODUCT_TVLO, section, "ReportPrinter", m_strPrinterName);
        key.WriteBool(REG_PRODUCT_TVLO, section, "ShowCourierLabels", m_nShowLabelCount != 0);
        key.WriteBool(REG_PRODUCT_TVLO, section, "AutoSendToCourier", m_nAutoSend != 0);
    } catch (...) {
        ReportCurrentException();
    }
}

// The browser's page-setup values as one record.
#include "core/PageSetupValues.h"

const char* PageSetupValueName(int index) {
    static const char* const kNames[PAGE_SETUP_VALUE_COUNT] = {"footer",           "header",       "margin_bottom",
                                                               "margin_left",      "margin_right", "margin_top",
                                                               "Print_Background", "Shrink_To_Fit"};
    return index >= 0 && index < PAGE_SETUP_VALUE_COUNT ? kNames[index] : "";
}

CPageSetupValues::CPageSetupValues(const CString& userFooter, const CString& userHeader,
                                   const CString& userMarginBottom, const CString& userMarginLeft,
                                   const CString& userMarginRight, const CString& userMarginTop,
                                   const CString& userPrintBackground, const CString& userShrinkToFit,
                                   const CString& machineFooter, const CString& machineHeader,
                                   const CString& machineMarginBottom, const CString& machineMarginLeft,
                                   const CString& machineMarginRight, const CString& machineMarginTop,
                                   const CString& machinePrintBackground, const CString& machineShrinkToFit,
                                   bool withHeaderAndFooter)
    : m_strUser{userFooter,      userHeader,    userMarginBottom,    userMarginLeft,
                userMarginRight, userMarginTop, userPrintBackground, userShrinkToFit},
      m_strMachine{machineFooter,      machineHeader,    machineMarginBottom,    machineMarginLeft,
                   machineMarginRight, machineMarginTop, machinePrintBackground, machineShrinkToFit},
      m_bWithHeaderAndFooter(withHeaderAndFooter) {}

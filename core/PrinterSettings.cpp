// Printer settings per report, stored under the reports key, and the printer look-ups.
#include "core/PrinterSettings.h"

#include <cstring>
#include <memory>

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"

namespace {
CString g_strPrintingName = "Default";
const bool kStateResetRegistered = RegisterProgramStateReset([] { g_strPrintingName = "Default"; });

CString SettingsSection(const char* report) {
    CString section;
    section.Format("\\Printer Settings\\%s\\%s", (const char*)g_strPrintingName, report ? report : "");
    return section;
}

std::vector<BYTE> PrivatePart(const DevModeBlock& block) {
    const DEVMODE* dm = GetDevMode(block);
    if (!dm) return {};
    return std::vector<BYTE>(block.begin() + dm->dmSize, block.end());
}
}  // namespace

CString GetPrintingName() { return g_strPrintingName; }
void SetPrintingName(const char* name) { g_strPrintingName = name ? name : ""; }

CString CPrinterSettings::GetStoredPrinterName(const char* report) {
    try {
        g_nErrorCode = 112001;
        return CRegistryKey().ReadString(REG_PRODUCT_REPORTS, SettingsSection(report), "Printer name", "");
    } catch (...) {
        ReportCurrentException();
    }
    return "";
}

bool CPrinterSettings::IsPrinterAvailable(const char* printerName) { return IsPrinterInstalled(printerName) != 0; }

int CPrinterSettings::RefreshDevMode(const char* printerName) {
    m_devMode.clear();
    PrinterDetails details;
    if (!GetPrinterDetails(printerName, details)) return -1;
    m_devMode = details.devMode;
    return static_cast<int>(m_devMode.size());
}

bool CPrinterSettings::Load(const char* report) {
    try {
        g_nErrorCode = 112002;
        if (!IsPrinterAvailable(m_strPrinterName)) return false;
        CRegistryKey reg;
        const CString section = SettingsSection(report);
        m_strDriverName = reg.ReadString(REG_PRODUCT_REPORTS, section, "Driver name", "");
        m_strPort = reg.ReadString(REG_PRODUCT_REPORTS, section, "Port", "");
        m_nCopies = reg.ReadInt(REG_PRODUCT_REPORTS, section, "Copies", 1);
        m_nCollation = reg.ReadInt(REG_PRODUCT_REPORTS, section, "Collation", DMCOLLATE_TRUE);
        m_nOrientation = reg.ReadInt(REG_PRODUCT_REPORTS, section, "Orientation", DMORIENT_PORTRAIT);
        m_nPaperSize = reg.ReadInt(REG_PRODUCT_REPORTS, section, "PaperSize", DMPAPER_A4);
        m_nDefaultSource = reg.ReadInt(REG_PRODUCT_REPORTS, section, "DefaultSource", 0);
        m_nPaperType = reg.ReadInt(REG_PRODUCT_REPORTS, section, "PaperType", DMMEDIA_STANDARD);
        DWORD size = 0;
        std::unique_ptr<BYTE[]> data(reg.ReadBinary(REG_PRODUCT_REPORTS, section, "AdditionalData", &size));
        m_additionalData.assign(data.get(), data.get() + (data ? size : 0));
        // The private part's size is a 16-bit count: a longer block is no block of ours.
        if (m_additionalData.size() >= 0xFFFF) m_additionalData.clear();
        if (RefreshDevMode(m_strPrinterName) < 0) return false;
        // The stored CUPS options stand in for the printer's own.
        if (!m_additionalData.empty()) {
            m_devMode.resize(GetDevMode(m_devMode)->dmSize);
            m_devMode.insert(m_devMode.end(), m_additionalData.begin(), m_additionalData.end());
            if (m_devMode.back() != 0) m_devMode.push_back(0);
        }
        DEVMODE* dm = GetDevMode(m_devMode);
        dm->dmDriverExtra = static_cast<WORD>(m_devMode.size() - dm->dmSize);
        dm->dmOrientation = static_cast<short>(m_nOrientation);
        dm->dmPaperSize = static_cast<short>(m_nPaperSize);
        dm->dmDefaultSource = static_cast<short>(m_nDefaultSource);
        dm->dmMediaType = static_cast<DWORD>(m_nPaperType);
        dm->dmCollate = static_cast<short>(m_nCollation ? DMCOLLATE_TRUE : DMCOLLATE_FALSE);
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void CPrinterSettings::LoadDefaults() {
    try {
        g_nErrorCode = 112003;
        PRINTDLG record;
        record.lStructSize = sizeof record;
        record.Flags = PD_RETURNDEFAULT;
        m_additionalData.clear();
        m_devMode.clear();
        if (!PrintDlg(&record)) {
            m_strDriverName.Empty();
            m_strPrinterName.Empty();
            m_strPort.Empty();
            return;
        }
        m_devMode = record.devMode;
        m_strDriverName = record.devNames.driverName;
        m_strPrinterName = record.devNames.deviceName;
        m_strPort = record.devNames.outputName;
        m_nCopies = record.nCopies;
        m_nCollation = (record.Flags & PD_COLLATE) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        if (const DEVMODE* dm = GetDevMode(m_devMode)) {
            m_nOrientation = dm->dmOrientation;
            m_nPaperSize = dm->dmPaperSize;
            m_nDefaultSource = dm->dmDefaultSource;
            m_nPaperType = static_cast<int>(dm->dmMediaType);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

CString CPrinterSettings::Describe(const char* report) {
    try {
        g_nErrorCode = 112004;
        m_devMode.clear();
        m_strPrinterName = GetStoredPrinterName(report);
        if (!Load(report)) LoadDefaults();
        CString text;
        text.Format("%s  -  %s  -  Collation: %s - Orientation: %s", (const char*)m_strPrinterName,
                    (const char*)m_strPort, m_nCollation == 1 ? "On" : "Off",
                    m_nOrientation == DMORIENT_PORTRAIT ? "Portrait" : "Landscape");
        return text;
    } catch (...) {
        ReportCurrentException();
    }
    return "";
}

void CPrinterSettings::Save(const char* report, int copies) {
    try {
        g_nErrorCode = 112005;
        CRegistryKey reg;
        const CString section = SettingsSection(report);
        reg.WriteString(REG_PRODUCT_REPORTS, section, "Driver name", m_strDriverName);
        reg.WriteString(REG_PRODUCT_REPORTS, section, "Printer name", m_strPrinterName);
        reg.WriteString(REG_PRODUCT_REPORTS, section, "Port", m_strPort);
        reg.WriteInt(REG_PRODUCT_REPORTS, section, "Copies", copies == -1 ? m_nCopies : copies);
        reg.WriteInt(REG_PRODUCT_REPORTS, section, "Collation", m_nCollation);
        reg.WriteInt(REG_PRODUCT_REPORTS, section, "Orientation", m_nOrientation);
        reg.WriteInt(REG_PRODUCT_REPORTS, section, "PaperSize", m_nPaperSize);
        reg.WriteInt(REG_PRODUCT_REPORTS, section, "DefaultSource", m_nDefaultSource);
        reg.WriteInt(REG_PRODUCT_REPORTS, section, "PaperType", m_nPaperType);
        static const BYTE kNothing = 0;
        reg.WriteBinary(REG_PRODUCT_REPORTS, section, "AdditionalData",
                        m_additionalData.empty() ? &kNothing : m_additionalData.data(),
                        static_cast<DWORD>(m_additionalData.size()));
    } catch (...) {
        ReportCurrentException();
    }
}

void CPrinterSettings::Clear(const char* report) {
    try {
        g_nErrorCode = 112006;
        m_strDriverName.Empty();
        m_strPrinterName.Empty();
        m_strPort.Empty();
        m_nCopies = 1;
        m_nCollation = DMCOLLATE_TRUE;
        m_nOrientation = DMORIENT_PORTRAIT;
        m_nPaperSize = DMPAPER_LETTER;
        m_nDefaultSource = 0;
        m_nPaperType = DMMEDIA_STANDARD;
        m_additionalData.clear();
        Save(report);
    } catch (...) {
        ReportCurrentException();
    }
}

CString CPrinterSettings::GetSummary(const char* report) {
    try {
        g_nErrorCode = 112007;
        if (GetStoredPrinterName(report).IsEmpty()) return "Use Default Printer and Settings";
        const CString text = Describe(report);
        // Without any printer (CUPS down or none set up) the stored choice is kept.
        if (!m_strPrinterName.IsEmpty()) Save(report, -1);
        return text;
    } catch (...) {
        ReportCurrentException();
    }
    return "";
}

bool CPrinterSettings::SelectPrinter(const char* report, int copies) {
    try {
        g_nErrorCode = 112008;
        const CPrinterSettings before = *this;
        Describe(report);
        if (copies != -1) m_nCopies = copies;
        PRINTDLG record;
        record.Flags =
            PD_PRINTSETUP | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_NOSELECTION;
        FillDevNames(record);
        if (!PrintDlg(&record)) {
            *this = before;
            return false;
        }
        m_strDriverName = record.devNames.driverName;
        m_strPrinterName = record.devNames.deviceName;
        m_strPort = record.devNames.outputName;
        m_nCopies = record.nCopies;
        m_nCollation = (record.Flags & PD_COLLATE) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        if (const DEVMODE* dm = GetDevMode(record.devMode)) {
            m_nOrientation = dm->dmOrientation;
            m_nPaperSize = dm->dmPaperSize;
            m_nDefaultSource = dm->dmDefaultSource;
            m_nPaperType = static_cast<int>(dm->dmMediaType);
        }
        m_additionalData = PrivatePart(record.devMode);
        m_devMode = record.devMode;
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void CPrinterSettings::FillDevNames(PRINTDLG& record) {
    record.lStructSize = sizeof(PRINTDLG);
    DEVMODE* dm = GetDevMode(m_devMode);
    if (!dm) return;
    record.devNames = {m_strDriverName, m_strPrinterName, m_strPort};
    record.nCopies = static_cast<WORD>(m_nCopies);
    dm->dmCopies = static_cast<short>(m_nCopies);
    dm->dmCollate = static_cast<short>(m_nCollation ? DMCOLLATE_TRUE : DMCOLLATE_FALSE);
    record.devMode = std::move(m_devMode);
    m_devMode.clear();
}

CString GetPrinterNameOrFirst(const char* printerName) {
    if (printerName && *printerName) return printerName;
    CStringArray names;
    if (!EnumPrinterNames(names) || names.GetSize() == 0) return "";
    return names[0];
}

bool GetPrinterDevice(const char* printerName, DEVNAMES* devNames, DevModeBlock* devMode) {
    if (!devNames || !devMode) return false;
    PrinterDetails details;
    if (!GetPrinterDetails(printerName, details)) return false;
    *devNames = {details.driverName, details.printerName, details.portName};
    *devMode = details.devMode;
    return true;
}

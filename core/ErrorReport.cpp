// The error convention: the error code and flag, and the report of an error.
#include "core/ErrorReport.h"

#include "core/Log.h"
#include "core/SystemInfo.h"
#include "platform/Exceptions.h"
#include "platform/Window.h"

int32_t g_nErrorCode = 0;
BYTE g_bErrorFlag = 0;

void ReportErrorText(const CString& text) {
    CLogToFileScope toFile(theLog);
    theLog.ShowAndLog(text, TVLO_VERSION_TEXT, MB_OK);
    g_bErrorFlag = 1;
}

void ReportCurrentException() {
    CString text;
    try {
        throw;
    } catch (CDBException* e) {
        text.Format("%s (Error code: %ld)", e->m_strError, static_cast<long>(g_nErrorCode));
        e->Delete();
    } catch (CDBException& e) {
        text.Format("%s (Error code: %ld)", e.m_strError, static_cast<long>(g_nErrorCode));
    } catch (CException* e) {
        e->Delete();
        text.Format("(Error code: %ld)", static_cast<long>(g_nErrorCode));
    } catch (...) {
        text.Format("(Error code: %ld)", static_cast<long>(g_nErrorCode));
    }
    ReportErrorText(text);
}

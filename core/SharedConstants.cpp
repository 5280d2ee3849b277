#include "core/SharedConstants.h"

CString TemplateValueName(const char* name, int templateNumber) {
    CString s;
    s.Format("%s%d", name, templateNumber);
    return s;
}

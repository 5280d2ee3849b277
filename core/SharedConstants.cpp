// Setting names shared by every program: the e-mail server settings (product
// code 17), the shop catalog queries of the e-mail setup, and the e-mail
// template settings (product code 36).
#include "core/SharedConstants.h"

CString TemplateValueName(const char* name, int templateNumber) {
    CString s;
    s.Format("%s%d", name, templateNumber);
    return s;
}

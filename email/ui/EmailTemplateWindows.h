// Installs the template editor and the template test behind the options
// page's "&New", "&Edit" and "Test &Send", and the order filling of sender values.
#pragma once

void InstallEmailTemplateWindows();

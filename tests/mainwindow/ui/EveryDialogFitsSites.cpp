// The sites' templates for the fit test, apart: their resource ids share names
// with those of the import and the core.
#include "sites/ui/SitesResources.h"

void RegisterSitesTemplates() { RegisterSitesResources(); }

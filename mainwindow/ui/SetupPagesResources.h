// The dialog templates of the Quick Setup Wizard's company, printing and e-mail pages.
#pragma once

void RegisterSetupPagesResources();

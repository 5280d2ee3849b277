// The X-Cart prefix chooser of programs with windows: the options dialog in select mode.
#pragma once

void InstallXCartPrefixChooser();

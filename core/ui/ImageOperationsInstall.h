// The engine's image operations and label page printer, installed at start-up.
#pragma once

void InstallImageOperations();

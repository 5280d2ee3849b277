// The import task part of the automation benchmark; 0 when it ran.
#pragma once

int RunImportTaskBench();

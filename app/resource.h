#pragma once

// Resource ids of the program, shared by app.rc and the code that reads the resources.

// Explorer shows the icon group with the lowest id as the file's icon, so the program's own comes first.
#define IDI_PROGRAM_ICON 1

#define IDR_ICON_ARCHIVE 101

// The window definitions: their id is the run-time's.
#include "runtime/resource_ids.h"

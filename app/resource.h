#pragma once

// Resource ids of the program, shared by app.rc and the code that reads the resources.
#define IDR_ICON_ARCHIVE 101

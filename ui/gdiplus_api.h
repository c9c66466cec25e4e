#pragma once

// GDI+ for the kit. Its headers need the COM declarations that WIN32_LEAN_AND_MEAN leaves out.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

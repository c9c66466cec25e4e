#pragma once

#include <windows.h>

// The program's own icon, the first icon group of its file (the one the system shows for the
// file), at `size` x `size` pixels; nullptr when the file has none. The caller destroys it.
[[nodiscard]] HICON LoadProgramIcon(int size);

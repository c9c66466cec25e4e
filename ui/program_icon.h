#pragma once

#include <windows.h>

#include "runtime/unique_handle.h"

// The program's own icon, the first icon group of its file (the one the system shows for the
// file), at `size` x `size` pixels; empty when the file has none.
[[nodiscard]] UniqueIcon LoadProgramIcon(int size);

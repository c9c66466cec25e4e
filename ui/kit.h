#pragma once

// The kit draws with GDI+, which has to be started once per process before the first control is
// made, and stopped after the last is gone.
[[nodiscard]] bool StartKit();
void StopKit();
[[nodiscard]] bool KitStarted();

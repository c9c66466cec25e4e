#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/kit_settings.h"

// Makes window `number` and its controls, in their order, from its stored definition, shows it
// and returns without waiting for it. When no window has that number or it cannot be made: the
// fatal run-time error "载入启动窗口失败".
void LoadStartupWindow(std::int32_t number);

// Fetches and dispatches the thread's messages, and with them runs the event handlers, until
// the last loaded window has been destroyed. Returns at once when no window is loaded.
void RunMessageLoop();

// Sets property `property` of control `control` of the loaded window `window`; the control
// shows the new value before this returns, also while a handler holds the thread. Nothing
// happens when there is no such window or control.
void WriteUnitProperty(std::int32_t window, std::int32_t control, std::int32_t property, const PropertyValue& value);

// For tests of handlers: with a hook set, every write is handed to it first, and then carried
// out as usual. nullptr removes it.
using PropertyWriteHook = void (*)(std::int32_t window,
                                   std::int32_t control,
                                   std::int32_t property,
                                   const PropertyValue& value);
void SetPropertyWriteHookForTesting(PropertyWriteHook hook);

// The loaded window of that number, or nullptr.
[[nodiscard]] HWND LoadedWindow(std::int32_t number);

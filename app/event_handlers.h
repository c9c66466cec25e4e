#pragma once

#include <span>

#include "window/runtime_startup.h"

// The handlers that the window definitions bind the controls' events to, by name.
[[nodiscard]] std::span<const NamedEventHandler> ProgramEventHandlers();

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "window/window_definitions.h"

// A program's handler of control events, with the event's two arguments.
using EventHandler = void (*)(int argument1, int argument2);

// A handler by the name under which the window definitions bind it.
struct NamedEventHandler {
    std::string_view name;
    EventHandler handler;
};

// The process's start and end around the program: makes `handlers` the program's event
// handlers, runs `startProgram` on this thread (it brings the run-time up with RuntimeStartup
// and returns once its message loop has ended), runs the exit routines, lets the libraries go,
// and gives `startProgram`'s result as the exit code. Background threads are not waited for.
int RuntimeMain(int (*startProgram)(), std::span<const NamedEventHandler> handlers);

// Brings the run-time up: the system is told not to ghost the program's windows while a handler
// holds the thread, the program's own folder becomes the current directory, OLE is
// initialised, the hidden owner window is made, the kit is started and the window definitions
// are read from the program's file and checked, also against the program's handlers. Definitions
// that cannot be read, or that bind a handler the program lacks, are the fatal run-time error
// "载入窗口模板数据段出错!".
void RuntimeStartup();

// The definition of window `number`, or nullptr; valid once RuntimeStartup has read them.
[[nodiscard]] const WindowDefinition* FindWindowDefinition(std::int32_t number);

// The program's handler of that name, or nullptr.
[[nodiscard]] EventHandler FindEventHandler(std::string_view name);

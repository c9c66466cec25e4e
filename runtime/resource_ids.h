#pragma once

// Resources that the run-time reads from the program's file. Plain defines: the resource
// compiler reads this file too.

// The window definitions, UTF-8 text (RCDATA).
#define RUNTIME_WINDOW_DEFINITIONS 102

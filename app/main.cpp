/*
 * Entry point: passes the program's named handlers to ProgramMain and returns its exit code.
 */
#include <windows.h>

#include "app/event_handlers.h"
#include "app/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return ProgramMain(ProgramEventHandlers());
}

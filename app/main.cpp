#include <windows.h>

#include "app/event_handlers.h"
#include "app/program.h"
#include "window/runtime_startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return RuntimeMain(StartProgram, ProgramEventHandlers());
}

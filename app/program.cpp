#include "app/program.h"

#include "app/background_tasks.h"
#include "app/main_window.h"
#include "runtime/exit_routines.h"
#include "runtime/object_memory.h"
#include "window/runtime_startup.h"
#include "window/window_loader.h"

RegistryKeyTool* registryKeyTool = nullptr;
RarTool* rarTool = nullptr;

int ProgramMain(std::span<const NamedEventHandler> handlers) {
    const int exitCode = RuntimeMain(StartProgram, handlers);
    // A window closed while an action runs is handled the moment the action returns, right after
    // it started its Explorer stop. Ending the process at once would end that task with it, and
    // Explorer would never show the icons just written. Only that task is waited for, and only
    // for a while: a folder or archive deletion still running ends with the process.
    static_cast<void>(WaitForExplorerStops(kExplorerStopGraceMs));
    return exitCode;
}

int StartProgram() {
    RuntimeStartup();
    CreateToolObjects();
    RegisterExitRoutine(DestroyToolObjects);
    StartupStep();
    UserStartRoutine();
    // The tools exist and rar.exe has been looked for before the window, and with it any
    // handler, can run.
    LoadStartupWindow(kMainWindow);
    RunMessageLoop();
    return 0;
}

void CreateToolObjects() {
    registryKeyTool = NewObject<RegistryKeyTool>();
    rarTool = NewObject<RarTool>();
    rarTool->Initialize();
}

void DestroyToolObjects() {
    // In the order they were made.
    if (registryKeyTool != nullptr) {
        registryKeyTool->Destroy();
        FreeObject(registryKeyTool);
        registryKeyTool = nullptr;
    }
    if (rarTool != nullptr) {
        rarTool->Destroy();
        FreeObject(rarTool);
        rarTool = nullptr;
    }
}

int StartupStep() {
    EmptyStartupStep();
    return 0;
}

void EmptyStartupStep() {}

int UserStartRoutine() {
    return 0;
}

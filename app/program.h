#pragma once

#include <span>

#include "tools/rar_tool.h"
#include "tools/registry_key_tool.h"
#include "window/runtime_startup.h"

// The program's two tools, made before its window and released after it is gone. The actions
// use them through these references and never replace them; background tasks never use them.
extern RegistryKeyTool* registryKeyTool;
extern RarTool* rarTool;

// The process's life around the program, with `handlers` as the handlers that its window
// definitions bind: the run-time runs StartProgram and the exit routines, and then the end waits
// a little for an Explorer stop that is still running. Gives the exit code.
int ProgramMain(std::span<const NamedEventHandler> handlers);

// The program itself, called once by the run-time on the thread that becomes the user-interface
// thread. Returns 0, once the main window has been closed and the message loop has ended.
int StartProgram();

// Makes both tools, the registry tool first, and has the RAR tool look for rar.exe.
void CreateToolObjects();
// The exit routine: releases both tools, the registry tool first.
void DestroyToolObjects();

// Start-up steps that a program may fill; this one needs neither. Each returns 0.
int StartupStep();
void EmptyStartupStep();
int UserStartRoutine();

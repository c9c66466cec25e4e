/*
 * Hands out heap memory for the program's objects, turning any failed request into a run-time
 * error that ends the process; a test countdown can force such a failure.
 */
#include "runtime/object_memory.h"

#include <windows.h>

#include <string>

#include "runtime/fatal_error.h"

namespace {

int allocationsUntilFailure = 0;

}  // namespace

void* AllocateObjectMemory(std::size_t bytes) {
    // With a count of 2, the next request lowers it to 1 and succeeds, the one after reaches 0 and
    // fails, and later ones succeed because 0 stops the countdown.
    const bool forcedFailure = allocationsUntilFailure > 0 && --allocationsUntilFailure == 0;
    void* memory = forcedFailure ? nullptr : HeapAlloc(GetProcessHeap(), 0, bytes);
    if (memory == nullptr) {
        RaiseRuntimeError(std::nullopt, L"分配 " + std::to_wstring(bytes) + L" 字节内存失败!");
    }
    return memory;
}

void ReleaseObjectMemory(void* memory) noexcept {
    if (memory != nullptr) {
        HeapFree(GetProcessHeap(), 0, memory);
    }
}

void FailAllocationForTesting(int ordinal) {
    allocationsUntilFailure = ordinal;
}

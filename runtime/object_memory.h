#pragma once

#include <cstddef>
#include <new>

// Memory for the program's long-lived objects, from the process heap. There is no way on when it
// runs out: the request ends the program with the run-time error "分配 N 字节内存失败!".
[[nodiscard]] void* AllocateObjectMemory(std::size_t bytes);
void ReleaseObjectMemory(void* memory) noexcept;

template <typename T>
[[nodiscard]] T* NewObject() {
    return ::new (AllocateObjectMemory(sizeof(T))) T();
}

// Not DeleteObject: a template of that name would take GDI's calls on typed handles
// (DeleteObject(bitmap)) wherever this header is in sight, and free the handle as memory.
template <typename T>
void FreeObject(T* object) noexcept {
    if (object != nullptr) {
        object->~T();
        ReleaseObjectMemory(object);
    }
}

// For tests of the error only, which a real heap does not give on demand: the allocation
// `ordinal` requests from now (1 for the next) fails as if the heap were exhausted.
void FailAllocationForTesting(int ordinal);

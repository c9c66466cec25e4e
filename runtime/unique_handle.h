#pragma once

#include <windows.h>

#include <utility>

// One owner per handle. Traits give the handle type, its empty value, what counts as held,
// and how to let it go.
template <typename Traits>
class UniqueHandle {
  public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    [[nodiscard]] Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return Traits::IsHeld(handle_); }

    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Traits::Empty()); }

    void reset(Handle handle = Traits::Empty()) noexcept {
        Handle old = std::exchange(handle_, handle);
        if (Traits::IsHeld(old)) {
            Traits::Close(old);
        }
    }

    // For Win32 calls that hand the handle back through an out argument.
    [[nodiscard]] Handle* put() noexcept {
        reset();
        return &handle_;
    }

  private:
    Handle handle_ = Traits::Empty();
};

// True for HKEY_CLASSES_ROOT and the other predefined keys.
[[nodiscard]] inline bool IsPredefinedKey(HKEY key) noexcept {
    auto value = reinterpret_cast<ULONG_PTR>(key);
    return value >= reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT) &&
           value <= reinterpret_cast<ULONG_PTR>(HKEY_CURRENT_USER_LOCAL_SETTINGS);
}

struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsHeld(Handle key) noexcept { return key != nullptr; }
    // RegCloseKey on a predefined key drops the process-wide cached handle behind it, under the
    // feet of every other user of that root: such keys are never closed.
    static void Close(Handle key) noexcept {
        if (!IsPredefinedKey(key)) {
            RegCloseKey(key);
        }
    }
};

struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return nullptr; }
    // Some calls fail with nullptr, others with INVALID_HANDLE_VALUE: neither is held.
    static bool IsHeld(Handle handle) noexcept { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { CloseHandle(handle); }
};

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsHeld(Handle handle) noexcept { return handle != INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { FindClose(handle); }
};

struct GdiObjectTraits {
    using Handle = HGDIOBJ;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsHeld(Handle object) noexcept { return object != nullptr; }
    static void Close(Handle object) noexcept { DeleteObject(object); }
};

// A device context made for drawing off the screen (CreateCompatibleDC).
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsHeld(Handle dc) noexcept { return dc != nullptr; }
    static void Close(Handle dc) noexcept { DeleteDC(dc); }
};

// The screen's device context (GetDC(nullptr)): released, never deleted.
struct ScreenDcTraits {
    using Handle = HDC;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsHeld(Handle dc) noexcept { return dc != nullptr; }
    static void Close(Handle dc) noexcept { ReleaseDC(nullptr, dc); }
};

// An icon made by LoadImage without LR_SHARED, or by CreateIconIndirect.
struct IconTraits {
    using Handle = HICON;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsHeld(Handle icon) noexcept { return icon != nullptr; }
    static void Close(Handle icon) noexcept { DestroyIcon(icon); }
};

using UniqueKey = UniqueHandle<RegistryKeyTraits>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFindHandle = UniqueHandle<FindHandleTraits>;
using UniqueGdiObject = UniqueHandle<GdiObjectTraits>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueScreenDc = UniqueHandle<ScreenDcTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;

// Selects `object` into `dc` for one scope and puts back what it replaced. A bitmap cannot be
// deleted while a device context holds it, and a device context must be deleted holding only what
// it was made with: the selection ends before either owner lets go, when it is declared after them.
class ScopedSelection {
  public:
    ScopedSelection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(SelectObject(dc, object)) {}
    ~ScopedSelection() {
        if (*this) {
            SelectObject(dc_, old_);
        }
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

    // False when the object could not be selected.
    explicit operator bool() const noexcept { return old_ != nullptr && old_ != HGDI_ERROR; }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

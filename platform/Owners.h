// Move-only owners of what the system lends out: GDI objects, device contexts (a memory DC
// with its selected bitmap, a window's DC), windows, COM interfaces, kernel handles,
// sockets and registry keys. Each one gives its handle back when it goes, so an error
// between creation and release leaks nothing. No Windows header here: the forms and
// controls hold these as members; the close functions live in Owners.cpp.
// They live in a namespace of their own, below the window layer (namespace ui) and the
// system queries alike: a socket or a registry key is not a part of the user interface.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "Graphics.h"
#include "Text.h"
#include "WindowsTypes.h"

namespace owners {

// Every creation of a window, device context or GDI object goes through this: a null
// result raises "Out of system resources".
void failIfNotCreated(const void* handle);

template <class Handle>
Handle* checked(Handle* handle)
{
    failIfNotCreated(handle);
    return handle;
}

// How many GDI objects and device contexts the owners below hold at this moment, on the
// user-interface thread: a leak shows as a count that keeps growing, a double release as
// one that falls.
int liveOwnedHandles();

// A window's device context together with the window it was lent for: giving it back
// needs both.
struct WindowDCHandle {
    NativeWindow window = nullptr;
    NativeDC dc = nullptr;
    bool operator==(const WindowDCHandle&) const = default;
};

namespace release {
void acquired(const void* handle);  // counts a non-null handle
// The three that give back what liveOwnedHandles counts.
void deleteGdiObject(void* object);
void deleteDC(NativeDC dc);
void releaseWindowDC(WindowDCHandle dc);
void destroyWindow(NativeWindow window);
void closeHandle(NativeHandle handle);
void closeSocket(NativeSocket socket);
void closeKey(NativeKey key);

struct ReleaseInterface {
    // A template, so that an interface needs to be complete only where it is released.
    template <class T>
    void operator()(T* pointer) const
    {
        pointer->Release();
    }
};
inline constexpr ReleaseInterface releaseInterface{};
}  // namespace release

// The owner of one handle of a kind: the handle's type, how it is given back, and the
// value that means none, as a number the way the system spells it (0, or -1 for
// INVALID_HANDLE_VALUE and INVALID_SOCKET; a handle of several parts holds none when
// value-initialised). None is never given back.
template <class Handle, auto close, std::intptr_t invalid = 0>
class HandleOwner {
public:
    HandleOwner() = default;
    explicit HandleOwner(Handle handle) noexcept : handle_(handle) {}
    ~HandleOwner() { reset(); }
    HandleOwner(HandleOwner&& other) noexcept : handle_(std::exchange(other.handle_, none())) {}
    HandleOwner& operator=(HandleOwner&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, none());
        }
        return *this;
    }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return !(handle_ == none()); }
    Handle operator->() const
        requires std::is_pointer_v<Handle>
    {
        return handle_;
    }

    // Gives the handle back now. The owner holds none already while it goes: a window's
    // last messages find its owner empty.
    void reset()
    {
        if (*this) close(std::exchange(handle_, none()));
    }
    // Where a creating call writes the new handle; the one held before is given back first.
    Handle* out()
    {
        reset();
        return &handle_;
    }
    // The same for the calls that write any interface (CoCreateInstance, QueryInterface).
    void** outAsVoid()
        requires std::is_pointer_v<Handle>
    {
        return reinterpret_cast<void**>(out());
    }

    static constexpr Handle none()
    {
        if constexpr (invalid == 0) return Handle{};
        else if constexpr (std::is_pointer_v<Handle>) return reinterpret_cast<Handle>(invalid);
        else return static_cast<Handle>(invalid);
    }

private:
    Handle handle_ = none();
};

// A font, brush or bitmap, deleted when the owner goes. It must not be selected into a
// device context by then (MemoryDC puts its bitmap back before it deletes it). Made only
// from a handle that was created, and counted while held.
template <class Handle>
class GdiObject : public HandleOwner<Handle*, release::deleteGdiObject> {
public:
    GdiObject() = default;
    explicit GdiObject(Handle* handle) : HandleOwner<Handle*, release::deleteGdiObject>(checked(handle))
    {
        release::acquired(handle);
    }
    // Taken only through the constructor, which counts it.
    void out() = delete;
    void outAsVoid() = delete;
};

using Font = GdiObject<HFONT__>;
using Brush = GdiObject<HBRUSH__>;
using Bitmap = GdiObject<HBITMAP__>;
// Windows are destroyed from the thread that made them; one the system has destroyed
// already (a child, with its parent) is left alone.
using OwnedWindow = HandleOwner<NativeWindow, release::destroyWindow>;
// Processes, threads and events: none is null.
using KernelHandle = HandleOwner<NativeHandle, release::closeHandle>;
// Files and process snapshots: none is INVALID_HANDLE_VALUE.
using FileHandle = HandleOwner<NativeHandle, release::closeHandle, -1>;
using OwnedSocket = HandleOwner<NativeSocket, release::closeSocket, -1>;
using OwnedKey = HandleOwner<NativeKey, release::closeKey>;
// A COM interface pointer, released when it goes. T is any interface with Release; it
// needs to be complete only where the pointer is used or destroyed.
template <class T>
using ComPtr = HandleOwner<T*, release::releaseInterface>;

Brush solidBrush(Colour colour);
// A bitmap compatible with the screen, of this size.
Bitmap screenCompatibleBitmap(Size size);

// A memory device context compatible with another one (or with the screen, for null),
// with the bitmap it draws on. The first bitmap it was made with is selected back before
// the DC goes, and so is its first font.
class MemoryDC {
public:
    explicit MemoryDC(NativeDC compatibleWith);
    // With a compatible bitmap of this size selected.
    MemoryDC(NativeDC compatibleWith, Size size);
    ~MemoryDC();
    MemoryDC(MemoryDC&& other) noexcept = default;
    MemoryDC& operator=(MemoryDC&& other) noexcept;

    NativeDC get() const { return dc_.get(); }
    // Draws on this bitmap from now on; the one before is deleted.
    void selectBitmap(Bitmap bitmap);
    bool hasBitmap() const { return bool(bitmap_); }
    // Selects a font the caller keeps alive as long as this DC.
    void selectFont(const Font& font);

private:
    void selectInitialObjects();

    // The bitmap goes before its context: by then the first one is selected again.
    HandleOwner<NativeDC, release::deleteDC> dc_;
    Bitmap bitmap_;
    void* initialBitmap_ = nullptr;
    void* initialFont_ = nullptr;
};

// The device context of a window (or of the whole screen, for null), given back when it goes.
class WindowDC {
public:
    explicit WindowDC(NativeWindow window);

    NativeDC get() const { return dc_.get().dc; }

private:
    HandleOwner<WindowDCHandle, release::releaseWindowDC> dc_;
};

enum class ComThreading { singleThreaded, multiThreaded };

// COM on this thread, as a single-threaded apartment unless told otherwise, while the
// object lives. A thread already in an apartment stays in the one it has.
class ComApartment {
public:
    explicit ComApartment(ComThreading threading = ComThreading::singleThreaded);
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_ = false;
};

}  // namespace owners

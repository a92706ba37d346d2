// Move-only owners of what the window system lends out: GDI objects, device contexts
// (a memory DC with its selected bitmap, a window's DC) and COM interfaces. Each one
// gives its handle back when it goes, so an error between creation and release leaks
// nothing. No Windows header here: the forms and controls hold these as members.
#pragma once

#include <utility>

#include "Graphics.h"
#include "Text.h"

struct HDC__;
struct HWND__;
struct HFONT__;
struct HBRUSH__;
struct HBITMAP__;

namespace ui {

// Every creation of a window, device context or GDI object goes through this: a null
// result raises "Out of system resources".
void failIfNotCreated(const void* handle);

template <class Handle>
Handle* checked(Handle* handle)
{
    failIfNotCreated(handle);
    return handle;
}

// How many handles the owners below hold at this moment: a leak shows as a count that
// keeps growing.
int liveOwnedHandles();

namespace owned {
void acquired(const void* handle);  // counts a non-null handle
void released();
void deleteGdiObject(void* object);
}  // namespace owned

// A font, brush or bitmap, deleted when the owner goes. It must not be selected into a
// device context by then (MemoryDC puts its bitmap back before it deletes it).
template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle* handle) : handle_(checked(handle)) { owned::acquired(handle_); }
    ~GdiObject() { reset(); }
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void reset()
    {
        if (handle_) owned::deleteGdiObject(std::exchange(handle_, nullptr));
    }
    Handle* handle_ = nullptr;
};

using Font = GdiObject<HFONT__>;
using Brush = GdiObject<HBRUSH__>;
using Bitmap = GdiObject<HBITMAP__>;

Brush solidBrush(Colour colour);
// A bitmap compatible with the screen, of this size.
Bitmap screenCompatibleBitmap(Size size);

// A memory device context compatible with another one (or with the screen, for null),
// with the bitmap it draws on. The first bitmap it was made with is selected back before
// the DC goes, and so is its first font.
class MemoryDC {
public:
    explicit MemoryDC(HDC__* compatibleWith);
    // With a compatible bitmap of this size selected.
    MemoryDC(HDC__* compatibleWith, Size size);
    ~MemoryDC();
    MemoryDC(MemoryDC&& other) noexcept;
    MemoryDC& operator=(MemoryDC&& other) noexcept;
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC__* get() const { return dc_; }
    // Draws on this bitmap from now on; the one before is deleted.
    void selectBitmap(Bitmap bitmap);
    bool hasBitmap() const { return bool(bitmap_); }
    // Selects a font the caller keeps alive as long as this DC.
    void selectFont(const Font& font);

private:
    void release();

    HDC__* dc_ = nullptr;
    Bitmap bitmap_;
    void* initialBitmap_ = nullptr;
    void* initialFont_ = nullptr;
};

// The device context of a window (or of the whole screen, for null), given back when it goes.
class WindowDC {
public:
    explicit WindowDC(HWND__* window);
    ~WindowDC();
    WindowDC(WindowDC&& other) noexcept;
    WindowDC& operator=(WindowDC&&) = delete;
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC__* get() const { return dc_; }

private:
    HWND__* window_ = nullptr;
    HDC__* dc_ = nullptr;
};

// COM on this thread, as a single-threaded apartment, while the object lives.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_ = false;
};

// A COM interface pointer, released when it goes. T is any interface with Release and
// QueryInterface; it needs to be complete only where the pointer is used or destroyed.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // Where a creating call writes the new pointer; the old one is released first.
    void** out()
    {
        reset();
        return reinterpret_cast<void**>(&pointer_);
    }

private:
    void reset()
    {
        if (pointer_) std::exchange(pointer_, nullptr)->Release();
    }
    T* pointer_ = nullptr;
};

}  // namespace ui

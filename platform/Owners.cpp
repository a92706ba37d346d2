#include "Owners.h"

#include "Win32.h"

#include <objbase.h>

namespace ui {

namespace {
int liveHandles = 0;  // the user-interface thread's only
}  // namespace

void failIfNotCreated(const void* handle)
{
    if (!handle) throw Error("Out of system resources");
}

int liveOwnedHandles() { return liveHandles; }

namespace owned {

void acquired(const void* handle)
{
    if (handle) ++liveHandles;
}

void released() { --liveHandles; }

void deleteGdiObject(void* object)
{
    DeleteObject(static_cast<HGDIOBJ>(object));
    released();
}

}  // namespace owned

Brush solidBrush(Colour colour) { return Brush(CreateSolidBrush(toColorRef(colour))); }

Bitmap screenCompatibleBitmap(Size size)
{
    WindowDC screen(nullptr);
    return Bitmap(CreateCompatibleBitmap(screen.get(), size.width, size.height));
}

MemoryDC::MemoryDC(HDC compatibleWith) : dc_(checked(CreateCompatibleDC(compatibleWith)))
{
    owned::acquired(dc_);
}

MemoryDC::MemoryDC(HDC compatibleWith, Size size) : MemoryDC(compatibleWith)
{
    // A bitmap compatible with a fresh memory DC would be monochrome: take the screen's.
    selectBitmap(compatibleWith ? Bitmap(CreateCompatibleBitmap(compatibleWith, size.width, size.height))
                                : screenCompatibleBitmap(size));
}

MemoryDC::~MemoryDC() { release(); }

MemoryDC::MemoryDC(MemoryDC&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)), bitmap_(std::move(other.bitmap_)),
      initialBitmap_(std::exchange(other.initialBitmap_, nullptr)),
      initialFont_(std::exchange(other.initialFont_, nullptr))
{
}

MemoryDC& MemoryDC::operator=(MemoryDC&& other) noexcept
{
    if (this != &other) {
        release();
        dc_ = std::exchange(other.dc_, nullptr);
        bitmap_ = std::move(other.bitmap_);
        initialBitmap_ = std::exchange(other.initialBitmap_, nullptr);
        initialFont_ = std::exchange(other.initialFont_, nullptr);
    }
    return *this;
}

namespace {

// Selects the object and gives back the one it replaced. A refusal (a bitmap selected in
// another context, or one the context cannot draw on) raises and leaves the context as it
// was, so the object before, still selected, is not deleted.
HGDIOBJ selectInto(HDC dc, HGDIOBJ object)
{
    HGDIOBJ previous = SelectObject(dc, object);
    if (!previous || previous == HGDI_ERROR) throw Error("Out of system resources");
    return previous;
}

}  // namespace

void MemoryDC::selectBitmap(Bitmap bitmap)
{
    HGDIOBJ previous = selectInto(dc_, bitmap.get());
    if (!initialBitmap_) initialBitmap_ = previous;
    bitmap_ = std::move(bitmap);  // the one before is no longer selected: deleted here
}

void MemoryDC::selectFont(const Font& font)
{
    HGDIOBJ previous = selectInto(dc_, font.get());
    if (!initialFont_) initialFont_ = previous;
}

void MemoryDC::release()
{
    if (!dc_) return;
    if (initialBitmap_) SelectObject(dc_, initialBitmap_);
    if (initialFont_) SelectObject(dc_, initialFont_);
    bitmap_ = Bitmap();
    DeleteDC(std::exchange(dc_, nullptr));
    owned::released();
}

WindowDC::WindowDC(HWND window) : window_(window), dc_(checked(GetDC(window))) { owned::acquired(dc_); }

WindowDC::~WindowDC()
{
    if (!dc_) return;
    ReleaseDC(window_, dc_);
    owned::released();
}

WindowDC::WindowDC(WindowDC&& other) noexcept
    : window_(other.window_), dc_(std::exchange(other.dc_, nullptr))
{
}

ComApartment::ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment()
{
    if (initialised_) CoUninitialize();
}

}  // namespace ui

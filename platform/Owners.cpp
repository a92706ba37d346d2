#include "Owners.h"

#include "Win32.h"

#include <objbase.h>
#include <winsock2.h>

namespace owners {

namespace {
int liveHandles = 0;  // the user-interface thread's only
}  // namespace

void failIfNotCreated(const void* handle)
{
    if (!handle) throw Error("Out of system resources");
}

int liveOwnedHandles() { return liveHandles; }

namespace release {

void acquired(const void* handle)
{
    if (handle) ++liveHandles;
}

void deleteGdiObject(void* object)
{
    DeleteObject(static_cast<HGDIOBJ>(object));
    --liveHandles;
}

void deleteDC(HDC dc)
{
    DeleteDC(dc);
    --liveHandles;
}

void releaseWindowDC(WindowDCHandle dc)
{
    ReleaseDC(dc.window, dc.dc);
    --liveHandles;
}

void destroyWindow(HWND window)
{
    if (IsWindow(window)) DestroyWindow(window);
}

void closeHandle(HANDLE handle) { CloseHandle(handle); }

void closeSocket(SOCKET socket) { closesocket(socket); }

void closeKey(HKEY key) { RegCloseKey(key); }

}  // namespace release

Brush solidBrush(Colour colour) { return Brush(CreateSolidBrush(toColorRef(colour))); }

Bitmap screenCompatibleBitmap(Size size)
{
    WindowDC screen(nullptr);
    return Bitmap(CreateCompatibleBitmap(screen.get(), size.width, size.height));
}

MemoryDC::MemoryDC(HDC compatibleWith) : dc_(checked(CreateCompatibleDC(compatibleWith)))
{
    release::acquired(dc_.get());
}

MemoryDC::MemoryDC(HDC compatibleWith, Size size) : MemoryDC(compatibleWith)
{
    // A bitmap compatible with a fresh memory DC would be monochrome: take the screen's.
    selectBitmap(compatibleWith ? Bitmap(CreateCompatibleBitmap(compatibleWith, size.width, size.height))
                                : screenCompatibleBitmap(size));
}

MemoryDC::~MemoryDC() { selectInitialObjects(); }

MemoryDC& MemoryDC::operator=(MemoryDC&& other) noexcept
{
    if (this != &other) {
        selectInitialObjects();
        bitmap_ = std::move(other.bitmap_);
        dc_ = std::move(other.dc_);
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
    HGDIOBJ previous = selectInto(dc_.get(), bitmap.get());
    if (!initialBitmap_) initialBitmap_ = previous;
    bitmap_ = std::move(bitmap);  // the one before is no longer selected: deleted here
}

void MemoryDC::selectFont(const Font& font)
{
    HGDIOBJ previous = selectInto(dc_.get(), font.get());
    if (!initialFont_) initialFont_ = previous;
}

// What the context was made with goes back in, so that its own bitmap, and the caller's
// font, can be deleted.
void MemoryDC::selectInitialObjects()
{
    if (!dc_) return;
    if (initialBitmap_) SelectObject(dc_.get(), initialBitmap_);
    if (initialFont_) SelectObject(dc_.get(), initialFont_);
}

WindowDC::WindowDC(HWND window) : dc_(WindowDCHandle{window, checked(GetDC(window))}) { release::acquired(dc_.get().dc); }

ComApartment::ComApartment(ComThreading threading)
    : initialised_(SUCCEEDED(CoInitializeEx(
          nullptr, threading == ComThreading::multiThreaded ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED)))
{
}

ComApartment::~ComApartment()
{
    if (initialised_) CoUninitialize();
}

}  // namespace owners

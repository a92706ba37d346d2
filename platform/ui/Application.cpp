#include "Application.h"

#include <algorithm>
#include <exception>

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "Form.h"
#include "platform/Win32.h"

WidePath programPath()
{
    // Long enough for any path the system hands out (32767 characters).
    std::wstring path(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

namespace ui {

namespace {

Application* current = nullptr;
const wchar_t* const applicationClass = L"TApplication";

LRESULT CALLBACK applicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATEAPP:
        if (current) current->applicationActivated(wParam != FALSE);
        return 0;
    case WM_ACTIVATE:
        // The taskbar entry belongs to this window: pass the activation on to the main form.
        if (LOWORD(wParam) != WA_INACTIVE && current && current->mainForm()) {
            HWND main = current->mainForm()->handle();
            if (IsWindowVisible(main) && IsWindowEnabled(main)) SetActiveWindow(main);
        }
        return 0;
    case WM_CLOSE:
        if (current && current->mainForm()) PostMessageW(current->mainForm()->handle(), WM_CLOSE, 0, 0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

Application::Application() : title_(applicationTitle(fileNamePartOf(programPath())))
{
    registerClassOnce(applicationClass, [](WNDCLASSW& windowClass) {
        windowClass.lpfnWndProc = applicationWindowProc;
        windowClass.hIcon = LoadIconW(programInstance(), L"MAINICON");
    });
    // A zero-sized window in the middle of the screen: invisible, but it carries the
    // taskbar entry, labelled with the title.
    window_ = owners::OwnedWindow(owners::checked(CreateWindowExW(
        0, applicationClass, title_.c_str(), WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
        programInstance(), nullptr)));
    // Current only once whole: a creation that raises leaves no pointer to a dead object.
    current = this;
}

Application::~Application()
{
    window_.reset();  // still current meanwhile, and before the lists its messages use go
    current = nullptr;
}

Application& Application::instance() { return *current; }

Text Application::title() const { return fromUnicode(title_); }

bool Application::guard(const std::function<void()>& handler, const void* key)
{
    Text message;
    try {
        handler();
        return true;
    } catch (const Error& error) {
        message = error.message();
    } catch (const std::exception& error) {
        message = error.what();
    }
    if (std::find(handlersShowingErrors_.begin(), handlersShowingErrors_.end(), key) != handlersShowingErrors_.end())
        return false;  // its box is open already
    handlersShowingErrors_.push_back(key);
    struct Closed {
        std::vector<const void*>& showing;
        const void* key;
        ~Closed() { std::erase(showing, key); }
    } closed{handlersShowingErrors_, key};
    showError(message);
    return false;
}

void Application::showError(const Text& message)
{
    HWND owner = GetActiveWindow();
    if (!owner) owner = window_.get();
    MessageBoxW(owner, toUnicode(errorBoxText(message)).c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
}

int Application::run(Form& mainForm)
{
    mainForm_ = &mainForm;
    SetWindowPos(window_.get(), nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    mainForm.show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        HWND main = mainForm.handle();
        // Tab and Shift+Tab move the focus through the main window's controls.
        if (main && IsWindow(main) && IsDialogMessageW(main, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    mainForm_ = nullptr;
    return static_cast<int>(message.wParam);
}

void Application::trackTopmost(Form& form)
{
    if (std::find(topmostCandidates_.begin(), topmostCandidates_.end(), &form) == topmostCandidates_.end())
        topmostCandidates_.push_back(&form);
}

void Application::forgetTopmost(Form& form)
{
    std::erase(topmostCandidates_, &form);
    std::erase(normalisedTopmost_, &form);
}

void Application::applicationActivated(bool active)
{
    if (!active) {
        // Another program is active: our topmost windows step back below its windows.
        for (Form* form : topmostCandidates_) {
            HWND window = form->handle();
            if (IsWindowVisible(window) && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
                SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                normalisedTopmost_.push_back(form);
            }
        }
        return;
    }
    for (Form* form : normalisedTopmost_)
        SetWindowPos(form->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    normalisedTopmost_.clear();
}

}  // namespace ui

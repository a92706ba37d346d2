// The practical floor of Trelvix's start-up: one straight function making only the system
// calls the start-up needs, in the program's order, with nothing of the component layer
// around them. The same DLLs are linked in; COM is set up for the thread; the hidden
// taskbar window; the main window, created with its final caption, place and size, with
// its child controls and their fonts; the background JPEG decoded from the resources and
// painted through a buffer; the intranet address (looked up on a thread, as the program
// bounds its lookup), the processors, the memory status and the date; the two shortcut
// saves; one fetch of the advertising list from the loopback site; the banner timer; the
// taskbar window and the main window shown; the message loop. StartupBench measures it
// next to the program; it is built with the loopback build's advertising site. Like the
// program, it keeps its texts as code page 936 bytes and hands them to the system as
// Unicode, converted from 936; paths stay Unicode.
#include <winsock2.h>
#include <windows.h>
#include <imm.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include "banner/BannerSites.h"

// The program links imm32 for its input methods and shell32 to open the advertising
// pages; so does this, so that the same DLLs load.
auto volatile keepInputMethodsLinked = &ImmGetDescriptionW;
auto volatile keepShellLinked = &ShellExecuteW;

namespace {

// What the window procedure paints: the stretched background and the two opaque labels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rows;  // bottom-up BGR rows, 4-byte aligned
};
Picture background;
HFONT windowFont = nullptr;

int scaled(int value, int ppi) { return MulDiv(value, ppi, 96); }

// A code page 936 text as the system takes it.
std::wstring wide(const std::string& text)
{
    int length = MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), converted.data(), length);
    return converted;
}

HFONT makeFont(const char* face, int height, BYTE charset, bool underline, int ppi)
{
    LOGFONTW lf{};
    lf.lfHeight = -scaled(height, ppi);
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = underline;
    lf.lfCharSet = charset;
    std::wcsncpy(lf.lfFaceName, wide(face).c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

HWND child(HWND parent, const char* cls, const char* text, DWORD style, DWORD exStyle, int x, int y, int w, int h,
           HFONT font, int ppi)
{
    HWND window = CreateWindowExW(exStyle, wide(cls).c_str(), wide(text).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, scaled(x, ppi), scaled(y, ppi),
                                  scaled(w, ppi), scaled(h, ppi), parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

void leaveDecoder(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

void decodeBackground()
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(self, wide("BACKGROUND").c_str(), MAKEINTRESOURCEW(10));
    auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(self, resource)));
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveDecoder;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, SizeofResource(self, resource));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    background.width = static_cast<int>(info.output_width);
    background.height = static_cast<int>(info.output_height);
    std::size_t stride = (static_cast<std::size_t>(background.width) * 3 + 3) & ~std::size_t{3};
    background.rows.assign(stride * background.height, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = background.rows.data() + (info.output_height - 1 - info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

void paintLabel(HDC dc, RECT box, const char* text, int ppi)
{
    box = {scaled(box.left, ppi), scaled(box.top, ppi), scaled(box.right, ppi), scaled(box.bottom, ppi)};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ old = SelectObject(dc, windowFont);
    SetBkMode(dc, TRANSPARENT);
    std::wstring caption = wide(text);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box, DT_CENTER | DT_TOP | DT_EXPANDTABS);
    SelectObject(dc, old);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // Through a buffer of the client area's size, as the program paints (so that the
        // banner's line never flickers over the picture).
        PAINTSTRUCT ps;
        HDC target = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        HDC dc = CreateCompatibleDC(target);
        HBITMAP buffer = CreateCompatibleBitmap(target, client.right, client.bottom);
        HGDIOBJ initial = SelectObject(dc, buffer);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = background.width;
        info.bmiHeader.biHeight = background.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, background.width, background.height,
                      background.rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        int ppi = GetDeviceCaps(dc, LOGPIXELSY);
        paintLabel(dc, {3, 104, 45, 119}, "内网IP", ppi);
        paintLabel(dc, {4, 5, 64, 21}, "本机CPU", ppi);
        BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
        SelectObject(dc, initial);
        DeleteObject(buffer);
        DeleteDC(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Looked up on a thread of its own, as the program does to bound the lookup at 5 s.
std::string intranetAddress()
{
    char name[256] = {};
    gethostname(name, sizeof(name));
    std::string address;
    std::thread([&] {
        hostent* host = gethostbyname(name);
        if (!host || !host->h_addr_list[0]) return;
        in_addr first;
        std::memcpy(&first, host->h_addr_list[0], sizeof(first));
        address = inet_ntoa(first);
    }).join();
    return address;
}

std::string memoryText()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    GlobalMemoryStatusEx(&status);
    char text[512];
    std::snprintf(text, sizeof(text),
                  "内存使用率: %lu%%\r\n可用物理内存: %llu\r\n总页面文件: %llu\r\n可用页面文件: %llu\r\n"
                  "总虚拟内存: %llu\r\n可用虚拟内存: %llu",
                  status.dwMemoryLoad, status.ullAvailPhys, status.ullTotalPageFile, status.ullAvailPageFile,
                  status.ullTotalVirtual, status.ullAvailVirtual);
    return text;
}

std::wstring readShellFolder(HKEY explorer, const char* name)
{
    HKEY folders = nullptr;
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t), type = 0;
    if (RegOpenKeyExW(explorer, wide("Shell Folders").c_str(), 0, KEY_READ, &folders) != ERROR_SUCCESS) return {};
    RegQueryValueExW(folders, wide(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(folders);
    return value;
}

void saveLink(IPersistFile* file, const std::wstring& folder)
{
    std::wstring path = folder + L"\\Trelvix.lnk";
    file->Save(path.c_str(), FALSE);
}

void saveShortcuts()
{
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IShellLinkW, reinterpret_cast<void**>(&link))))
        return;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    link->SetPath(program.c_str());
    link->SetWorkingDirectory(program.substr(0, program.rfind(L'\\') + 1).c_str());
    link->SetDescription(wide("作者QQ：0000000\r\n电子信箱：author@trelvix.example").c_str());
    HKEY explorer = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, wide("Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer").c_str(), 0,
                    nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &explorer, nullptr);
    saveLink(file, readShellFolder(explorer, "Desktop"));
    saveLink(file, readShellFolder(explorer, "Start Menu"));
    RegCloseKey(explorer);
    file->Release();
    link->Release();
}

// One GET over a fresh connection, read to the end of the body the answer announces.
std::string fetch(const std::string& address)
{
    char host[64] = {};
    int port = 80;
    char path[256] = "/";
    std::sscanf(address.c_str(), "http://%63[^:/]:%d%255s", host, &port, path);
    hostent* resolved = gethostbyname(host);
    if (!resolved) return {};
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<u_short>(port));
    std::memcpy(&peer.sin_addr, resolved->h_addr_list[0], sizeof(peer.sin_addr));
    if (connect(s, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) == SOCKET_ERROR) {
        closesocket(s);
        return {};
    }
    char request[512];
    int length = std::snprintf(request, sizeof(request),
                               "GET %s HTTP/1.1\r\nContent-Type: text/html\r\nHost: %s:%d\r\n"
                               "Accept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n",
                               path, host, port);
    send(s, request, length, 0);
    std::string answer;
    std::size_t wanted = std::string::npos;
    char buffer[4096];
    while (answer.size() < wanted) {
        int got = recv(s, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
        std::size_t end = answer.find("\r\n\r\n");
        std::size_t field = answer.find("Content-Length:");
        if (end != std::string::npos && field != std::string::npos && field < end)
            wanted = end + 4 + std::strtoul(answer.c_str() + field + 15, nullptr, 10);
    }
    closesocket(s);
    std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    WNDCLASSW appClass{};
    appClass.lpfnWndProc = DefWindowProcW;
    appClass.hInstance = instance;
    appClass.hIcon = LoadIconW(instance, L"MAINICON");
    appClass.lpszClassName = L"StraightLineApp";
    RegisterClassW(&appClass);
    HWND taskbarWindow = CreateWindowExW(0, L"StraightLineApp", L"Straightlinestartup",
                                         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                         GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                         nullptr, nullptr, instance, nullptr);

    HDC screen = GetDC(nullptr);
    int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    WNDCLASSW mainClass{};
    mainClass.style = CS_DBLCLKS;
    mainClass.lpfnWndProc = mainWindowProc;
    mainClass.hInstance = instance;
    mainClass.hIcon = appClass.hIcon;
    mainClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    mainClass.lpszClassName = L"StraightLine";
    RegisterClassW(&mainClass);
    DWORD style = WS_CLIPCHILDREN | WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, scaled(249, ppi), scaled(168, ppi)};
    AdjustWindowRectEx(&outer, style, FALSE, WS_EX_CONTROLPARENT);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"StraightLine", wide("Trelvix").c_str(), style, 261, 191,
                                  outer.right - outer.left, outer.bottom - outer.top, taskbarWindow, nullptr, instance,
                                  nullptr);

    windowFont = makeFont("MS Sans Serif", 11, DEFAULT_CHARSET, false, ppi);
    HFONT bannerFont = makeFont("MS Sans Serif", 13, DEFAULT_CHARSET, true, ppi);
    HFONT buttonFont = makeFont("幼圆", 14, GB2312_CHARSET, false, ppi);
    HFONT memoFont = makeFont("MS Sans Serif", 14, ANSI_CHARSET, false, ppi);
    child(window, "BUTTON", "开始句柄追踪", BS_PUSHBUTTON, 0, 153, 101, 93, 22, buttonFont, ppi);
    HWND addressBox = child(window, "EDIT", "", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 48, 101, 102, 21, windowFont, ppi);
    HWND memo = child(window, "EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
                      WS_EX_CLIENTEDGE, 3, 24, 243, 74, memoFont, ppi);
    HWND processorBox = child(window, "EDIT", "", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 68, 2, 178, 21, windowFont, ppi);
    decodeBackground();

    WSADATA winsock;
    WSAStartup(MAKEWORD(2, 2), &winsock);
    SetWindowTextW(addressBox, wide(intranetAddress()).c_str());
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    char processors[64];
    std::snprintf(processors, sizeof(processors), "%lu个 类型:%lu", system.dwNumberOfProcessors,
                  system.dwProcessorType);
    SetWindowTextW(processorBox, wide(processors).c_str());
    SetWindowTextW(memo, wide(memoryText()).c_str());
    SYSTEMTIME date;
    GetLocalTime(&date);
    saveShortcuts();
    if (!fetch(std::string(PrimaryBannerSite) + "/good/adtitle/").empty()) SetTimer(window, 1, 250, nullptr);  // the banner ticker

    SetWindowPos(taskbarWindow, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(bannerFont);
    DeleteObject(buttonFont);
    DeleteObject(memoFont);
    DeleteObject(windowFont);
    WSACleanup();
    CoUninitialize();
    return 0;
}

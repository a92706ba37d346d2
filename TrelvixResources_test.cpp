// What Windows reads from the program file before running it: the version resource,
// and the manifest with its density awareness, as the running program sees it (every
// program built here, this test included, carries the same resources).
#include <gtest/gtest.h>

#include <string>

#include "TrelvixVersion.h"
#include "platform/ui/Application.h"
#include "platform/Win32.h"
#include "platform/Text.h"

namespace {

const WidePath shippedProgram = folderPartOf(programPath()) + L"Trelvix.exe";

struct VersionInfo {
    std::vector<char> block;
    Text language;  // the string table's language and code page, e.g. "080404B0"

    explicit VersionInfo(const WidePath& file)
    {
        DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
        block.resize(size);
        if (!size || !GetFileVersionInfoW(file.c_str(), 0, size, block.data())) block.clear();
        WORD* translation = nullptr;
        UINT length = 0;
        if (!block.empty() && VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                                             reinterpret_cast<void**>(&translation), &length) && length >= 4) {
            char name[16];
            snprintf(name, sizeof(name), "%04X%04X", translation[0], translation[1]);
            language = name;
        }
    }
    // Read as Unicode, as stored, and given in code page 936.
    Text string(const char* name)
    {
        wchar_t* value = nullptr;
        UINT length = 0;
        std::wstring path = toUnicode("\\StringFileInfo\\" + language + "\\" + name);
        if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
            return "(missing)";
        return fromUnicode(value);
    }
};

Text manifestOf(const WidePath& file)
{
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return "(not loaded)";
    Text text = "(no manifest)";
    if (HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {  // RT_MANIFEST
        auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
        text.assign(bytes, SizeofResource(module, resource));
    }
    FreeLibrary(module);
    return text;
}

}  // namespace

TEST(ProgramFile, CarriesTheVersionOfTheProject)
{
    VersionInfo info(shippedProgram);
    ASSERT_FALSE(info.block.empty()) << "no version resource in the shipped program";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD expectedMs = MAKELONG(TRELVIX_VERSION_MINOR, TRELVIX_VERSION_MAJOR);
    const DWORD expectedLs = MAKELONG(0, TRELVIX_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwFileVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwProductVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwProductVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(info.language, "080404B0");
    EXPECT_EQ(info.string("ProductName"), "Trelvix");
    EXPECT_EQ(info.string("FileVersion"), TRELVIX_VERSION_TEXT);
    EXPECT_EQ(info.string("ProductVersion"), TRELVIX_VERSION_TEXT);
    EXPECT_EQ(info.string("OriginalFilename"), "Trelvix.exe");
    EXPECT_EQ(info.string("FileDescription"), "Trelvix 窗口查看工具");  // read back in code page 936
    EXPECT_NE(info.string("LegalCopyright").find("Trelvix developers"), Text::npos);
}

TEST(ProgramFile, ItsManifestMakesItSystemDpiAwareAsInvokerWithClassicControls)
{
    Text manifest = manifestOf(shippedProgram);
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"),
              Text::npos) << manifest;
    EXPECT_NE(manifest.find("level=\"asInvoker\""), Text::npos);
    EXPECT_EQ(manifest.find("Common-Controls"), Text::npos) << "no common controls 6";
    for (const char* windows : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                                "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"{") + windows + "}\"/>"), Text::npos) << windows;

    // As this running program sees it: the loader took both settings from the manifest.
    // (Wine 8.0 reports every process as per-monitor aware, manifest or not, so the
    // awareness itself tells nothing here; a program without a manifest has neither setting.)
    auto setting = [](const wchar_t* nameSpace, const wchar_t* name) {
        wchar_t value[32] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, nullptr, nameSpace, name, value, 32, &written)) return std::wstring(L"(none)");
        return std::wstring(value);
    };
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"), L"system");
}

// The DLL search under Wine, with real planted DLLs: a copy of the probe in a folder of
// its own, beside it a DLL that records being loaded, under the name of a DLL found only
// there and under the name of one the system has (uxtheme.dll, with the load order set to
// prefer a copy beside the program, as Wine's WINEDLLOVERRIDES=uxtheme=n,b does). Wine 8
// honours the process's default DLL directories for loads by name (its own loading of
// its built-in DLLs does not; see the README). That the shipped entry restricts the
// search first is checked by scripts/check-dll-search-first.sh.
#include "DllSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/ui/Application.h"
#include "platform/CodePage936.h"
#include "platform/Win32.h"

namespace {

const wchar_t* const plantedNames[] = {L"trelvix_planted.dll", L"uxtheme.dll"};

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs a program in its own folder until it ends, and gives what it wrote to its
// standard output and error.
std::string runCapturing(const std::wstring& exe, const std::wstring& arguments)
{
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    owners::KernelHandle readEnd, writeEnd;
    CreatePipe(readEnd.out(), writeEnd.out(), &inherit, 0);
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = writeEnd.get();
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    BOOL started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                  folderPartOf(exe).c_str(), &startup, &process);
    writeEnd.reset();  // the child's copy is the only one left: the reader sees the end when the child ends
    std::string output;
    std::thread reader([&] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) output.append(buffer, got);
    });
    if (started) {
        owners::KernelHandle child(process.hProcess), childThread(process.hThread);
        if (WaitForSingleObject(child.get(), 10000) != WAIT_OBJECT_0) TerminateProcess(child.get(), 1);
    }
    reader.join();
    return output;
}

// A folder beside the test program holding the probe and the planted copies.
class PlantedFolder {
public:
    PlantedFolder() : folder_(folderPartOf(programPath()) + L"dll-search\\")
    {
        CreateDirectoryW(folder_.c_str(), nullptr);
        std::wstring built = folderPartOf(programPath());
        CopyFileW((built + L"DllSearchProbe.exe").c_str(), (folder_ + L"DllSearchProbe.exe").c_str(), FALSE);
        for (const wchar_t* name : plantedNames) CopyFileW((built + L"PlantedDll.dll").c_str(), (folder_ + name).c_str(), FALSE);
        forgetLoads();
    }
    void forgetLoads() const
    {
        for (const wchar_t* name : plantedNames) DeleteFileW((folder_ + name + L".loaded").c_str());
    }
    bool loaded(const wchar_t* name) const { return exists(folder_ + name + L".loaded"); }
    const std::wstring& path() const { return folder_; }

    // Runs the probe with the load order preferring copies beside it; its output.
    std::string runProbe(const wchar_t* arguments) const
    {
        wchar_t before[4096] = {};
        DWORD had = GetEnvironmentVariableW(L"WINEDLLOVERRIDES", before, 4096);
        std::wstring overrides = std::wstring(before, had) + (had ? L";" : L"") + L"uxtheme=n,b";
        SetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides.c_str());
        std::string output = runCapturing(folder_ + L"DllSearchProbe.exe", arguments);
        SetEnvironmentVariableW(L"WINEDLLOVERRIDES", had ? std::wstring(before, had).c_str() : nullptr);
        return output;
    }

private:
    std::wstring folder_;
};

}  // namespace

TEST(DllSearch, ADllPlantedBesideTheProgramIsNotLoadedOnceTheSearchIsRestricted)
{
    PlantedFolder folder;
    // Unrestricted, as the program was: both planted copies are loaded, and run.
    std::string unrestricted = folder.runProbe(L"--unrestricted");
    EXPECT_TRUE(folder.loaded(L"trelvix_planted.dll")) << unrestricted;
    EXPECT_NE(unrestricted.find("uxtheme.dll: " + fromUnicode(folder.path()) + "uxtheme.dll"), std::string::npos)
        << unrestricted;

    folder.forgetLoads();
    std::string restricted = folder.runProbe(L"");
    EXPECT_FALSE(folder.loaded(L"trelvix_planted.dll")) << restricted;
    EXPECT_FALSE(folder.loaded(L"uxtheme.dll")) << restricted;
    EXPECT_NE(restricted.find("trelvix_planted.dll: not found (126)"), std::string::npos) << restricted;
    EXPECT_NE(restricted.find("uxtheme.dll: C:\\windows\\system32\\uxtheme.dll"), std::string::npos) << restricted;
}

// Where the system lacks SetDefaultDllDirectories (Windows 7 without its update), the
// search is restricted the old way, which still looks beside the program first: the
// system's DLLs the program loads itself are then loaded by full path, and the copy
// planted beside the program is never loaded.
TEST(DllSearch, WithoutDefaultDirectoriesTheProgramsOwnLoadsStillComeFromTheSystemFolder)
{
    PlantedFolder folder;
    std::string output = folder.runProbe(L"--without-default-directories");
    EXPECT_FALSE(folder.loaded(L"uxtheme.dll")) << output;
    EXPECT_NE(output.find("uxtheme.dll: C:\\windows\\system32\\uxtheme.dll"), std::string::npos) << output;
}

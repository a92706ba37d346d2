// The shortcuts written for real: the real registry of the test prefix, real link
// files read back through the shell's link object.
#include "shortcuts/CreateShortcuts.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/ShellLink.h"
#include "platform/Win32.h"
#include "platform/testing/WineTest.h"
#include "shortcuts/LinkContents.h"

namespace {

const char* const shellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

struct SavedValue {
    bool present = false;
    DWORD type = 0;
    std::string data;
};

// Each test gets folders of its own and its own "Desktop" and "Start Menu" values; the
// values the prefix had are put back afterwards.
class Shortcuts : public ::testing::Test {
protected:
    Shortcuts()
    {
        warmUpShell();
        for (const char* name : {"Desktop", "Start Menu"}) saved_[name] = save(name);
        base_ = folderPartOf(programPath()) + "shortcut-test";
        removeTree(base_);
        CreateDirectoryA(base_.c_str(), nullptr);
        desktop_ = makeFolder("desktop");
        startMenu_ = makeFolder("start menu");
        setString("Desktop", desktop_);
        setString("Start Menu", startMenu_);
    }
    ~Shortcuts() override
    {
        for (auto& [name, value] : saved_) {
            if (value.present)
                RegSetValueExA(key_.handle(), name.c_str(), 0, value.type,
                               reinterpret_cast<const BYTE*>(value.data.data()),
                               static_cast<DWORD>(value.data.size()));
            else
                RegDeleteValueA(key_.handle(), name.c_str());
        }
        removeTree(base_);
    }

    Text makeFolder(const Text& name)
    {
        Text folder = base_ + "\\" + name;
        CreateDirectoryA(folder.c_str(), nullptr);
        return folder;
    }
    void setString(const char* name, const Text& value, DWORD type = REG_SZ)
    {
        RegSetValueExA(key_.handle(), name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    }
    void setNumber(const char* name, DWORD value)
    {
        RegSetValueExA(key_.handle(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    Text errorOfCreate()
    {
        try {
            CreateShortcuts();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
    void expectLinkToThisProgram(const Text& fileName)
    {
        wine_test::ShortcutRead link = wine_test::readShortcut(fileName);
        ASSERT_TRUE(link.exists) << fileName;
        EXPECT_EQ(link.path, programPath());
        EXPECT_EQ(link.workingDirectory, folderPartOf(programPath()));
        EXPECT_EQ(link.description, "作者QQ：" + Text(AuthorNumber) + "\r\n电子信箱：" + AuthorAddress);
    }

    Text base_, desktop_, startMenu_;

private:
    // The shell writes the real folders into "Shell Folders" the first time a process
    // uses a link; let that happen before the test sets values of its own.
    static void warmUpShell()
    {
        static const bool warm = [] {
            Text scratch = folderPartOf(programPath()) + "warm-up.lnk";
            ShellLink link;
            link.setPath(programPath());
            link.save(scratch);
            DeleteFileA(scratch.c_str());
            return true;
        }();
        (void)warm;
    }

    SavedValue save(const char* name)
    {
        SavedValue value;
        char data[2048];
        DWORD size = sizeof(data);
        LONG read = RegQueryValueExA(key_.handle(), name, nullptr, &value.type, reinterpret_cast<BYTE*>(data), &size);
        if (read == ERROR_SUCCESS) {
            value.present = true;
            value.data.assign(data, size);
        }
        return value;
    }
    static void removeTree(const Text& folder)
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                Text name = found.cFileName;
                if (name == "." || name == "..") continue;
                Text path = folder + "\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(path);
                else DeleteFileA(path.c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }

    RegistryKey key_ = RegistryKey::openOrCreateUserKey(shellFolders);
    std::map<std::string, SavedValue> saved_;
};

}  // namespace

TEST_F(Shortcuts, BothLinksPointAtTheRunningProgramWithItsFolderAndTheAuthorsDetails)
{
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(desktop_ + "\\Trelvix.lnk");
    expectLinkToThisProgram(startMenu_ + "\\Trelvix.lnk");
}

TEST_F(Shortcuts, ASecondStartReplacesTheLinks)
{
    for (const Text& folder : {desktop_, startMenu_}) {
        HANDLE stale = CreateFileA((folder + "\\Trelvix.lnk").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                   nullptr);
        DWORD written;
        WriteFile(stale, "not a link", 10, &written, nullptr);
        CloseHandle(stale);
    }
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(desktop_ + "\\Trelvix.lnk");
    expectLinkToThisProgram(startMenu_ + "\\Trelvix.lnk");
}

TEST_F(Shortcuts, AMissingValueWritesTheLinkAtTheRootOfTheCurrentDrive)
{
    RegDeleteValueA(RegistryKey::openOrCreateUserKey(shellFolders).handle(), "Desktop");
    const Text atRoot = "\\Trelvix.lnk";
    DeleteFileA(atRoot.c_str());
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(atRoot);
    expectLinkToThisProgram(startMenu_ + "\\Trelvix.lnk");
    DeleteFileA(atRoot.c_str());
}

TEST_F(Shortcuts, AFolderWithAChineseNameGetsTheLinkUnderThatName)
{
    Text desktop = makeFolder("桌面");
    setString("Desktop", desktop);
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(desktop + "\\Trelvix.lnk");
}

TEST_F(Shortcuts, AnExpandableValueIsUsedUnexpanded)
{
    Text literal = makeFolder("%USERNAME%");  // a folder whose name is the unexpanded text
    setString("Desktop", literal, REG_EXPAND_SZ);
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(literal + "\\Trelvix.lnk");
}

TEST_F(Shortcuts, ANumberValueIsADataTypeErrorThatEndsTheSequence)
{
    setNumber("Desktop", 7);
    EXPECT_EQ(errorOfCreate(), "Invalid data type for 'Desktop'");
    EXPECT_FALSE(wine_test::readShortcut(startMenu_ + "\\Trelvix.lnk").exists);

    setString("Desktop", desktop_);
    setNumber("Start Menu", 7);
    EXPECT_EQ(errorOfCreate(), "Invalid data type for 'Start Menu'");
    expectLinkToThisProgram(desktop_ + "\\Trelvix.lnk");  // written before the error
}

TEST_F(Shortcuts, AFolderThatDoesNotExistIsSilentAndTheSequenceGoesOn)
{
    setString("Desktop", base_ + "\\no such folder");
    EXPECT_EQ(errorOfCreate(), "");
    EXPECT_FALSE(wine_test::readShortcut(base_ + "\\no such folder\\Trelvix.lnk").exists);
    expectLinkToThisProgram(startMenu_ + "\\Trelvix.lnk");
}

// The shortcuts written for real: the real registry of the test prefix, real link
// files read back through the shell's link object.
#include "shortcuts/CreateShortcuts.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/ui/Application.h"
#include "platform/system/Registry.h"
#include "platform/system/ShellLink.h"
#include "platform/Win32.h"
#include "platform/testing/WineTest.h"
#include "shortcuts/LinkContents.h"

namespace {

// The values are read and written under this subkey. The fixture keeps it open for the whole test.
const char* const shellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// This is a value as it was before the test. The destructor uses it either to write back the same
// type and bytes, or to delete a value that was absent.
struct SavedValue {
    bool present = false;
    DWORD type = 0;
    std::string data;  // the value's bytes, as stored
};

// Each test gets folders of its own and its own "Desktop" and "Start Menu" values; the
// values the prefix had are put back afterwards.
class Shortcuts : public ::testing::Test {
protected:
    // The order matters. The shell is warmed up before anything is saved or set, so its own first
    // write to these values can't overwrite the test's. The originals are saved before any change.
    // The base folder is emptied and then made afresh.
    Shortcuts()
    {
        warmUpShell();
        for (const char* name : {"Desktop", "Start Menu"}) saved_[name] = save(name);
        base_ = folderPartOf(programPath()) + L"shortcut-test";
        // Any tree already at this path is removed, so the test starts with empty folders.
        removeTree(base_);
        CreateDirectoryW(base_.c_str(), nullptr);
        desktop_ = makeFolder(L"desktop");
        startMenu_ = makeFolder(L"start menu");
        setString("Desktop", desktop_);
        setString("Start Menu", startMenu_);
    }
    // Both values are restored even if the test failed. A value that was absent is deleted rather
    // than left holding the test's folder.
    ~Shortcuts() override
    {
        for (auto& [name, value] : saved_) {
            if (value.present)
                RegSetValueExW(key_.handle(), toUnicode(name).c_str(), 0, value.type,
                               reinterpret_cast<const BYTE*>(value.data.data()),
                               static_cast<DWORD>(value.data.size()));
            else
                RegDeleteValueW(key_.handle(), toUnicode(name).c_str());
        }
        removeTree(base_);
    }

    WidePath makeFolder(const WidePath& name)
    {
        WidePath folder = base_ + L"\\" + name;
        CreateDirectoryW(folder.c_str(), nullptr);
        return folder;
    }
    // The byte count includes the terminating null. For example, L"C:\\a" is 4 characters, so it
    // is written as (4 + 1) * 2 = 10 bytes.
    void setString(const char* name, const WidePath& value, DWORD type = REG_SZ)
    {
        RegSetValueExW(key_.handle(), toUnicode(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    void setNumber(const char* name, DWORD value)
    {
        RegSetValueExW(key_.handle(), toUnicode(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
    }
    // Returns an empty Text when CreateShortcuts throws no Error, so comparing the result with ""
    // checks that it succeeded.
    Text errorOfCreate()
    {
        try {
            CreateShortcuts();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
    // ASSERT_TRUE returns only from this helper. The calling test goes on to its next check.
    void expectLinkToThisProgram(const WidePath& fileName)
    {
        wine_test::ShortcutRead link = wine_test::readShortcut(fileName);
        ASSERT_TRUE(link.exists) << testing::PrintToString(fileName);
        EXPECT_EQ(link.path, programPath());
        EXPECT_EQ(link.workingDirectory, folderPartOf(programPath()));
        // The expected text is built here by hand rather than with linkDescription, so a change in
        // that function shows up.
        EXPECT_EQ(link.description, "作者QQ：" + Text(AuthorNumber) + "\r\n电子信箱：" + AuthorAddress);
    }

    WidePath base_, desktop_, startMenu_;

private:
    // The shell writes the real folders into "Shell Folders" the first time a process
    // uses a link; let that happen before the test sets values of its own.
    static void warmUpShell()
    {
        // A function-local static lambda runs once per process, so only the first test pays for
        // the warm-up.
        static const bool warm = [] {
            WidePath scratch = folderPartOf(programPath()) + L"warm-up.lnk";
            ShellLink link;
            link.setPath(programPath());
            link.save(scratch);
            DeleteFileW(scratch.c_str());
            return true;
        }();
        (void)warm;
    }

    SavedValue save(const char* name)
    {
        SavedValue value;
        char data[4096];
        // On input, size holds the buffer's capacity. On success, it holds the number of bytes
        // read, which is what gets kept.
        DWORD size = sizeof(data);
        LONG read = RegQueryValueExW(key_.handle(), toUnicode(name).c_str(), nullptr, &value.type,
                                     reinterpret_cast<BYTE*>(data), &size);
        if (read == ERROR_SUCCESS) {
            value.present = true;
            // For string values the stored bytes include the terminator, so the destructor writes
            // back exactly what was there.
            value.data.assign(data, size);
        }
        return value;
    }
    // Removes depth first. Files are deleted and subfolders recursed into, then the folder itself
    // is removed once it is empty.
    static void removeTree(const WidePath& folder)
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                WidePath name = found.cFileName;
                // These two entries name the folder itself and its parent, and recursing into them
                // would climb out of the tree.
                if (name == L"." || name == L"..") continue;
                WidePath path = folder + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(path);
                else DeleteFileW(path.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(folder.c_str());
    }

    // Members are initialised before the constructor body runs, so key_ is already open when save
    // and setString use it.
    RegistryKey key_ = RegistryKey::openOrCreateUserKey(shellFolders);
    std::map<std::string, SavedValue> saved_;
};

}  // namespace

TEST_F(Shortcuts, BothLinksPointAtTheRunningProgramWithItsFolderAndTheAuthorsDetails)
{
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(desktop_ + L"\\Trelvix.lnk");
    expectLinkToThisProgram(startMenu_ + L"\\Trelvix.lnk");
}

// Files of plain bytes stand where the links go, and CreateShortcuts must write over them.
TEST_F(Shortcuts, ASecondStartReplacesTheLinks)
{
    for (const WidePath& folder : {desktop_, startMenu_}) {
        // The handle is closed at the end of each pass, before CreateShortcuts runs. Its share
        // mode of 0 would otherwise block the save.
        owners::FileHandle stale(CreateFileW((folder + L"\\Trelvix.lnk").c_str(), GENERIC_WRITE, 0, nullptr,
                                         CREATE_ALWAYS, 0, nullptr));
        DWORD written;
        WriteFile(stale.get(), "not a link", 10, &written, nullptr);
    }
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(desktop_ + L"\\Trelvix.lnk");
    expectLinkToThisProgram(startMenu_ + L"\\Trelvix.lnk");
}

// With Desktop deleted, the folder read back is empty. linkFileName then gives "\\Trelvix.lnk", a
// path at the root of the current drive.
TEST_F(Shortcuts, AMissingValueWritesTheLinkAtTheRootOfTheCurrentDrive)
{
    RegDeleteValueW(RegistryKey::openOrCreateUserKey(shellFolders).handle(), L"Desktop");
    const WidePath atRoot = L"\\Trelvix.lnk";
    // Any earlier file at the root is deleted first, so the check sees the one this run writes. It
    // is deleted again at the end.
    DeleteFileW(atRoot.c_str());
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(atRoot);
    expectLinkToThisProgram(startMenu_ + L"\\Trelvix.lnk");
    DeleteFileW(atRoot.c_str());
}

// Folder names in Chinese, and in letters that code page 936 lacks ("ñ") beside Chinese
// that 1252 lacks ("张"): the links land under those very names on every code page.
TEST_F(Shortcuts, FoldersNamedInAnyScriptGetTheLinksUnderThoseNames)
{
    // Each pass points both values at new folders, and the links are checked there.
    for (const wchar_t* name : {L"桌面", L"Muñoz 张"}) {
        WidePath desktop = makeFolder(name);
        WidePath startMenu = makeFolder(WidePath(name) + L" 开始菜单");
        setString("Desktop", desktop);
        setString("Start Menu", startMenu);
        EXPECT_EQ(errorOfCreate(), "");
        expectLinkToThisProgram(desktop + L"\\Trelvix.lnk");
        expectLinkToThisProgram(startMenu + L"\\Trelvix.lnk");
    }
}

TEST_F(Shortcuts, AnExpandableValueIsUsedUnexpanded)
{
    // The folder's name is the unexpanded text itself, so the link is found only if no expansion
    // took place.
    WidePath literal = makeFolder(L"%USERNAME%");  // a folder whose name is the unexpanded text
    setString("Desktop", literal, REG_EXPAND_SZ);
    EXPECT_EQ(errorOfCreate(), "");
    expectLinkToThisProgram(literal + L"\\Trelvix.lnk");
}

// A REG_DWORD value throws an Error. In the first half the desktop read fails before either save,
// so no Start Menu link exists.
TEST_F(Shortcuts, ANumberValueIsADataTypeErrorThatEndsTheSequence)
{
    setNumber("Desktop", 7);
    EXPECT_EQ(errorOfCreate(), "Invalid data type for 'Desktop'");
    EXPECT_FALSE(wine_test::readShortcut(startMenu_ + L"\\Trelvix.lnk").exists);

    // Desktop is set back to a string and Start Menu gets the number, so the desktop link is saved
    // before the error.
    setString("Desktop", desktop_);
    setNumber("Start Menu", 7);
    EXPECT_EQ(errorOfCreate(), "Invalid data type for 'Start Menu'");
    expectLinkToThisProgram(desktop_ + L"\\Trelvix.lnk");  // written before the error
}

// Saving into a folder that doesn't exist raises nothing. CreateShortcuts carries on and writes
// the Start Menu link.
TEST_F(Shortcuts, AFolderThatDoesNotExistIsSilentAndTheSequenceGoesOn)
{
    setString("Desktop", base_ + L"\\no such folder");
    EXPECT_EQ(errorOfCreate(), "");
    EXPECT_FALSE(wine_test::readShortcut(base_ + L"\\no such folder\\Trelvix.lnk").exists);
    expectLinkToThisProgram(startMenu_ + L"\\Trelvix.lnk");
}

// The owner of one handle, with a kind of its own that records what it gives back; the
// system's kinds giving theirs back; and the owners of what GDI lends out, on their
// failure paths: a bitmap the system cannot make, and one a memory context cannot select.
#include "platform/Owners.h"

#include <gtest/gtest.h>

#include <winsock2.h>

#include <functional>
#include <vector>

#include "platform/Win32.h"
#include "platform/system/HostLookup.h"

namespace {

// Far more pixels than any system gives one bitmap.
const Size impossible{1 << 20, 1 << 20};

// A kind whose handles are numbers, none being -1: what it gives back is recorded, and
// whether the owner watched still held something at that moment.
std::vector<int> givenBack;
std::vector<bool> watchedHeldSomething;
const void* watched = nullptr;

void giveBack(int handle);
using Numbered = owners::HandleOwner<int, giveBack, -1>;

void giveBack(int handle)
{
    givenBack.push_back(handle);
    if (watched) watchedHeldSomething.push_back(bool(*static_cast<const Numbered*>(watched)));
}

class HandleOwner : public ::testing::Test {
protected:
    void SetUp() override
    {
        givenBack.clear();
        watchedHeldSomething.clear();
        watched = nullptr;
    }
};

// A context of the test's own, outside the counted owners.
void deleteOwnContext(HDC dc) { DeleteDC(dc); }

}  // namespace

TEST_F(HandleOwner, MovingHandsTheHandleOnAndEachHandleIsGivenBackOnce)
{
    {
        Numbered first(5);
        Numbered second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(first.get(), -1);
        EXPECT_EQ(second.get(), 5);

        Numbered third(7);
        third = std::move(second);  // its own goes now, the moved one stays
        EXPECT_EQ(givenBack, std::vector<int>{7});
        EXPECT_EQ(third.get(), 5);
        Numbered& same = third;
        third = std::move(same);
        EXPECT_EQ(third.get(), 5) << "a move onto itself keeps the handle";

        Numbered written(9);
        *written.out() = 11;  // as a creating call writes it: the one before goes first
        EXPECT_EQ(givenBack, (std::vector<int>{7, 9}));

        third.reset();
        third.reset();
        EXPECT_FALSE(third);
        EXPECT_EQ(givenBack, (std::vector<int>{7, 9, 5}));
    }
    EXPECT_EQ(givenBack, (std::vector<int>{7, 9, 5, 11}));
}

TEST_F(HandleOwner, NoneIsNeverGivenBackAndZeroIsAHandleWhereNoneIsMinusOne)
{
    {
        Numbered empty;
        Numbered none(-1);
        Numbered movedFrom(3);
        Numbered taker(std::move(movedFrom));
        taker.reset();
        Numbered assignedEmpty(4);
        assignedEmpty = std::move(empty);
        Numbered zero(0);
    }
    EXPECT_EQ(givenBack, (std::vector<int>{3, 4, 0}));
}

// A form's window procedure asks its owner for the handle while the window goes: by then
// the owner must read empty, whether it goes by reset or with its object.
TEST_F(HandleOwner, TheOwnerHoldsNothingWhileItsHandleIsGivenBack)
{
    Numbered reset(1);
    watched = &reset;
    reset.reset();
    {
        Numbered ending(2);
        watched = &ending;
    }
    watched = nullptr;
    EXPECT_EQ(givenBack, (std::vector<int>{1, 2}));
    EXPECT_EQ(watchedHeldSomething, (std::vector<bool>{false, false}));
}

// Each kind closes its handle for good, and takes what the system gives for a failure as
// none.
TEST(HandleOwnerKinds, TheSystemsHandlesAreClosedWhenTheirOwnersGo)
{
    DWORD flags = 0;
    owners::KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), event.get(), GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    {
        owners::KernelHandle owner(copy);
        EXPECT_TRUE(GetHandleInformation(copy, &flags));
    }
    EXPECT_FALSE(GetHandleInformation(copy, &flags)) << "the copy is closed";
    EXPECT_TRUE(GetHandleInformation(event.get(), &flags)) << "the event itself is not";

    ensureWinsock();
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(socket, INVALID_SOCKET);
    int type = 0, length = sizeof(type);
    {
        owners::OwnedSocket owner(socket);
        EXPECT_EQ(getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length), 0);
    }
    EXPECT_EQ(getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);

    HWND window = nullptr;
    {
        owners::OwnedWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                              nullptr));
        window = owner.get();
        EXPECT_TRUE(IsWindow(window));
    }
    EXPECT_FALSE(IsWindow(window));

    EXPECT_FALSE(owners::FileHandle(CreateFileW(L"Z:\\no such folder\\no such file", GENERIC_READ, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr)));
    EXPECT_FALSE(owners::KernelHandle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0)));
}

TEST(GdiOwners, ABitmapTheSystemCannotMakeRaisesAndNothingIsHeld)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a screen-compatible bitmap", [] { owners::screenCompatibleBitmap(impossible); }},
        {"a memory context with its bitmap", [] { owners::MemoryDC memory(nullptr, impossible); }},
        {"a memory context like the screen's", [] {
             owners::WindowDC screen(nullptr);
             owners::MemoryDC memory(screen.get(), impossible);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int held = owners::liveOwnedHandles();
        try {
            c.make();
            ADD_FAILURE() << "made without an error";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "Out of system resources");
        }
        EXPECT_EQ(owners::liveOwnedHandles(), held);
    }
    owners::MemoryDC small(nullptr, {8, 8});  // the program goes on drawing
    EXPECT_TRUE(small.hasBitmap());
}

// A bitmap selected in another context cannot be selected here too: the refusal raises
// and the context keeps drawing on its own bitmap, which stays alive and selected.
TEST(GdiOwners, ABitmapTheContextCannotSelectRaisesAndItsOwnStays)
{
    owners::MemoryDC memory(nullptr, {8, 8});
    HGDIOBJ own = GetCurrentObject(memory.get(), OBJ_BITMAP);
    owners::HandleOwner<HDC, deleteOwnContext> elsewhere(CreateCompatibleDC(nullptr));
    HBITMAP taken = CreateCompatibleBitmap(owners::WindowDC(nullptr).get(), 8, 8);
    HGDIOBJ elsewhereInitial = SelectObject(elsewhere.get(), taken);
    ASSERT_TRUE(elsewhereInitial);
    int held = owners::liveOwnedHandles();

    EXPECT_THROW(memory.selectBitmap(owners::Bitmap(taken)), Error);
    EXPECT_EQ(owners::liveOwnedHandles(), held);
    EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), own);
    SetPixel(memory.get(), 3, 3, RGB(10, 200, 30));
    EXPECT_EQ(fromColorRef(GetPixel(memory.get(), 3, 3)), (Colour{10, 200, 30}));

    SelectObject(elsewhere.get(), elsewhereInitial);  // the refused bitmap, deleted by its owner, goes now
}

// The decoder on pictures libjpeg cannot read: each raises the decoder's error, leaves
// nothing allocated behind, and the next good picture decodes as before.
#include "Jpeg.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Win32.h"

namespace {

// The background picture the program carries, 149 x 149: its header (markers, tables and
// the frame and the scan header) takes its first 346 bytes, the frame starting at byte 158.
std::vector<unsigned char> background()
{
    HRSRC resource = FindResourceA(nullptr, "BACKGROUND", MAKEINTRESOURCEA(10));  // RT_RCDATA
    auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, resource)));
    return {bytes, bytes + SizeofResource(nullptr, resource)};
}

// Bytes the process's heaps hand out at this moment, libjpeg's allocations among them.
long long heapBytesInUse()
{
    HANDLE heaps[256];
    DWORD count = GetProcessHeaps(256, heaps);
    long long inUse = 0;
    for (DWORD i = 0; i < count && i < 256; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return inUse;
}

struct BadPicture {
    const char* what;
    std::vector<unsigned char> bytes;
};

std::vector<BadPicture> badPictures()
{
    std::vector<unsigned char> good = background();
    std::vector<BadPicture> bad;
    auto changed = [&](const char* what, const std::function<void(std::vector<unsigned char>&)>& change) {
        std::vector<unsigned char> bytes = good;
        change(bytes);
        bad.push_back({what, bytes});
    };
    changed("no start-of-image marker", [](auto& b) { b[0] = 0x00; });
    changed("cut inside the frame header", [](auto& b) { b.resize(170); });
    changed("cut inside a quantisation table", [](auto& b) { b.resize(100); });
    changed("a marker length of 1", [](auto& b) { b[22] = 0x00, b[23] = 0x01; });
    changed("a frame of height 0", [](auto& b) { b[163] = 0x00, b[164] = 0x00; });
    changed("nothing at all", [](auto& b) { b.resize(0); });
    return bad;
}

}  // namespace

TEST(Jpeg, BadPicturesRaiseTheDecoderErrorLeakNothingAndTheProgramGoesOn)
{
    std::vector<unsigned char> good = background();
    ASSERT_GT(good.size(), 346u);
    std::vector<BadPicture> bad = badPictures();
    unsigned char none = 0;
    auto decode = [&](const std::vector<unsigned char>& bytes) {
        return decodeJpeg(bytes.empty() ? &none : bytes.data(), bytes.size());
    };
    for (const BadPicture& picture : bad) {
        SCOPED_TRACE(picture.what);
        try {
            decode(picture.bytes);
            ADD_FAILURE() << "decoded without an error";
        } catch (const Error& error) {
            EXPECT_EQ(error.message().rfind("JPEG error: ", 0), 0u) << error.message();
            EXPECT_GT(error.message().size(), 12u) << "libjpeg's own words follow";
        }
    }

    // Each failed decode leaves at least libjpeg's memory manager and its first pool
    // (well over a kilobyte) when the decoder is not destroyed: hundreds of them would
    // show as many times the allowance below.
    const int rounds = 300;
    long long before = heapBytesInUse();
    for (int i = 0; i < rounds; ++i)
        for (const BadPicture& picture : bad) EXPECT_THROW(decode(picture.bytes), Error);
    long long grown = heapBytesInUse() - before;
    EXPECT_LT(grown, 64 * 1024) << "after " << rounds * bad.size() << " failed decodes";

    DecodedPicture picture = decode(good);
    EXPECT_EQ(picture.width, 149);
    EXPECT_EQ(picture.height, 149);
    EXPECT_EQ(picture.dibRows.size(), static_cast<std::size_t>((149 * 3 + 3) / 4 * 4 * 149));
}

// Work that answers in time, late or never before the deadline; late work finishing on its
// own after the wait ended (under the sanitizers, a thread that wrote into the waiter's
// freed state would fail here).
#include "RunBefore.h"
#include "ThreadStartSeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(RunBefore, GivesTheResultOfWorkInTimeAndNothingOfWorkTooSlowWithoutWaitingForIt)
{
    struct Case {
        const char* what;
        int workMs;
        int deadlineMs;
        bool answered;
        double atLeastSeconds, atMostSeconds;
    };
    const Case cases[] = {
        {"quick work, far deadline: no wait for the deadline", 50, 5000, true, 0.04, 2.0},
        {"slow work: the wait ends at the deadline", 1500, 200, false, 0.19, 1.0},
        {"deadline already past", 1500, -10, false, 0.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::string name(1000, 'n');
        auto start = Clock::now();
        auto result = runBefore(start + milliseconds(c.deadlineMs), [finished, name, ms = c.workMs] {
            std::this_thread::sleep_for(milliseconds(ms));
            *finished = true;
            return name + " answered";
        });
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_EQ(result.has_value(), c.answered);
        if (result) {
            EXPECT_EQ(*result, std::string(1000, 'n') + " answered");
        }
        EXPECT_GE(seconds, c.atLeastSeconds);
        EXPECT_LE(seconds, c.atMostSeconds);
        // The late work goes on after the wait and ends on its own.
        for (int waited = 0; waited < 5000 && !*finished; waited += 10) std::this_thread::sleep_for(milliseconds(10));
        EXPECT_TRUE(*finished);
    }
}

TEST(RunBefore, ManyLateLookupsOutliveTheirWaitsSafely)
{
    auto finished = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 20; ++i) {
        auto result = runBefore(Clock::now() + milliseconds(5), [finished, i] {
            std::this_thread::sleep_for(milliseconds(100 + i));
            ++*finished;
            return std::string(4096, static_cast<char>('a' + i % 26));
        });
        EXPECT_FALSE(result.has_value());
    }
    for (int waited = 0; waited < 5000 && *finished < 20; waited += 10) std::this_thread::sleep_for(milliseconds(10));
    EXPECT_EQ(*finished, 20);
}

// The work's own error reaches the waiter as the program's error (it ended the process
// before), as soon as it is raised, not at the deadline (the name lookup's is 5 s); a
// thread that cannot be started is the program's error with a message.
TEST(RunBefore, ErrorsOfTheWorkAndOfTheThreadAreThePrograms)
{
    auto far = [] { return Clock::now() + milliseconds(5000); };
    auto secondsSince = [](Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); };
    auto start = Clock::now();
    try {
        runBefore(far(), []() -> int { throw Error("Socket Error # 10093"); });
        ADD_FAILURE() << "nothing raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Socket Error # 10093");
    }
    EXPECT_LE(secondsSince(start), 2.5) << "the waiter learnt of the error only at the deadline";
    start = Clock::now();
    try {
        runBefore(far(), []() -> std::string { return std::string(static_cast<std::size_t>(-1) / 2, 'x'); });
        ADD_FAILURE() << "nothing raised";
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().empty()) << "a library's error, as the program's";
    }
    EXPECT_LE(secondsSince(start), 2.5) << "the waiter learnt of the error only at the deadline";
    seams::RefuseThreadStarts refusing;
    try {
        runBefore(far(), [] { return 1; });
        ADD_FAILURE() << "nothing raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.message().rfind("Thread creation error: ", 0), 0u) << e.message();
    }
}

// The UI Automation client against a real provider in another process
// (tools/AutomationTarget.cpp): every property read back against the provider's own
// values, so that a method called through a wrong place of an interface's table fails;
// the walk down to the last child under the point; no element; and providers that do not
// answer, with the watch that tells a stuck call from a walk that ran out of time.
// Wine 10 has the COM client; Wine 8 only the flat functions, which read the window's
// own element and no rectangle.
#include "UiAutomation.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "inspector/AutomationLines.h"
#include "platform/Win32.h"
#include "platform/system/AccessibleElement.h"
#include "platform/testing/AutomationTargetProcess.h"
#include "platform/testing/WineTest.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using AutomationTarget = wine_test::AutomationTargetProcess;

// The window's client area starts at (100,100): the provider's places are its client
// coordinates.
Point onScreen(int x, int y) { return {100 + x, 100 + y}; }

std::wstring describe(const AutomationAnswer& a)
{
    std::wstring text = L"outcome " + std::to_wstring(int(a.outcome)) + L", calls " + std::to_wstring(a.calls) +
                        L", depth " + std::to_wstring(a.depth);
    if (a.element) {
        const AutomationElement& e = *a.element;
        text += L": [" + e.localizedControlType + L"] " + std::to_wstring(e.controlType) + L" \"" + e.name + L"\" id \"" +
                e.automationId + L"\" framework \"" + e.frameworkId + L"\" class \"" + e.className + L"\"";
        if (e.place)
            text += L" at " + std::to_wstring(e.place->left) + L"," + std::to_wstring(e.place->top) + L" " +
                    std::to_wstring(e.place->width) + L"x" + std::to_wstring(e.place->height);
    }
    return text;
}

std::string narrow(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text) bytes += c < 128 ? char(c) : '?';
    return bytes;
}

AutomationAnswer ask(HWND window, Point p, Clock::duration within = 2s)
{
    return automationElementAt(handleOf(window), p, Clock::now() + within);
}

struct Expected {
    const char* where;
    Point point;
    int depth;
    const wchar_t* automationId;
    int controlType;
    const wchar_t* name;
    const wchar_t* className;
    Rect place;  // screen coordinates
};

TEST(UiAutomation, ReadsEveryPropertyOfTheLastChildUnderThePoint)
{
    AutomationTarget target;
    ASSERT_TRUE(target.window);
    if (automationClient() == AutomationClient::flatFunctions) {
        // Wine 8: the flat functions read the provider's own element of the window, across
        // the processes, but no rectangle, so no child under the point can be found.
        AutomationAnswer a = ask(target.window, onScreen(50, 20));
        ASSERT_EQ(a.outcome, AutomationOutcome::element) << narrow(describe(a));
        EXPECT_EQ(a.depth, 0);
        EXPECT_EQ(a.element->automationId, L"rootPane") << narrow(describe(a));
        EXPECT_EQ(a.element->controlType, 50033);
        EXPECT_EQ(a.element->name, L"自动化根");
        EXPECT_EQ(a.element->frameworkId, L"TrelvixTest");
        EXPECT_EQ(a.element->className, L"AutomationRoot");
        EXPECT_FALSE(a.element->place);
        return;
    }
    ASSERT_EQ(automationClient(), AutomationClient::comObject);
    const Expected cases[] = {
        {"a button", onScreen(50, 20), 1, L"okButton", 50000, L"确定", L"TrelvixButton", {110, 110, 100, 30}},
        {"an edit", onScreen(11, 79), 1, L"nameBox", 50004, L"名字", L"", {110, 150, 200, 30}},
        {"a child of the group", onScreen(30, 120), 2, L"firstOption", 50002, L"第一选项", L"", {120, 210, 130, 30}},
        {"where two children overlap: the last", onScreen(250, 170), 2, L"upperLabel", 50020, L"上层",
         L"TrelvixLabel", {300, 250, 100, 90}},
        {"the first of the two beside the second", onScreen(170, 120), 2, L"lowerPanel", 50033, L"下层", L"",
         {260, 210, 140, 90}},
        {"in the group beside its children", onScreen(100, 200), 1, L"optionsGroup", 50026, L"选项组", L"",
         {110, 200, 300, 150}},
        {"beside every child: the root", onScreen(350, 20), 0, L"rootPane", 50033, L"自动化根", L"AutomationRoot",
         {100, 100, 400, 300}},
    };
    for (const Expected& c : cases) {
        AutomationAnswer a = ask(target.window, c.point);
        ASSERT_EQ(a.outcome, AutomationOutcome::element) << c.where << ": " << narrow(describe(a));
        const AutomationElement& e = *a.element;
        EXPECT_EQ(a.depth, c.depth) << c.where;
        EXPECT_EQ(e.automationId, c.automationId) << c.where << ": " << narrow(describe(a));
        // The number is read only where no word for the type came back (Wine 10 gives none
        // of its own; the label gives its own).
        EXPECT_EQ(e.controlType, e.localizedControlType.empty() ? c.controlType : 0) << c.where;
        EXPECT_EQ(e.name, c.name) << c.where;
        EXPECT_EQ(e.frameworkId, L"TrelvixTest") << c.where;
        EXPECT_EQ(e.className, c.className) << c.where;
        ASSERT_TRUE(e.place) << c.where;
        EXPECT_EQ(*e.place, c.place) << c.where;
        if (std::wstring(c.automationId) == L"upperLabel") {
            EXPECT_EQ(e.localizedControlType, L"自绘标签");
        }
    }
}

}  // namespace

namespace {

// What the watch of one question saw, shared with the question's thread, which may go on
// after the test has stopped waiting for it.
struct Watched {
    std::mutex lock;
    std::condition_variable changed;
    bool outstanding = false;
    int callsStarted = 0;
    bool finished = false;
    AutomationAnswer answer;
};

// automationElementAt on a thread of its own, as the details key's worker asks it, with
// a watch that notes each call under the lock: whether a call into the program is
// outstanding, which the worker learns only from the question not having returned.
class Question {
public:
    Question(HWND window, Point p, Clock::duration within, std::function<void()> beforeEachCall = {})
        : watched_(std::make_shared<Watched>())
    {
        thread_ = std::thread([w = watched_, handle = handleOf(window), p, deadline = Clock::now() + within,
                               beforeEachCall] {
            AutomationAnswer a = automationElementAt(handle, p, deadline, [w, beforeEachCall](bool outstanding) {
                if (outstanding && beforeEachCall) beforeEachCall();
                std::lock_guard<std::mutex> hold(w->lock);
                w->outstanding = outstanding;
                if (outstanding) ++w->callsStarted;
                w->changed.notify_all();
            });
            std::lock_guard<std::mutex> hold(w->lock);
            w->answer = a;
            w->finished = true;
            w->changed.notify_all();
        });
    }
    ~Question() { thread_.join(); }

    template <class Condition>
    bool waitUntil(Clock::duration within, Condition condition)
    {
        std::unique_lock<std::mutex> hold(watched_->lock);
        return watched_->changed.wait_for(hold, within, [&] { return condition(*watched_); });
    }
    // What the watch holds at this moment.
    bool outstanding() { return waitUntil(0s, [](const Watched& w) { return w.outstanding; }); }
    bool finished() { return waitUntil(0s, [](const Watched& w) { return w.finished; }); }
    bool waitForEnd(Clock::duration within = 10s)
    {
        return waitUntil(within, [](const Watched& w) { return w.finished; });
    }
    AutomationAnswer answer()
    {
        std::lock_guard<std::mutex> hold(watched_->lock);
        return watched_->answer;
    }
    int callsStarted()
    {
        std::lock_guard<std::mutex> hold(watched_->lock);
        return watched_->callsStarted;
    }

private:
    std::shared_ptr<Watched> watched_;
    std::thread thread_;
};

// A provider whose window never answers: the question's first call stays outstanding past
// its deadline, and the watch says so until the program ends, when the call returns.
TEST(UiAutomation, AProgramThatNeverAnswersIsStuckUntilItEnds)
{
    std::optional<AutomationTarget> target(std::in_place, L"never");
    ASSERT_TRUE(target->window);
    Question question(target->window, onScreen(50, 20), 300ms);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(question.finished());
    EXPECT_TRUE(question.outstanding());
    EXPECT_EQ(question.callsStarted(), 1);
    target.reset();
    ASSERT_TRUE(question.waitForEnd());
    EXPECT_FALSE(question.outstanding());
    EXPECT_NE(question.answer().outcome, AutomationOutcome::element);
}

// One that answers after 1.5 s: stuck while it has not answered, then free again; the
// question, past its deadline by then, asks nothing more.
TEST(UiAutomation, AProgramThatAnswersLateIsStuckUntilItAnswers)
{
    AutomationTarget target(L"slow");
    ASSERT_TRUE(target.window);
    Question question(target.window, onScreen(50, 20), 300ms);
    std::this_thread::sleep_for(800ms);
    EXPECT_FALSE(question.finished());
    EXPECT_TRUE(question.outstanding());
    ASSERT_TRUE(question.waitForEnd());
    EXPECT_FALSE(question.outstanding());
    EXPECT_EQ(question.answer().outcome, AutomationOutcome::timedOut);
    EXPECT_EQ(question.answer().calls, 1);
}

// A walk that meets its deadline (each call made slow here, by the watch) stops before the
// next call, with every call returned: out of time, not stuck.
TEST(UiAutomation, AWalkThatRunsOutOfTimeStopsWithNoCallOutstanding)
{
    AutomationTarget target;
    ASSERT_TRUE(target.window);
    Question question(target.window, onScreen(30, 120), 250ms, [] { std::this_thread::sleep_for(100ms); });
    ASSERT_TRUE(question.waitForEnd(5s));
    AutomationAnswer a = question.answer();
    EXPECT_EQ(a.outcome, AutomationOutcome::timedOut) << narrow(describe(a));
    EXPECT_FALSE(question.outstanding());
    EXPECT_GE(a.calls, 2);
    EXPECT_LE(a.calls, 4);
    EXPECT_GE(question.callsStarted(), a.calls);  // the elements given back are watched too
}

// A provider that hangs in its properties while the window's thread answers: UI Automation
// is stuck, the accessibility interface still names the window's element.
TEST(UiAutomation, StuckInItsPropertiesWhileItsAccessibilityAnswers)
{
    std::optional<AutomationTarget> target(std::in_place, L"stuck");
    ASSERT_TRUE(target->window);
    Question question(target->window, onScreen(50, 20), 300ms);
    ASSERT_TRUE(question.waitUntil(5s, [](const Watched& w) { return w.outstanding && w.callsStarted >= 2; }));
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(question.finished());
    EXPECT_TRUE(question.outstanding());

    auto element = std::make_shared<std::optional<AccessibleElement>>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread accessibility([element, done, window = handleOf(target->window)] {
        *element = accessibleElementAt(window, onScreen(50, 20)).element;
        *done = true;
    });
    for (int i = 0; i < 200 && !*done; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(*done) << "the accessibility interface did not answer within 2 s";
    target.reset();
    accessibility.join();
    ASSERT_TRUE(element->has_value());
    EXPECT_EQ((*element)->name, L"自动化目标");
    ASSERT_TRUE(question.waitForEnd());
    EXPECT_FALSE(question.outstanding());
}

// A tree without end (an element that is its own last child) is walked 64 levels down,
// and the element there described.
TEST(UiAutomation, TheWalkEndsAfter64Levels)
{
    if (automationClient() != AutomationClient::comObject) GTEST_SKIP() << "the flat functions do not walk";
    AutomationTarget target(L"endless");
    ASSERT_TRUE(target.window);
    AutomationAnswer a = ask(target.window, onScreen(50, 20), 60s);
    ASSERT_EQ(a.outcome, AutomationOutcome::element) << narrow(describe(a));
    EXPECT_EQ(a.depth, 64);
    EXPECT_EQ(a.element->automationId, L"okButton");
}

TEST(UiAutomation, AWindowThatHasGoneHasNoElement)
{
    HWND gone = nullptr;
    {
        wine_test::TestWindow window("AutomationGone", "gone", {300, 300, 100, 100});
        gone = window.handle();
    }
    EXPECT_EQ(ask(gone, {350, 350}).outcome, AutomationOutcome::noElement);
}

}  // namespace

namespace {

// A plain window of this process, with no provider of its own: what the system's own
// providers give for it, as the details block's lines read it. Wine 10 gives every window
// an element (its base window provider): a pane named by the window's title, its class
// name and its window rectangle, no AutomationId, no framework, and no word of its own for
// the control type (Windows says "窗格" there). Wine 8's flat functions find no element.
TEST(UiAutomation, APlainWindowGivesWhatTheSystemGivesForIt)
{
    wine_test::TestWindow window(L"AutomationPlain", L"普通窗口", {300, 300, 120, 80});
    wine_test::pumpMessages(50);
    AutomationAnswer a = ask(window.handle(), {350, 340});
    std::vector<std::wstring> lines = automationLines(a);
    if (automationClient() == AutomationClient::flatFunctions) {
        EXPECT_EQ(a.outcome, AutomationOutcome::noElement) << narrow(describe(a));
        EXPECT_EQ(lines, std::vector<std::wstring>{L"UIA 元素: (无)"});
        return;
    }
    ASSERT_EQ(a.outcome, AutomationOutcome::element) << narrow(describe(a));
    EXPECT_EQ(a.depth, 0);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"UIA 元素: 50033 \"普通窗口\"", L"UIA 类名: AutomationPlain",
                                                L"UIA 矩形: (300,300)-(420,380) 120×80"}))
        << narrow(describe(a));
}

}  // namespace

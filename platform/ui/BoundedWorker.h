// The work of one press of a key that asks about a window of another program, done on
// worker threads so that the user-interface thread never waits with it. A press asks in
// two parts:
//  - The window system's questions. They never wait on another program, but can take
//    long (a walk over thousands of windows): they run on a thread of their own, which is
//    never counted as stuck, and the press always waits for them.
//  - A question into the window's program (its own code answers it, so a hung program
//    holds it). It gets timeMs; a question whose time is up without an answer is stuck.
//    Per program (process):
//      * a press over a program with a stuck question is not asked again: no answer, at
//        once, and no thread is started;
//      * a press over a program whose question is still within its time waits for that
//        same question (its answers are this press's when it asked about the same window
//        and point; otherwise the program is asked anew once it has answered);
//      * any other program is asked on a worker of its own, while fewer than
//        questionPlaces questions are stuck; past that the program is not asked at all;
//      * a stuck question whose program answers, or ends, frees its place.
// The question's work publishes its answers one after another, each as soon as it is
// known; when the time is up, what was published by then is reported.
// Only the last press is reported; an earlier one still waiting is reported no more.
// The worker window's messages are only hints to look: whether work has ended is read
// under the lock, from what the worker itself set, and the time-up is this thread's own,
// by the monotonic clock. A message another program posts to that window changes nothing.
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "Application.h"
#include "platform/Graphics.h"
#include "platform/Owners.h"
#include "platform/system/WindowQuery.h"

namespace ui {

// How a press's question into the program went.
enum class Asked {
    answered,  // the work ended in time (or the question it waited for did)
    noAnswer,  // its time was up, the program has a stuck question, or the work failed
    notAsked,  // questionPlaces questions were stuck, or the window had gone
};

// What a question's work hands over, one answer at a time; safe on any thread.
using Publish = std::function<void(std::any answer)>;

struct PressOutcome {
    bool systemCompleted = false;  // false: the window system's work failed on the way (out of memory)
    Asked asked = Asked::notAsked;
    std::vector<std::any> answers;  // what the question had published, in order
};

struct Press {
    // The window system's questions. Whatever it writes must be held by the work itself.
    std::function<void()> system;
    // What the question into the program is about; the program is the window's.
    WindowHandle window = 0;
    Point point;
    // The question. Whatever it reads must be held by the work itself: it may run on after
    // its press, and after the worker, and must not hold anything of the caller's.
    // It is given the time its answers are awaited until, for work that can stop in time
    // by itself (a walk that checks it before every call).
    std::function<void(const Publish&, std::chrono::steady_clock::time_point until)> question;
    // Called on this thread, from its message loop, once both parts are settled. An error
    // in it is shown in the error box.
    std::function<void(const PressOutcome&)> finished;
};

class BoundedWorker {
public:
    static constexpr std::size_t questionPlaces = 4;

    explicit BoundedWorker(unsigned timeMs);
    ~BoundedWorker();
    BoundedWorker(const BoundedWorker&) = delete;
    BoundedWorker& operator=(const BoundedWorker&) = delete;

    // Starts a press (on the calling thread's DPI awareness for both parts); the press
    // awaited before it is reported no more. A thread that cannot be started raises the
    // program's error, and nothing is awaited.
    void run(Press press);

    // True while a question holds a place: it runs (also past its time) and its program
    // has not ended.
    bool busy() const;

    // What the worker window's messages call: looks whether the awaited press is settled.
    void look();

private:
    struct Shared;
    struct Question;
    struct Awaited;
    void attach(Awaited& awaited);
    void freePlaces();
    void startQuestion(Awaited& awaited, std::uint32_t program);

    unsigned timeMs_;
    std::shared_ptr<Shared> shared_;
    std::vector<std::shared_ptr<Question>> places_;  // the running questions, at most questionPlaces
    std::unique_ptr<Awaited> awaited_;
    HandlerKey reporting_;  // the report's key for the error box (the look's is the object)
    owners::OwnedWindow window_;  // last, so that it goes before what its messages use
};

}  // namespace ui

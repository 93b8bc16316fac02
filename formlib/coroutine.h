// TCoroutine: a function that runs on a stack of its own and can suspend
// itself. Resume runs it until it calls Yield or returns; the next Resume
// continues after that Yield. Switches happen only at Resume and Yield, on
// the calling thread. An exception that leaves the body is caught on the
// coroutine's stack and rethrown from Resume (the coroutine is then done).
//
// Deleting a suspended coroutine unwinds its stack first: the pending Yield
// throws TCoroutineCancel, so the destructors of the body's locals run, and
// then the stack is freed. A body must let TCoroutineCancel pass (a catch
// (...) that swallows it and yields again leaves the rest of the stack
// abandoned, not unwound). Do not Yield from inside a catch handler.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

// Thrown by Yield inside a coroutine that is being deleted.
struct TCoroutineCancel {};

class TCoroutine {
public:
    static constexpr std::size_t DefaultStackSize = 1024 * 1024;

    explicit TCoroutine(std::function<void()> body, std::size_t stackSize = DefaultStackSize);
    ~TCoroutine();
    TCoroutine(const TCoroutine&) = delete;
    TCoroutine& operator=(const TCoroutine&) = delete;

    // Runs the body until it yields or ends. Returns true while it is
    // suspended (more to run), false once it has ended; rethrows what the body
    // threw. On a coroutine that has ended, or from inside itself, it does
    // nothing and returns !Done().
    bool Resume();
    bool Done() const { return mState == State::Done; }
    bool Started() const { return mState != State::Fresh; }

    // Inside a running coroutine: suspend it and return to its Resume. Outside
    // any coroutine it returns at once.
    static void Yield();
    // The coroutine running on this thread, or nullptr.
    static TCoroutine* Current();

private:
    enum class State { Fresh, Running, Suspended, Done };
    struct Context;
    static void Entry(unsigned lo, unsigned hi);
    void SwitchIn();
    void SwitchOut();

    std::function<void()> mBody;
    std::unique_ptr<Context> mContext;
    State mState = State::Fresh;
    bool mCancel = false;
    bool mCancelThrown = false;
    std::exception_ptr mError;
    TCoroutine* mPrevious = nullptr;
};

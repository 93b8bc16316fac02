#include "formlib/coroutine.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <stdexcept>

// AddressSanitizer must be told when the stack changes, or it reports false
// stack errors after a switch.
#if defined(__SANITIZE_ADDRESS__)
#define WB_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WB_ASAN_FIBERS 1
#endif
#endif
#ifdef WB_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif

// Valgrind follows a switch to another stack only when the stack is
// registered; without valgrind.h (or outside valgrind) this costs nothing.
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define WB_VALGRIND_STACKS 1
#endif

namespace {
thread_local TCoroutine* tCurrent = nullptr;
}

struct TCoroutine::Context {
    ucontext_t self{};
    ucontext_t caller{};
    void* mapping = nullptr;  // guard page + stack
    std::size_t mappingSize = 0;
    void* stack = nullptr;
    std::size_t stackSize = 0;
#ifdef WB_VALGRIND_STACKS
    unsigned valgrindId = 0;
#endif
#ifdef WB_ASAN_FIBERS
    void* fakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
#endif

    ~Context() {
#ifdef WB_VALGRIND_STACKS
        if (stack) VALGRIND_STACK_DEREGISTER(valgrindId);
#endif
        if (mapping) munmap(mapping, mappingSize);
    }
};

TCoroutine::TCoroutine(std::function<void()> body, std::size_t stackSize)
    : mBody(std::move(body)), mContext(std::make_unique<Context>()) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t size = (stackSize + page - 1) / page * page;
    if (size < 16 * page) size = 16 * page;
    // One inaccessible page below the stack turns an overflow into a clean
    // fault instead of silent damage to other memory.
    void* mapping = mmap(nullptr, size + page, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    mContext->mapping = mapping;
    mContext->mappingSize = size + page;
    mprotect(mapping, page, PROT_NONE);
    mContext->stack = static_cast<char*>(mapping) + page;
    mContext->stackSize = size;
#ifdef WB_VALGRIND_STACKS
    mContext->valgrindId =
        VALGRIND_STACK_REGISTER(mContext->stack, static_cast<char*>(mContext->stack) + size);
#endif

    if (getcontext(&mContext->self) != 0) throw std::runtime_error("getcontext failed");
    mContext->self.uc_stack.ss_sp = mContext->stack;
    mContext->self.uc_stack.ss_size = size;
    mContext->self.uc_link = nullptr;  // Entry never returns; it switches back itself
    auto bits = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&mContext->self, reinterpret_cast<void (*)()>(&TCoroutine::Entry), 2,
                static_cast<unsigned>(bits & 0xFFFFFFFFu),
                static_cast<unsigned>(static_cast<std::uint64_t>(bits) >> 32));
}

TCoroutine::~TCoroutine() {
    if (mState == State::Suspended) {
        // Unwind the body's stack so that its locals are destroyed.
        mCancel = true;
        try {
            Resume();
        } catch (...) {
            // The body's own failure while unwinding; nothing is left to report it to.
        }
    }
}

TCoroutine* TCoroutine::Current() { return tCurrent; }

void TCoroutine::SwitchIn() {
    mPrevious = tCurrent;
    tCurrent = this;
#ifdef WB_ASAN_FIBERS
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, mContext->stack, mContext->stackSize);
    swapcontext(&mContext->caller, &mContext->self);
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#else
    swapcontext(&mContext->caller, &mContext->self);
#endif
    tCurrent = mPrevious;
}

void TCoroutine::SwitchOut() {
#ifdef WB_ASAN_FIBERS
    // A finished body's stack will not be used again: let ASan drop its fake frames.
    __sanitizer_start_switch_fiber(mState == State::Done ? nullptr : &mContext->fakeStack,
                                   mContext->callerBottom, mContext->callerSize);
    swapcontext(&mContext->self, &mContext->caller);
    __sanitizer_finish_switch_fiber(mContext->fakeStack, &mContext->callerBottom,
                                    &mContext->callerSize);
#else
    swapcontext(&mContext->self, &mContext->caller);
#endif
}

void TCoroutine::Entry(unsigned lo, unsigned hi) {
    auto* self = reinterpret_cast<TCoroutine*>(static_cast<std::uintptr_t>(
        (static_cast<std::uint64_t>(hi) << 32) | static_cast<std::uint64_t>(lo)));
#ifdef WB_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(nullptr, &self->mContext->callerBottom,
                                    &self->mContext->callerSize);
#endif
    // Exceptions must not cross the context switch: catch them here, on the
    // coroutine's own stack, and hand them to Resume.
    try {
        if (!self->mCancel) self->mBody();
    } catch (const TCoroutineCancel&) {
    } catch (...) {
        self->mError = std::current_exception();
    }
    self->mState = State::Done;
    self->SwitchOut();
    // Never resumed after Done.
}

bool TCoroutine::Resume() {
    if (mState == State::Done || mState == State::Running) return !Done();
    mState = State::Running;
    SwitchIn();
    if (mState == State::Running) mState = State::Suspended;
    if (mError) {
        std::exception_ptr error = std::move(mError);
        mError = nullptr;
        std::rethrow_exception(error);
    }
    return mState != State::Done;
}

void TCoroutine::Yield() {
    TCoroutine* self = tCurrent;
    if (!self) return;
    if (self->mCancel && self->mCancelThrown) {
        // The body swallowed the cancel and yields again: leave its stack as it
        // is; it is freed without being resumed.
        self->mState = State::Suspended;
        self->SwitchOut();
    }
    if (!self->mCancel) {
        self->mState = State::Suspended;
        self->SwitchOut();
        self->mState = State::Running;
    }
    if (self->mCancel) {
        self->mCancelThrown = true;
        throw TCoroutineCancel{};
    }
}

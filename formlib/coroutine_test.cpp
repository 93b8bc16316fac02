/*
 * Tests TCoroutine: the order of Resume and Yield, the values Resume returns, exceptions carried
 * out of the body, nesting, stack size, and the unwinding of a coroutine deleted while suspended.
 * Tracked counts live objects through a shared int, so a count back at zero shows that each
 * local's destructor ran.
 */
#include "formlib/coroutine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts live instances, to see that a deleted coroutine's locals are destroyed.
struct Tracked {
    explicit Tracked(int& live) : mLive(live) { ++mLive; }
    ~Tracked() { --mLive; }
    int& mLive;
};

TEST(TCoroutineTest, ResumeRunsUntilYieldAndContinuesAfterIt) {
    std::vector<std::string> log;
    TCoroutine co([&] {
        log.push_back("a");
        TCoroutine::Yield();
        log.push_back("b");
        TCoroutine::Yield();
        log.push_back("c");
    });
    EXPECT_FALSE(co.Started());
    // Three Resume calls give true, true, false, because the body yields twice and then ends.
    EXPECT_TRUE(co.Resume());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(co.Resume());
    EXPECT_FALSE(co.Resume());
    EXPECT_TRUE(co.Done());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(co.Resume());  // an ended coroutine does nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST(TCoroutineTest, YieldOutsideAndResumeInsideReturnAtOnce) {
    EXPECT_EQ(TCoroutine::Current(), nullptr);
    TCoroutine::Yield();
    TCoroutine* seen = nullptr;
    bool selfResume = false;
    int steps = 0;
    TCoroutine co([&] {
        seen = TCoroutine::Current();
        // The body is Running, so its own Resume does nothing and returns !Done(), which is true.
        selfResume = seen->Resume();  // from inside itself: harmless, no switch
        ++steps;
    });
    EXPECT_FALSE(co.Resume());
    EXPECT_EQ(seen, &co);
    EXPECT_TRUE(selfResume);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(TCoroutine::Current(), nullptr);
}

TEST(TCoroutineTest, LocalsLiveAcrossYields) {
    int sum = 0;
    TCoroutine co([&] {
        std::string text = "kept";
        for (int i = 1; i <= 100; ++i) {
            sum += i;
            TCoroutine::Yield();
            ASSERT_EQ(text, "kept");
        }
    });
    int resumes = 0;
    while (co.Resume()) ++resumes;
    // The body yields once per pass, so 100 Resume calls return true and the 101st, after the loop
    // ends, returns false. 1 to 100 sums to 5050.
    EXPECT_EQ(resumes, 100);
    EXPECT_EQ(sum, 5050);
}

TEST(TCoroutineTest, ExceptionFromTheBodyIsRethrownByResume) {
    int live = 0;
    TCoroutine co([&] {
        Tracked t(live);
        TCoroutine::Yield();
        throw std::runtime_error("driver failed");
    });
    EXPECT_TRUE(co.Resume());
    EXPECT_EQ(live, 1);
    try {
        co.Resume();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "driver failed");
    }
    EXPECT_TRUE(co.Done());
    // The throw unwound the body before Resume rethrew it, so the Tracked local is already gone.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(co.Resume());  // thrown once only
}

TEST(TCoroutineTest, DeletingASuspendedCoroutineDestroysItsLocals) {
    int live = 0;
    bool after = false;
    auto co = std::make_unique<TCoroutine>([&] {
        Tracked outer(live);
        auto heap = std::make_unique<std::vector<int>>(1000, 7);  // freed by unwinding, not leaked
        for (;;) {
            Tracked inner(live);
            TCoroutine::Yield();
        }
        after = true;
    });
    co->Resume();
    co->Resume();
    // One Tracked outside the loop and one inside it are live while the body waits in Yield.
    EXPECT_EQ(live, 2);
    // Deleting makes the pending Yield throw TCoroutineCancel, which unwinds both locals and the
    // vector. The loop never ends on its own, so after stays false.
    co.reset();
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(after);
}

TEST(TCoroutineTest, DeletingNeverStartedOrFinishedCoroutinesIsSafe) {
    bool ran = false;
    {
        TCoroutine fresh([&] { ran = true; });
    }
    EXPECT_FALSE(ran);
    {
        TCoroutine done([&] { ran = true; });
        done.Resume();
    }
    EXPECT_TRUE(ran);
}

TEST(TCoroutineTest, ABodyThatSwallowsTheCancelIsStillFreed) {
    int yields = 0;
    auto co = std::make_unique<TCoroutine>([&] {
        for (;;) {
            try {
                TCoroutine::Yield();
            } catch (...) {
            }
            ++yields;
        }
    });
    co->Resume();
    co.reset();  // must return, not loop
    // The first cancel is caught and counted. The next Yield sees the cancel already thrown,
    // switches out and is never resumed, so the count stays 1.
    EXPECT_EQ(yields, 1);
}

TEST(TCoroutineTest, CoroutinesNestAndEachReturnsToItsCaller) {
    std::vector<int> log;
    TCoroutine inner([&] {
        log.push_back(2);
        TCoroutine::Yield();
        log.push_back(4);
    });
    TCoroutine outer([&] {
        log.push_back(1);
        // inner's Yield returns here to outer, not to the test, so outer logs 3 before it yields.
        inner.Resume();
        log.push_back(3);
        TCoroutine::Yield();
        inner.Resume();
        log.push_back(5);
    });
    outer.Resume();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    outer.Resume();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(inner.Done());
    EXPECT_TRUE(outer.Done());
}

TEST(TCoroutineTest, TheBodyHasTheRequestedStack) {
    size_t used = 0;
    TCoroutine co(
        [&] {
            char big[512 * 1024];
            std::memset(big, 1, sizeof big);
            TCoroutine::Yield();
            for (char c : big) used += static_cast<unsigned char>(c);
        },
        1024 * 1024);
    co.Resume();
    co.Resume();
    // A 512 KiB array fits the 1 MiB stack and keeps its 524288 bytes of value 1 across the Yield.
    EXPECT_EQ(used, 512u * 1024u);
}

TEST(TCoroutineTest, ManyCoroutinesCanBeMadeAndDeletedSuspended) {
    int live = 0;
    // Each coroutine is deleted while suspended at the end of its pass, so its stack is unwound
    // and its mapping unmapped every time.
    for (int i = 0; i < 2000; ++i) {
        TCoroutine co([&] {
            Tracked t(live);
            TCoroutine::Yield();
        });
        co.Resume();
    }
    EXPECT_EQ(live, 0);
}

}  // namespace

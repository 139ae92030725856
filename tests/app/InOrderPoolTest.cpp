#include "batch/InOrderPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace tavir {
namespace {

// The first pieces of work take longest, so later ones finish first; the results still come in
// the order of their numbers, each once, on the calling thread.
TEST(InOrderPoolTest, ResultsComeInOrderWhateverFinishesFirst) {
    constexpr std::size_t count = 40;
    const auto caller = std::this_thread::get_id();
    std::vector<std::size_t> emitted;
    RunInOrder(
        count,
        [](std::size_t index) {
            std::this_thread::sleep_for(std::chrono::milliseconds(index < 4 ? 20 : 0));
            return index * index;
        },
        [&](std::size_t index, std::size_t square) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(square, index * index);
            emitted.push_back(index);
        });
    std::vector<std::size_t> expected(count);
    for (std::size_t i = 0; i < count; ++i) {
        expected[i] = i;
    }
    EXPECT_EQ(emitted, expected);

    RunInOrder(
        0, [](std::size_t) { return 0; }, [](std::size_t, int) { ADD_FAILURE(); });
}

// Large files are not checked side by side: pieces whose weights exceed the budget together
// never run at once, and one heavier than the budget runs alone.
TEST(InOrderPoolTest, WeightsBeyondTheBudgetDoNotRunTogether) {
    struct Case {
        std::vector<std::uintmax_t> weights;
        std::uintmax_t budget;
        int mostAtOnce; // at most
    };
    const Case cases[] = {
        {{60, 60, 60, 60}, 100, 1},
        {{500, 10, 500, 10}, 100, 1},
    };
    for (const Case& c : cases) {
        std::atomic<int> running = 0;
        std::atomic<int> most = 0;
        std::vector<std::size_t> emitted;
        RunInOrder(
            c.weights.size(),
            [&](std::size_t index) {
                most = std::max(most.load(), ++running);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --running;
                return index;
            },
            [&](std::size_t index, std::size_t result) {
                EXPECT_EQ(result, index);
                emitted.push_back(index);
            },
            [&](std::size_t index) { return c.weights[index]; }, c.budget);
        EXPECT_LE(most.load(), c.mostAtOnce);
        EXPECT_EQ(emitted.size(), c.weights.size());
    }
}

// While the first piece takes long, the others run only a few ahead of it, so that their
// results do not pile up (the output of thousands of checked files).
TEST(InOrderPoolTest, WorkRunsOnlyAFewPiecesAheadOfWhatIsHandedOn) {
    constexpr std::size_t count = 400;
    std::atomic<bool> firstHandedOn = false;
    std::atomic<std::size_t> furthestBefore = 0;
    RunInOrder(
        count,
        [&](std::size_t index) {
            if (index == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } else if (!firstHandedOn) {
                furthestBefore = std::max(furthestBefore.load(), index);
            }
            return index;
        },
        [&](std::size_t, std::size_t) { firstHandedOn = true; });
    EXPECT_LT(furthestBefore.load(), 2 * std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace
} // namespace tavir

#include "app/InOrderPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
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

} // namespace
} // namespace tavir

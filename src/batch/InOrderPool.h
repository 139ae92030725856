#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tavir {

// Runs work(i) for every i below count on a pool of threads, one per core, and hands each
// result to deliver(i, result) on the calling thread in the order of i, each as soon as those
// before it are handed on. Pieces of work run at the same time only while their weights (weigh(i),
// asked once each) stay within budget together; one heavier than the budget runs alone. Work
// runs at most a few pieces ahead of what has been handed on, so that results waiting for a slow
// piece before them stay few. A single piece runs on the calling thread, whose heap grows
// cheaply. work must not throw; it runs on any thread, deliver on the caller's.
template <typename Work, typename Deliver, typename Weigh>
void RunInOrder(std::size_t count, Work work, Deliver deliver, Weigh weigh, std::uintmax_t budget) {
    using Result = decltype(work(std::size_t{}));
    const std::size_t threadCount =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    if (threadCount <= 1) {
        for (std::size_t index = 0; index < count; ++index) {
            Result result = work(index);
            deliver(index, result);
        }
        return;
    }
    // Pieces taken but not yet handed on.
    const std::size_t inFlight = 2 * threadCount;
    std::vector<std::optional<Result>> results(count);
    std::vector<std::uintmax_t> weights(count);
    for (std::size_t index = 0; index < count; ++index) {
        weights[index] = weigh(index);
    }
    std::mutex mutex;
    std::condition_variable done;
    std::condition_variable room;
    std::size_t nextToTake = 0;
    std::size_t handedOn = 0;
    std::uintmax_t held = 0;

    const auto worker = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                if (nextToTake == count) {
                    return;
                }
                index = nextToTake;
                room.wait(lock, [&] {
                    return nextToTake != index || (index < handedOn + inFlight &&
                                                   (held == 0 || held + weights[index] <= budget));
                });
                if (nextToTake != index) {
                    continue; // another thread took it meanwhile
                }
                ++nextToTake;
                held += weights[index];
            }
            Result result = work(index);
            {
                const std::lock_guard lock(mutex);
                results[index].emplace(std::move(result));
                held -= weights[index];
            }
            done.notify_one();
            room.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    threads.reserve(threadCount);
    for (std::size_t t = 0; t < threadCount; ++t) {
        threads.emplace_back(worker);
    }
    for (std::size_t index = 0; index < count; ++index) {
        std::optional<Result> result;
        {
            std::unique_lock lock(mutex);
            done.wait(lock, [&] { return results[index].has_value(); });
            result.swap(results[index]);
        }
        deliver(index, *result);
        {
            const std::lock_guard lock(mutex);
            ++handedOn;
        }
        room.notify_all();
    }
}

// The same without weights: as many at once as there are threads.
template <typename Work, typename Deliver>
void RunInOrder(std::size_t count, Work work, Deliver deliver) {
    RunInOrder(
        count, work, deliver, [](std::size_t) { return std::uintmax_t{0}; }, 0);
}

} // namespace tavir

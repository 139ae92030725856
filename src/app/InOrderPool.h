#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tavir {

// Runs work(i) for every i below count on a pool of threads, one per core, and hands each
// result to deliver(i, result) on the calling thread in the order of i, each as soon as those
// before it are handed on. work must not throw; it runs on any thread, deliver on the caller's.
template <typename Work, typename Deliver>
void RunInOrder(std::size_t count, Work work, Deliver deliver) {
    using Result = decltype(work(std::size_t{}));
    std::vector<std::optional<Result>> results(count);
    std::mutex mutex;
    std::condition_variable done;
    std::size_t nextToTake = 0;

    const auto worker = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                const std::lock_guard lock(mutex);
                if (nextToTake == count) {
                    return;
                }
                index = nextToTake++;
            }
            Result result = work(index);
            {
                const std::lock_guard lock(mutex);
                results[index].emplace(std::move(result));
            }
            done.notify_one();
        }
    };
    const std::size_t threadCount =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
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
    }
}

} // namespace tavir

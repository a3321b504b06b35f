// The plain thread pool the parallel benchmarks measure the job scheduler against: std::thread
// workers that, once done, look for the next batch for a while (a pause between looks) before
// they sleep on a condition variable; the thread that runs a batch takes indices of it too and
// spins until the last one is done. Indices are handed out from one shared word in pieces of a
// sixteenth of a thread's share. A task is called with (user data, index), as a scheduler
// for-each iteration is.
#pragma once

#include "engine/core/Threads/Thread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class HelpingThreadPool
{
public:
    using Task = void (*)(void* userData, unsigned index);

    // Looks for a batch an idle worker makes before it sleeps (as many as the job scheduler's
    // workers make).
    static constexpr int kSpinRounds = 2048;
    // Pieces a batch is claimed in per thread, as the scheduler's loop runners take theirs.
    static constexpr unsigned kPiecesPerThread = 16;

    explicit HelpingThreadPool(int workers)
    {
        for (int i = 0; i < workers; ++i)
            m_Workers.emplace_back([this] { WorkerLoop(); });
    }
    ~HelpingThreadPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Quit.store(true);
        }
        m_Wake.notify_all();
        for (std::thread& worker : m_Workers)
            worker.join();
    }
    HelpingThreadPool(const HelpingThreadPool&) = delete;
    HelpingThreadPool& operator=(const HelpingThreadPool&) = delete;

    int GetWorkerCount() const { return int(m_Workers.size()); }

    // Runs task(userData, i) for i in [0, count) on the workers and this thread; returns once all
    // have run. One caller at a time.
    void RunAndWait(Task task, void* userData, unsigned count)
    {
        if (count == 0)
            return;
        m_Task.store(task, std::memory_order_relaxed);
        m_UserData.store(userData, std::memory_order_relaxed);
        m_Count.store(count, std::memory_order_relaxed);
        const unsigned threads = unsigned(m_Workers.size()) + 1;
        m_Piece.store(std::max(1u, count / (threads * kPiecesPerThread)), std::memory_order_relaxed);
        m_Done.store(0, std::memory_order_relaxed);
        const uint64_t generation = (m_State.load(std::memory_order_relaxed) >> 32) + 1;
        // The new generation, index 0: publishes the batch to the workers.
        m_State.store(generation << 32, std::memory_order_seq_cst);
        if (m_Sleepers.load(std::memory_order_seq_cst) != 0)
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Wake.notify_all();
        }
        RunIndices(generation);
        while (m_Done.load(std::memory_order_acquire) != count)
            CpuYield();
    }

private:
    // Claims and runs pieces of the batch of `generation` until none is left; a claim succeeds
    // only while that batch is current, so the fields read before it are that batch's.
    void RunIndices(uint64_t generation)
    {
        for (;;)
        {
            uint64_t state = m_State.load(std::memory_order_acquire);
            if ((state >> 32) != generation)
                return;
            const Task task = m_Task.load(std::memory_order_relaxed);
            void* userData = m_UserData.load(std::memory_order_relaxed);
            const unsigned count = m_Count.load(std::memory_order_relaxed);
            const unsigned index = unsigned(state);
            if (index >= count)
                return;
            const unsigned end = std::min(count, index + m_Piece.load(std::memory_order_relaxed));
            if (!m_State.compare_exchange_weak(state, state + (end - index), std::memory_order_acq_rel))
                continue;
            for (unsigned i = index; i < end; ++i)
                task(userData, i);
            m_Done.fetch_add(end - index, std::memory_order_release);
        }
    }

    void WorkerLoop()
    {
        uint64_t seen = 0;
        for (;;)
        {
            uint64_t generation = m_State.load(std::memory_order_acquire) >> 32;
            for (int round = 0; generation == seen && round < kSpinRounds && !m_Quit.load(); ++round)
            {
                CpuYield();
                generation = m_State.load(std::memory_order_acquire) >> 32;
            }
            if (generation == seen)
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Sleepers.fetch_add(1, std::memory_order_seq_cst);
                m_Wake.wait(lock, [&] {
                    generation = m_State.load(std::memory_order_seq_cst) >> 32;
                    return m_Quit.load() || generation != seen;
                });
                m_Sleepers.fetch_sub(1, std::memory_order_relaxed);
            }
            if (m_Quit.load())
                return;
            seen = generation;
            RunIndices(generation);
        }
    }

    std::atomic<uint64_t> m_State{0};
    std::atomic<Task> m_Task{nullptr};
    std::atomic<void*> m_UserData{nullptr};
    std::atomic<unsigned> m_Count{0};
    std::atomic<unsigned> m_Piece{1};
    std::atomic<unsigned> m_Done{0};
    std::atomic<int> m_Sleepers{0};
    std::atomic<bool> m_Quit{false};
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<std::thread> m_Workers;
};

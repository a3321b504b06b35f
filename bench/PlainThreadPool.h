// The plain thread pool the parallel benchmarks measure the job scheduler against: std::thread
// workers, one locked queue of tasks and a condition variable they sleep on, and a waiting
// thread that sleeps on a second one until its batch is done (it runs no tasks itself, where
// the scheduler's waiting thread helps). A task is called with (user data, index), as a
// scheduler for-each job is.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class MutexConditionPool
{
public:
    using Task = void (*)(void* userData, unsigned index);

    explicit MutexConditionPool(int workers)
    {
        for (int i = 0; i < workers; ++i)
            m_Workers.emplace_back([this] { WorkerLoop(); });
    }
    ~MutexConditionPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Quit = true;
        }
        m_WorkAvailable.notify_all();
        for (std::thread& worker : m_Workers)
            worker.join();
    }
    MutexConditionPool(const MutexConditionPool&) = delete;
    MutexConditionPool& operator=(const MutexConditionPool&) = delete;

    int GetWorkerCount() const { return int(m_Workers.size()); }

    // Runs task(userData, i) for i in [0, count) on the workers and waits for all of them.
    void RunAndWait(Task task, void* userData, unsigned count)
    {
        if (count == 0)
            return;
        Batch batch;
        batch.remaining = count;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (unsigned i = 0; i < count; ++i)
                m_Queue.push_back(Item{task, userData, i, &batch});
        }
        if (count == 1)
            m_WorkAvailable.notify_one();
        else
            m_WorkAvailable.notify_all();
        std::unique_lock<std::mutex> lock(m_Mutex);
        batch.done.wait(lock, [&] { return batch.remaining == 0; });
    }

private:
    struct Batch
    {
        unsigned remaining = 0;
        std::condition_variable done;
    };
    struct Item
    {
        Task task;
        void* userData;
        unsigned index;
        Batch* batch;
    };

    void WorkerLoop()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            m_WorkAvailable.wait(lock, [&] { return m_Quit || !m_Queue.empty(); });
            if (m_Quit)
                return;
            const Item item = m_Queue.front();
            m_Queue.pop_front();
            lock.unlock();
            item.task(item.userData, item.index);
            lock.lock();
            if (--item.batch->remaining == 0)
                item.batch->done.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_WorkAvailable;
    std::deque<Item> m_Queue;
    bool m_Quit = false;
    std::vector<std::thread> m_Workers;
};

// Shared pieces of the benchmark programs: the engine set-up of the main thread, and a console
// reporter that keeps the time of every run so a program can print ratios after the table.
// Main thread only. The reporter is owned by the program's `main`; its times are read once
// `benchmark::RunSpecifiedBenchmarks` has returned.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Records the calling thread as the engine's main thread and gives it its allocators. The program
// calls `GetMemoryManager().ThreadCleanup()` itself once the engine objects it made are gone.
inline void InitializeEngineMainThread()
{
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
}

// Prints the usual table and keeps the adjusted real time of every measured run, by thread count
// and run name; with repetitions a run's time is the median over all of them. Runs that failed
// are left out. When only aggregates are reported (`--benchmark_report_aggregates_only`) the
// median aggregate is taken. A run's name is its function name, followed by "/" and its
// arguments when it has any (e.g. "BM_Hash/64").
class RunTimeReporter : public benchmark::ConsoleReporter
{
public:
    using TimesByName = std::map<std::string, double>;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            Samples& samples = m_Samples[int(run.threads)][name];
            if (run.run_type == Run::RT_Iteration && run.iterations != 0)
                samples.repetitions.push_back(run.GetAdjustedRealTime());
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                samples.median = run.GetAdjustedRealTime();
            else
                continue;
            samples.unitsPerSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        m_Times.clear();
        m_Seconds.clear();
        for (const auto& [threads, byName] : m_Samples)
            for (const auto& [name, samples] : byName)
                if (const std::optional<double> time = samples.Median())
                {
                    m_Times[threads][name] = *time;
                    m_Seconds[threads][name] = *time / samples.unitsPerSecond;
                }
    }

    // Thread count -> run name -> time.
    const std::map<int, TimesByName>& Times() const { return m_Times; }

    // Time of `name` relative to `peer` at `threads` threads; empty unless both ran and the
    // peer's time is above zero.
    std::optional<double> Ratio(const std::string& name, const std::string& peer, int threads = 1) const
    {
        const auto byName = m_Times.find(threads);
        if (byName == m_Times.end())
            return std::nullopt;
        const auto ours = byName->second.find(name);
        const auto theirs = byName->second.find(peer);
        if (ours == byName->second.end() || theirs == byName->second.end() || theirs->second <= 0)
            return std::nullopt;
        return ours->second / theirs->second;
    }

    // Prints "ratio <label>: <ours / peer> (target <target>)" when both ran; returns whether it did.
    bool PrintRatio(const std::string& label, const std::string& name, const std::string& peer,
                    const char* target, int threads = 1) const
    {
        const std::optional<double> ratio = Ratio(name, peer, threads);
        if (!ratio)
            return false;
        std::printf("ratio %s: %.2f (target %s)\n", label.c_str(), *ratio, target);
        return true;
    }

    // Prints "time <label>: <t> ms <what> (target at most <target> ms)": the median real time of
    // one iteration of `name` divided by `perIteration` (the operations an iteration does, such
    // as the frames of a scroll), in milliseconds; returns whether `name` ran.
    bool PrintTime(const std::string& label, const std::string& name, double perIteration, const char* what,
                   const char* target = "2", int threads = 1) const
    {
        const auto byName = m_Seconds.find(threads);
        if (byName == m_Seconds.end() || perIteration <= 0)
            return false;
        const auto found = byName->second.find(name);
        if (found == byName->second.end())
            return false;
        std::printf("time %s: %.3g ms %s (target at most %s ms)\n", label.c_str(), found->second * 1e3 / perIteration, what,
                    target);
        return true;
    }

private:
    struct Samples
    {
        std::vector<double> repetitions;
        std::optional<double> median;
        double unitsPerSecond = 1e9;

        std::optional<double> Median() const
        {
            if (!repetitions.empty())
            {
                std::vector<double> sorted = repetitions;
                std::sort(sorted.begin(), sorted.end());
                const size_t middle = sorted.size() / 2;
                return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
            }
            return median;
        }
    };

    std::map<int, std::map<std::string, Samples>> m_Samples;
    std::map<int, TimesByName> m_Times;
    std::map<int, TimesByName> m_Seconds;
};

// The scaling rows of a parallel path: runs named "<function>/<items>/<workers>" (registered with
// `ArgsProduct({kScalingItems, kScalingWorkers})`). Prints one table line per item count (the
// median time of each worker count, in the runs' unit) and the ratio line "4 workers ÷ 1 worker"
// per item count, the target (at most 0.6) on the largest.
// The processors a scaling run kept busy: the process's processor time over the real time since
// the clock was made (the "processors" column). About the worker count plus the waiting thread,
// at most the processors the program may use; fewer where other programs held some of them, and
// then the row does not measure this path on that many free processors.
class BusyClock
{
public:
    BusyClock() : m_Start(std::chrono::steady_clock::now()), m_StartCpu(ProcessSeconds()) {}
    double Processors() const
    {
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
        return real > 0 ? (ProcessSeconds() - m_StartCpu) / real : 0.0;
    }

private:
    static double ProcessSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    std::chrono::steady_clock::time_point m_Start;
    double m_StartCpu;
};

// The load of the scaling runs: with NUVRA_BENCH_BUSY_LOOPS set (to anything but "0"), each
// scaling run goes beside two busy loops at nice 19 for each processor the program may use (its
// affinity mask, so that a program pinned with taskset loads exactly its own processors):
// processes that spin until the run ends, and die with the program. The scheduler then has fewer
// free processors than workers, and the rows say whether a chain ever goes slower than one worker.
class ScalingLoad
{
public:
    ScalingLoad()
    {
        const int count = LoopCount();
        for (int i = 0; i < count; ++i)
        {
            // Each loop shares the program's memory (no copy on write of the pages the run then
            // writes) but is a process of its own: its time is not the program's.
            void* stack = mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
            if (stack == MAP_FAILED)
                break;
            const pid_t child = clone(&Spin, static_cast<char*>(stack) + kStackBytes, CLONE_VM | SIGCHLD, nullptr);
            if (child <= 0)
            {
                munmap(stack, kStackBytes);
                break;
            }
            m_Children.push_back({child, stack});
        }
    }
    ~ScalingLoad()
    {
        for (const Child& child : m_Children)
            kill(child.pid, SIGKILL);
        for (const Child& child : m_Children)
        {
            waitpid(child.pid, nullptr, 0);
            munmap(child.stack, kStackBytes);
        }
    }
    ScalingLoad(const ScalingLoad&) = delete;
    ScalingLoad& operator=(const ScalingLoad&) = delete;

    // The busy loops a scaling run goes beside: 0 unless asked for.
    static int LoopCount()
    {
        const char* asked = std::getenv("NUVRA_BENCH_BUSY_LOOPS");
        if (asked == nullptr || *asked == '\0' || std::string(asked) == "0")
            return 0;
        cpu_set_t set;
        CPU_ZERO(&set);
        const int processors = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
        return 2 * std::max(processors, 1);
    }

private:
    static constexpr size_t kStackBytes = 64 * 1024;
    struct Child
    {
        pid_t pid;
        void* stack;
    };
    // A loop's whole life: system calls that succeed (nothing written to the program's memory)
    // and a spin; it dies with the program's main thread.
    static int Spin(void*)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setpriority(PRIO_PROCESS, 0, 19);
        for (;;)
            __asm__ volatile("" ::: "memory");
    }
    std::vector<Child> m_Children;
};

inline const std::vector<int64_t> kScalingItems = {10000, 100000};
inline const std::vector<int64_t> kScalingWorkers = {1, 2, 4, 8};

inline void PrintScalingTable(const RunTimeReporter& reporter, const std::string& path, const std::string& function,
                              const char* itemName)
{
    const auto times = reporter.Times().find(1);
    if (times == reporter.Times().end())
        return;
    auto timeOf = [&](int64_t items, int64_t workers) -> std::optional<double> {
        const auto found = times->second.find(function + "/" + std::to_string(items) + "/" + std::to_string(workers));
        if (found == times->second.end())
            return std::nullopt;
        return found->second;
    };
    const int loops = ScalingLoad::LoopCount();
    std::printf("scaling %s (median time per run; workers:", path.c_str());
    for (int64_t workers : kScalingWorkers)
        std::printf(" %lld", static_cast<long long>(workers));
    if (loops > 0)
        std::printf("; beside %d busy loops at nice 19", loops);
    std::printf(")\n");
    for (int64_t items : kScalingItems)
    {
        std::printf("  %7lld %s:", static_cast<long long>(items), itemName);
        for (int64_t workers : kScalingWorkers)
        {
            if (const std::optional<double> time = timeOf(items, workers))
                std::printf(" %10.1f", *time);
            else
                std::printf(" %10s", "-");
        }
        std::printf("\n");
    }
    for (int64_t items : kScalingItems)
    {
        const std::optional<double> one = timeOf(items, 1);
        const std::optional<double> four = timeOf(items, 4);
        if (!one || !four || *one <= 0)
            continue;
        // Beside the busy loops, no worker count may make the chain slower than one worker.
        if (loops > 0)
        {
            std::printf("ratio %s, %lld %s, 4 workers \u00f7 1 worker beside busy loops: %.2f (target at most 1.0)\n",
                        path.c_str(), static_cast<long long>(items), itemName, *four / *one);
            continue;
        }
        const bool largest = items == kScalingItems.back();
        std::printf("ratio %s, %lld %s, 4 workers \u00f7 1 worker: %.2f%s\n", path.c_str(), static_cast<long long>(items),
                    itemName, *four / *one, largest ? " (target at most 0.6)" : "");
    }
}

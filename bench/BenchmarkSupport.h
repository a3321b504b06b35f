// Shared pieces of the benchmark programs: the engine set-up of the main thread, and a console
// reporter that keeps the time of every run so a program can print ratios after the table.
// Main thread only. The reporter is owned by the program's `main`; its times are read once
// `benchmark::RunSpecifiedBenchmarks` has returned.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Records the calling thread as the engine's main thread and gives it its allocators. The program
// calls `GetMemoryManager().ThreadCleanup()` itself once the engine objects it made are gone.
inline void InitializeEngineMainThread()
{
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
}

// Prints the usual table and keeps the adjusted real time of every measured run (aggregates and
// runs that failed are left out), by thread count and run name. A run's name is its function name,
// followed by "/" and its arguments when it has any (e.g. "BM_Hash/64").
class RunTimeReporter : public benchmark::ConsoleReporter
{
public:
    using TimesByName = std::map<std::string, double>;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            m_Times[int(run.threads)][name] = run.GetAdjustedRealTime();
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

private:
    std::map<int, TimesByName> m_Times;
};

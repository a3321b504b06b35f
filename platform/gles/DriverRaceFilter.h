// The ThreadSanitizer filter of the software rasteriser's own races. Mesa's llvmpipe synchronises
// its worker threads in code ThreadSanitizer does not see (the driver is not instrumented), so it
// reports races between two accesses of the driver. A suppression by library ("race:<driver>")
// would also hide a race between this code and the driver (a buffer we write while the driver
// reads it), since a suppression matches a frame of either stack; this filter hides a data race
// only when the top frame of every access of the report lies inside the driver.
//
// Include this header in exactly one file of an executable that draws through the driver (its
// main): it defines the sanitizer's report hook there, which the executable's symbol overrides.
// Without ThreadSanitizer it defines nothing.
#pragma once

#if defined(__SANITIZE_THREAD__)

#include <cstring>
#include <dlfcn.h>

extern "C" void* __tsan_get_current_report();
extern "C" int __tsan_get_report_data(void* report, const char** description, int* count, int* stackCount,
                                      int* mopCount, int* locationCount, int* mutexCount, int* threadCount,
                                      int* uniqueTidCount, void** sleepTrace, unsigned long traceSize);
extern "C" int __tsan_get_report_mop(void* report, unsigned long index, int* tid, void** address, int* size,
                                     int* write, int* atomic, void** trace, unsigned long traceSize);

namespace DriverRaceFilter
{
inline constexpr const char* kDriverFile = "swrast_dri.so";

// Whether pc lies in a loaded file of that name.
inline bool IsInside(void* pc, const char* fileName)
{
    Dl_info info;
    if (pc == nullptr || dladdr(pc, &info) == 0 || info.dli_fname == nullptr)
        return false;
    const char* slash = std::strrchr(info.dli_fname, '/');
    return std::strcmp(slash != nullptr ? slash + 1 : info.dli_fname, fileName) == 0;
}

// Whether the report being made is a data race whose accesses all happen inside the driver.
inline bool IsDriverOnlyRace()
{
    void* report = __tsan_get_current_report();
    const char* description = nullptr;
    int count = 0, stacks = 0, accesses = 0, locations = 0, mutexes = 0, threads = 0, tids = 0;
    void* sleepTrace[1] = {nullptr};
    if (report == nullptr || __tsan_get_report_data(report, &description, &count, &stacks, &accesses, &locations,
                                                    &mutexes, &threads, &tids, sleepTrace, 1) == 0)
        return false;
    if (description == nullptr || std::strcmp(description, "data-race") != 0 || accesses < 2)
        return false;
    for (int i = 0; i < accesses; ++i)
    {
        int tid = 0, size = 0, write = 0, atomic = 0;
        void* address = nullptr;
        void* top[1] = {nullptr};
        if (__tsan_get_report_mop(report, static_cast<unsigned long>(i), &tid, &address, &size, &write, &atomic, top,
                                  1) == 0 ||
            !IsInside(top[0], kDriverFile))
            return false;
    }
    return true;
}
} // namespace DriverRaceFilter

namespace __tsan
{
struct ReportDesc;
// The sanitizer's hook on every report before it is printed: true drops the report.
bool OnReport(const ReportDesc*, bool suppressed)
{
    return suppressed || DriverRaceFilter::IsDriverOnlyRace();
}
} // namespace __tsan

#endif

// The ThreadSanitizer filter of the software rasteriser's own races. Mesa's llvmpipe synchronises
// its worker threads in code ThreadSanitizer does not see (the driver is not instrumented), so it
// reports races between two accesses of the driver (its mutexes and condition variables destroyed
// while, as far as the sanitizer can tell, another of its threads still uses them). A suppression
// by library ("race:<driver>") would also hide a race between this code and the driver (a buffer
// we write while the driver reads it), since a suppression matches a frame of either stack; this
// filter hides a data race only when every access of the report is the driver's: past the
// sanitizer's own frames (the interceptor of the pthread or memory call the access went through),
// the C library's and code of no file (the driver's compiled shaders), the first frame of each
// access lies inside the driver. An access whose first such frame is ours fails the run.
//
// Include this header in exactly one file of an executable (its main, or the test programs' common
// support object): it defines the sanitizer's report hook there, which the executable's symbol
// overrides. Without ThreadSanitizer it defines nothing.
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
// Frames looked at per access.
inline constexpr unsigned long kTraceFrames = 64;

inline const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

inline bool StartsWith(const char* text, const char* prefix)
{
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The sanitizer's runtime as a file of its own (null when it is linked into the executable).
inline const char* SanitizerFile()
{
    static const char* const file = [] {
        Dl_info runtime;
        Dl_info program;
        if (dladdr(reinterpret_cast<void*>(&__tsan_get_current_report), &runtime) == 0 ||
            runtime.dli_fname == nullptr)
            return static_cast<const char*>(nullptr);
        // The executable's own file: the runtime linked into it is not a file apart.
        if (dladdr(reinterpret_cast<void*>(&BaseName), &program) != 0 && program.dli_fname != nullptr &&
            std::strcmp(program.dli_fname, runtime.dli_fname) == 0)
            return static_cast<const char*>(nullptr);
        return runtime.dli_fname;
    }();
    return file;
}

enum class FrameOwner
{
    kPassThrough, // the sanitizer's runtime, the C library, code of no file
    kDriver,
    kOther, // ours, or any other library
};

inline FrameOwner OwnerOf(void* pc)
{
    Dl_info info;
    if (dladdr(pc, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return FrameOwner::kPassThrough;
    const char* sanitizer = SanitizerFile();
    if ((sanitizer != nullptr && std::strcmp(info.dli_fname, sanitizer) == 0) ||
        StartsWith(info.dli_sname, "__interceptor_") || StartsWith(info.dli_sname, "___interceptor_") ||
        StartsWith(info.dli_sname, "__tsan_"))
        return FrameOwner::kPassThrough;
    const char* file = BaseName(info.dli_fname);
    if (StartsWith(file, "libc.so") || StartsWith(file, "libpthread.so") || StartsWith(file, "ld-linux"))
        return FrameOwner::kPassThrough;
    return std::strcmp(file, kDriverFile) == 0 ? FrameOwner::kDriver : FrameOwner::kOther;
}

// Whether the first frame of the trace past the pass-through frames lies inside the driver.
inline bool IsDriverAccess(void* const* trace, unsigned long frames)
{
    for (unsigned long i = 0; i < frames && trace[i] != nullptr; ++i)
    {
        // Return addresses point past their call: one byte back is inside the calling code.
        void* pc = i == 0 ? trace[i] : static_cast<char*>(trace[i]) - 1;
        const FrameOwner owner = OwnerOf(pc);
        if (owner != FrameOwner::kPassThrough)
            return owner == FrameOwner::kDriver;
    }
    return false;
}

// Whether the report being made is a data race whose accesses are all the driver's.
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
        void* trace[kTraceFrames] = {};
        if (__tsan_get_report_mop(report, static_cast<unsigned long>(i), &tid, &address, &size, &write, &atomic, trace,
                                  kTraceFrames) == 0 ||
            !IsDriverAccess(trace, kTraceFrames))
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

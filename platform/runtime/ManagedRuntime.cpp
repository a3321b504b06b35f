#include "platform/runtime/ManagedRuntime.h"

#include "platform/runtime/Domain.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/internal/AllocationCache.h"
#include "platform/runtime/internal/CoreLibrary.h"
#include "platform/runtime/internal/GcApi.h"
#include "platform/runtime/internal/AsyncCallWorkers.h"
#include "platform/runtime/internal/ThreadState.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Runtime
{
namespace
{
// The collector starts with this much heap: a small heap is collected every few thousand
// allocations, and each collection stops every attached thread.
constexpr size_t kInitialHeapBytes = 32u << 20;

std::atomic<bool> s_Initialized{false};
std::atomic<ErrorHandler> s_ErrorHandler{nullptr};

// The header layout every piece of code that addresses managed memory relies on.
bool CheckObjectLayout()
{
    alignas(System::Object) unsigned char storage[sizeof(System::Object)] = {};
    Class* const marker = reinterpret_cast<Class*>(storage);
    *reinterpret_cast<Class**>(storage + kClassPointerOffset) = marker;
    System::Object* object = new (storage) System::Object;
    const bool ok = sizeof(System::Object) == static_cast<size_t>(kObjectHeaderSize) &&
                    reinterpret_cast<unsigned char*>(object) == storage && object->GetClass() == marker;
    return ok;
}

// Left to itself the collector starts about one marker thread per online processor, whatever
// the processors this process may run on: pinned to two processors of a large machine, over a
// dozen markers would take turns on those two at every collection. So it is given as many
// markers as the process may use (one for one processor: the collecting thread marks alone).
// The user's own choice stays: the collector reads GC_MARKERS and GC_NPROCS itself. With every
// online processor allowed the collector decides as before.
void ChooseMarkerCount()
{
    if (std::getenv("GC_MARKERS") != nullptr || std::getenv("GC_NPROCS") != nullptr)
        return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    const long processors = CPU_COUNT(&allowed);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (processors <= 0 || (online > 0 && processors >= online))
        return;
    constexpr long kMostMarkers = 16; // the collector's own limit
    GC_set_markers_count(static_cast<unsigned>(processors < kMostMarkers ? processors : kMostMarkers));
}

// The collector starts itself at the first managed allocation, and a program may allocate before
// Initialize (a window run of the player makes the offline packet codec's buffers first): the count
// set after that start is not read, and the collector ran as many markers as online processors.
// So the count is chosen when this library is loaded too, before anything can allocate; Initialize
// chooses again, which counts where the collector has not started yet.
struct MarkerCountAtLoad
{
    MarkerCountAtLoad() { ChooseMarkerCount(); }
} s_MarkerCountAtLoad;
} // namespace

bool ManagedRuntime::Initialize(const char* rootDomainName)
{
    if (s_Initialized.load())
        return true;
    if (!CheckObjectLayout())
    {
        ReportError("The managed object header does not have the expected 16-byte layout");
        return false;
    }
    ChooseMarkerCount();
    GC_INIT();
    GC_allow_register_threads();
    GC_set_finalize_on_demand(1);
    GC_expand_hp(kInitialHeapBytes);
    internal::CreateAllocationCache();

    Domain* root = Domain::CreateRoot(rootDomainName);
    ManagedThread* mainThread = new ManagedThread();
    mainThread->m_Domain = root;
    mainThread->m_IsMain = true;
    mainThread->m_InFlight = static_cast<System::Exception**>(GC_MALLOC_UNCOLLECTABLE(16 * sizeof(System::Exception*)));
    s_Initialized.store(true);
    internal::SetMainThread(mainThread);
    internal::RegisterCoreLibrary();
    return true;
}

void ManagedRuntime::Shutdown()
{
    if (!s_Initialized.load())
        return;
    internal::StopAsyncCallWorkers();
    GarbageCollector::RunPendingFinalizers();
    s_Initialized.store(false);
}

bool ManagedRuntime::IsInitialized()
{
    return s_Initialized.load();
}

void ManagedRuntime::SetErrorHandler(ErrorHandler handler)
{
    s_ErrorHandler.store(handler);
}

void ManagedRuntime::ReportError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportErrorV(format, arguments);
    va_end(arguments);
}

void ManagedRuntime::ReportErrorV(const char* format, va_list arguments)
{
    char buffer[1024];
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    std::string message;
    if (length >= static_cast<int>(sizeof(buffer)))
    {
        message.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(message.data(), message.size(), format, arguments);
        message.resize(static_cast<size_t>(length));
    }
    else
    {
        message = length > 0 ? buffer : "";
    }
    ErrorHandler handler = s_ErrorHandler.load();
    if (handler != nullptr)
        handler(message.c_str());
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}
} // namespace Runtime

// Unpacks arbitrary bytes as a downloaded content pack through the LZ4 job front into a sandboxed
// persistent folder, its routine and the routines it yields stepped to their end as the routine
// manager runs them. Whatever the entry names (absolute, "..",
// backslashes, NUL characters), no file may appear outside the persistent folder: after each
// input the sandbox around it must hold that folder only. A refused or damaged pack raises the
// class library's errors. Any crash, sanitizer report, other escape or stray file is a finding.
#include "FrameworkFuzzSetup.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/lz4/Lz4JobMgr.h"
#include "game/framework/lz4/PackUnpacker.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Exception.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::string g_Sandbox;
std::string g_Persistent;

bool InitializeUnpackFuzzing()
{
    InitializeFrameworkFuzzing();
    RegisterCoreInternalCalls();
    RegisterPackUnpackerClasses(Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"));
    g_Sandbox = "/tmp/nuvra-fuzz-unpack-" + std::to_string(getpid());
    g_Persistent = g_Sandbox + "/box/persistent";
    std::filesystem::remove_all(g_Sandbox);
    std::filesystem::create_directories(g_Persistent);
    SetDocumentsFolder(g_Persistent);
    // The sandbox goes with the process (each replay or fuzzing run makes its own).
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_Sandbox, ignored);
    });
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeUnpackFuzzing();
    (void)initialized;
    if (size > (1u << 20))
        return 0;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    uint32_t handle = 0;
    try
    {
        // The outer routine is held by a handle: the native stack below is not scanned by the collector
        // (each nested routine is held by the one that yielded it).
        System::Collections::IEnumerator* outer = Lz4JobMgr::get_Instance()->Unpack(bytes);
        handle = Runtime::GCHandle::New(dynamic_cast<System::Object*>(outer));
        std::vector<System::Collections::IEnumerator*> stack{outer};
        for (int steps = 0; steps < 10000 && !stack.empty(); ++steps)
        {
            System::Collections::IEnumerator* routine = stack.back();
            if (!routine->MoveNext())
            {
                stack.pop_back();
                continue;
            }
            if (auto* nested = dynamic_cast<System::Collections::IEnumerator*>(routine->get_Current()))
                stack.push_back(nested);
        }
    }
    catch (System::Exception*)
    {
    }
    if (handle != 0)
        Runtime::GCHandle::Free(handle);
    for (const auto& item : std::filesystem::directory_iterator(g_Sandbox))
        if (item.path().filename() != "box")
            std::abort();
    for (const auto& item : std::filesystem::directory_iterator(g_Sandbox + "/box"))
        if (item.path().filename() != "persistent")
            std::abort();
    for (const auto& item : std::filesystem::directory_iterator(g_Persistent))
        std::filesystem::remove_all(item.path());
    return 0;
}

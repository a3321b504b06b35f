// Unpacks arbitrary bytes as a downloaded content pack into a sandboxed persistent folder, with
// the pack unpacker's routine stepped to its end. Whatever the entry names (absolute, "..",
// backslashes, NUL characters), no file may appear outside the persistent folder: after each
// input the sandbox around it must hold that folder only. A refused or damaged pack raises the
// class library's errors. Any crash, sanitizer report, other escape or stray file is a finding.
#include "FrameworkFuzzSetup.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/world/lz4/PackUnpacker.h"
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
    try
    {
        System::Collections::IEnumerator* routine = PackUnpacker::get_Instance()->UnpackPack(bytes);
        for (int steps = 0; steps < 10000 && routine->MoveNext(); ++steps)
        {
        }
    }
    catch (System::Exception*)
    {
    }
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

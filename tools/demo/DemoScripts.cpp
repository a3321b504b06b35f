#include "tools/demo/DemoScripts.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <atomic>

const char* const kDemoAssemblyName = "Assembly-CSharp.dll";
const char* const kDemoNamespace = "Demo";
const char* const kUpdateCounterClassName = "UpdateCounter";

namespace
{
std::atomic<int64_t> gAwakeCalls{0};
std::atomic<int64_t> gStartCalls{0};
std::atomic<int64_t> gUpdateCalls{0};
} // namespace

namespace Demo
{
void UpdateCounter::Awake() { ++gAwakeCalls; }
void UpdateCounter::Start() { ++gStartCalls; }
void UpdateCounter::Update() { ++gUpdateCalls; }

void UpdateCounter::RegisterClass(Runtime::ClassBuilder<UpdateCounter>& builder)
{
    builder.Method<&UpdateCounter::Awake>("Awake");
    builder.Method<&UpdateCounter::Start>("Start");
    builder.Method<&UpdateCounter::Update>("Update");
}
} // namespace Demo

void RegisterDemoScripts()
{
    RegisterNuvraEngineCoreClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kUpdateCounterClassName) == nullptr)
        Runtime::RegisterClass<Demo::UpdateCounter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                               kUpdateCounterClassName);
}

DemoScriptCounts GetDemoScriptCounts()
{
    return DemoScriptCounts{gAwakeCalls.load(), gStartCalls.load(), gUpdateCalls.load()};
}

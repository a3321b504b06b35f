/*
 * Makes script behaviours leave a trace that native code can read back: their calls raise counters
 * in this process, and GetDemoScriptCounts returns these with the mover's last position. The
 * UpdateCounter instances share the totals, but only the one on the object found in Start moves it
 * and runs the FrameTicker coroutine. RegisterDemoScripts also registers the scripts of the
 * physics, particle, animation and animator demos.
 */
#include "tools/demo/DemoScripts.h"

#include "tools/demo/DemoAnimation.h"
#include "tools/demo/DemoAnimator.h"
#include "tools/demo/DemoParticles.h"
#include "tools/demo/DemoPhysics.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <atomic>

const char* const kDemoAssemblyName = "NuvraGameScript.dll";
const char* const kDemoNamespace = "Demo";
const char* const kDemoShowcaseTag = "EngineDemo";
const char* const kUpdateCounterClassName = "UpdateCounter";

namespace
{
std::atomic<int64_t> gAwakeCalls{0};
std::atomic<int64_t> gStartCalls{0};
std::atomic<int64_t> gUpdateCalls{0};
std::atomic<int64_t> gCoroutineSteps{0};
// Plain floats, unlike the counters; stays at the origin until the mover's first Update.
NuvraEngine::Vector3 gMoverPosition{0.0f, 0.0f, 0.0f};
} // namespace

namespace Demo
{
// Counts a step and waits for the next frame, for ever.
class FrameTicker : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        ++gCoroutineSteps;
        // True means there is more to come, so the coroutine never ends by itself.
        return true;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<FrameTicker>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual;
        builder.Method<&FrameTicker::MoveNext>("MoveNext", flags);
        builder.Method<&FrameTicker::get_Current>("get_Current", flags);
    }
};

void UpdateCounter::Awake()
{
    ++gAwakeCalls;
}

void UpdateCounter::Start()
{
    ++gStartCalls;
    m_Mover = NuvraEngine::GameObject::Find(System::String::NewUtf8("Demo/Counter B"));
    // The counters look for the same object, so comparing it with their own one picks the mover.
    // The validity test comes first because Find may have found nothing.
    if (NuvraEngine::Object::op_Implicit(m_Mover) && NuvraEngine::Object::CompareObjects(m_Mover, get_gameObject()))
        StartCoroutine(Runtime::New<FrameTicker>());
}

void UpdateCounter::Update()
{
    ++gUpdateCalls;
    // Tested anew each frame, as the object may have been destroyed since Start; the call is
    // already counted by then.
    if (!NuvraEngine::Object::op_Implicit(m_Mover) || !NuvraEngine::Object::CompareObjects(m_Mover, get_gameObject()))
        return;
    Runtime::Ref<NuvraEngine::Transform> transform = get_transform();
    // A fixed step per frame, whatever the frame's length: 100 updates move it 1 unit along world
    // z.
    transform->Translate(NuvraEngine::Vector3{0.0f, 0.0f, 0.01f}, NuvraEngine::Space::World);
    gMoverPosition = transform->get_position();
}

void UpdateCounter::RegisterClass(Runtime::ClassBuilder<UpdateCounter>& builder)
{
    builder.Field("m_Mover", &UpdateCounter::m_Mover);
    builder.Method<&UpdateCounter::Awake>("Awake");
    builder.Method<&UpdateCounter::Start>("Start");
    builder.Method<&UpdateCounter::Update>("Update");
}
} // namespace Demo

void RegisterDemoScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kUpdateCounterClassName) == nullptr)
        Runtime::RegisterClass<Demo::UpdateCounter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                               kUpdateCounterClassName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, "FrameTicker") == nullptr)
        Runtime::RegisterClass<Demo::FrameTicker, System::Object>(game, kDemoNamespace, "FrameTicker");
    RegisterDemoPhysicsScripts();
    RegisterDemoParticleScripts();
    RegisterDemoAnimationScripts();
    RegisterDemoAnimatorScripts();
}

DemoScriptCounts GetDemoScriptCounts()
{
    // Each counter is loaded on its own, so a call made meanwhile can show in one count and not in
    // another.
    return DemoScriptCounts{gAwakeCalls.load(), gStartCalls.load(), gUpdateCalls.load(), gCoroutineSteps.load(),
                            gMoverPosition.x,   gMoverPosition.y,   gMoverPosition.z};
}

/*
 * Gives the scene tests two spawnable components and registers them, with a plain counted object,
 * in one image. Spawn and despawn notices append text to one process-wide log, which the tests
 * clear and compare as a whole; the set-up call is recorded on the component itself.
 */
#include "tests/game/lib/generic/scene/SceneGenericProbes.h"

#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

std::vector<std::string>& ProbeLog()
{
    // Built on the first call, so the log exists whoever asks first.
    static std::vector<std::string> log;
    return log;
}

namespace
{
std::string NameOf(NuvraEngine::Component* component)
{
    return System::String::ToUtf8(component->get_gameObject()->get_name());
}
} // namespace

void SpawnProbe::OnSpawn()
{
    ProbeLog().push_back("spawn " + NameOf(this));
}

void SpawnProbe::OnDespawn()
{
    ProbeLog().push_back("despawn " + NameOf(this));
}

void SpawnProbe::OnAttach(NuvraEngine::GameObject*, System::Object* argument)
{
    attachedWith = argument;
    ++attachCount;
}

void SpawnProbe::RegisterClass(Runtime::ClassBuilder<SpawnProbe>& builder)
{
    builder.Field("attachedWith", &SpawnProbe::attachedWith);
    builder.Field("attachCount", &SpawnProbe::attachCount);
}

void SideProbe::OnSpawn()
{
    // No object name here, so entries of different copies read alike.
    ProbeLog().push_back("side spawn");
}

void SideProbe::OnDespawn()
{
    ProbeLog().push_back("side despawn");
}

void RegisterSceneGenericProbes()
{
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("GenericSceneTests.dll");
    Runtime::RegisterClass<SpawnProbe, NuvraEngine::MonoBehaviour>(image, "Tests", "SpawnProbe");
    Runtime::RegisterClass<SideProbe, NuvraEngine::MonoBehaviour>(image, "Tests", "SideProbe");
    Runtime::RegisterClass<PlainObject, System::Object>(image, "Tests", "PlainObject");
}

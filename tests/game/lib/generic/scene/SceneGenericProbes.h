// Components of the generic scene tests: a probe that records its set-up call and spawn notices
// (ISpawnable) in a shared log, and a second spawnable probe beside it. Registered once in the
// image "GenericSceneTests.dll".
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/lib/generic/GameObjectPool.h"

#include <string>
#include <vector>

std::vector<std::string>& ProbeLog();

class SpawnProbe : public NuvraEngine::MonoBehaviour, public ISpawnable
{
public:
    SpawnProbe() {}
    void OnSpawn() override;
    void OnDespawn() override;
    void OnAttach(NuvraEngine::GameObject* gameObject, System::Object* argument);
    System::Object* attachedWith = nullptr;
    int32_t attachCount = 0;

    static void RegisterClass(Runtime::ClassBuilder<SpawnProbe>& builder);
};

class SideProbe final : public NuvraEngine::MonoBehaviour, public ISpawnable
{
public:
    SideProbe() {}
    void OnSpawn() override;
    void OnDespawn() override;

    static void RegisterClass(Runtime::ClassBuilder<SideProbe>&) {}
};

class PlainObject final : public System::Object
{
public:
    PlainObject() { ++s_Made; }
    static inline int32_t s_Made = 0;
    static void RegisterClass(Runtime::ClassBuilder<PlainObject>&) {}
};

void RegisterSceneGenericProbes();

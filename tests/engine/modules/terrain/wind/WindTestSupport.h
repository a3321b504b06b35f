// Test environment of the tree wind: the core classes, wind zones and the wind asset registered;
// `WindScene` moves the wind manager's clock past every earlier test and destroys what a test made.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"
#include "engine/modules/terrain/wind/WindZone.h"

#include <vector>

inline void EnsureWindTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterClassCallback(WindZone::kClassID, &WindZone::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(SpeedTreeWindAsset::kClassID, &SpeedTreeWindAsset::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    BuildMessageMasks();
}

// Objects made by a test, destroyed at its end; the manager's clock moves on past every earlier test.
class WindScene
{
public:
    WindScene()
    {
        EnsureWindTestEnvironment();
        Nuvra::SpeedTreeWindManager& manager = Nuvra::SpeedTreeWindManager::Get();
        start = manager.GetTime() + 100.0f;
        // Drops a directional sum cached by an earlier test.
        manager.Update(start);
    }
    ~WindScene()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
    }
    SpeedTreeWindAsset* Asset()
    {
        auto* asset = static_cast<SpeedTreeWindAsset*>(
            Nuvra::Object::Produce(SpeedTreeWindAsset::kClassID, 0, kMemTerrain, kCreateObjectDefault));
        m_Objects.push_back(asset->GetInstanceID());
        return asset;
    }
    WindZone& Zone(int mode, const Vector3f& position, float main, float radius = 20.0f)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Wind", true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        go->GetTransform().SetPosition(position);
        m_Objects.push_back(go->GetInstanceID());
        auto* zone = static_cast<WindZone*>(AddComponentWithClassID(*go, WindZone::kClassID, nullptr, nullptr, nullptr));
        zone->m_Mode = mode;
        zone->m_WindMain = main;
        zone->m_Radius = radius;
        return *zone;
    }
    float start = 0;

private:
    std::vector<int32_t> m_Objects;
};


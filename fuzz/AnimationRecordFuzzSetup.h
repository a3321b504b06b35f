// The set-up of the animation record harnesses: the engine's, the graphics and the animation
// module's classes with their messages, and game objects with a transform for the records to
// live on.
#pragma once

#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/animation/AnimationClassRegistration.h"

inline bool InitializeAnimationRecordFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    InitializeClassRegistry();
    InitializeManagerContext();
    InitializeMessageRegistry();
    CallClassInitializationHooks();
    BuildMessageMasks();
    return true;
}

inline Nuvra::GameObject* MakeFuzzNode(const char* name, Nuvra::Transform* parent)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    if (parent != nullptr)
        go->GetTransform().SetParent(parent);
    return go;
}

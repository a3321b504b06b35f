// The assets of scene effects: EffectAsset, the asset an effect is loaded from (its prefab), and
// EffectSettings, the component an effect prefab may carry to give its lifetime in seconds.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"
#include "game/framework/CachedBehaviour.h"

namespace NuvraEngine
{
class GameObject;
}

class EffectAsset final : public NuvraEngine::ScriptableObject
{
public:
    EffectAsset() {}
    NuvraEngine::GameObject* prefab = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<EffectAsset>& builder);
};

class EffectSettings final : public CachedBehaviour
{
public:
    EffectSettings() {}
    float lifetime = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<EffectSettings>& builder);
};

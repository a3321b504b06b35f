/*
 * Registers the prefab and lifetime fields with the runtime by name; there is no other behaviour
 * here.
 */
#include "game/world/effects/EffectAsset.h"

#include "engine/scripting/api/core/GameObject.h"

void EffectAsset::RegisterClass(Runtime::ClassBuilder<EffectAsset>& builder)
{
    builder.Field("prefab", &EffectAsset::prefab);
}

void EffectSettings::RegisterClass(Runtime::ClassBuilder<EffectSettings>& builder)
{
    builder.Field("lifetime", &EffectSettings::lifetime);
}

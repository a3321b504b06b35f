// SkillEffectRow: the four effects (SkillEffectEntry: a kind and five parameters) of a skill.
// A plain value; Init allocates the effects.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct SkillEffectEntry
{
    uint8_t kind;
    uint16_t param1;
    uint16_t param2;
    uint16_t param3;
    uint16_t param4;
    uint16_t param5;

    static void RegisterClass(Runtime::ClassBuilder<SkillEffectEntry>& builder);
};

struct SkillEffectRow
{
    static constexpr int32_t kEffectCount = 4;

    uint16_t id;
    System::ArrayOf<SkillEffectEntry>* effects;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SkillEffectRow>& builder);
};

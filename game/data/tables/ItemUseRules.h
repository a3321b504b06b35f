// ItemUseRules: how items are used beside their item-table row, a plain singleton beside the
// data manager: per item whether it is used without an amount question and, for items that
// start a timed effect, the effect, its level and the rules against an active effect of the same
// id or of the same group; per status effect its level and group. Each store replaces its table
// with the rows given (null or a count of 0: an empty table); a repeated key keeps its first
// row. Lookups answer copies; a missing key gives the zeroed row (used with an amount question,
// no effect, rules 0, group 0). The rows come from the start-up's table files
// ("ItemUseRuleTable", "EffectGroupTable": rows as they lie in memory) or from code. Main thread
// only.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
template <class T>
class ArrayOf;
}

struct ItemUseRuleRecord
{
    static constexpr uint8_t kDirectUse = 1;

    uint16_t itemId;
    uint8_t directUse;
    uint8_t effectLevel;
    uint8_t sameEffectRule;
    uint8_t sameGroupRule;
    uint16_t effectId;
};
static_assert(sizeof(ItemUseRuleRecord) == 8, "the record's bytes on file");

struct EffectGroupRecord
{
    uint16_t effectId;
    uint8_t level;
    uint8_t group;
};
static_assert(sizeof(EffectGroupRecord) == 4, "the record's bytes on file");

class ItemUseRules final : public Singleton<ItemUseRules>
{
public:
    ItemUseRules() {}

    void StoreRules(const ItemUseRuleRecord* rows, int32_t count);
    void StoreEffectGroups(const EffectGroupRecord* rows, int32_t count);

    ItemUseRuleRecord GetRule(uint16_t itemId) const;
    EffectGroupRecord GetEffectGroup(uint16_t effectId) const;

    static void RegisterClass(Runtime::ClassBuilder<ItemUseRules>& builder);

private:
    System::ArrayOf<uint8_t>* rules = nullptr;
    System::ArrayOf<uint8_t>* effectGroups = nullptr;
};

// Registers the tables' class in the game's assembly; later calls do nothing.
void RegisterItemUseRuleClasses();

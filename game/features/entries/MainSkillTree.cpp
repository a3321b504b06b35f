/*
 * Forwards skill questions to a set of function pointers held in one file-wide slot. Until Install
 * fills the slot, or where a single pointer is null, the queries answer false or 0 and Refresh
 * does nothing.
 */
#include "game/features/entries/MainSkillTree.h"

namespace
{
MainSkillTree::Hooks s_MainSkillHooks;
}

namespace MainSkillTree
{
Hooks Install(const Hooks& hooks)
{
    // The old set is copied out before it is overwritten, so a caller can put it back with a
    // second Install.
    const Hooks before = s_MainSkillHooks;
    s_MainSkillHooks = hooks;
    return before;
}

void Refresh()
{
    if (s_MainSkillHooks.refresh != nullptr)
        s_MainSkillHooks.refresh();
}

bool IsOpen(uint16_t skillId) { return s_MainSkillHooks.isOpen != nullptr && s_MainSkillHooks.isOpen(skillId); }

bool IsAtMax(uint16_t skillId, int32_t level)
{
    return s_MainSkillHooks.isAtMax != nullptr && s_MainSkillHooks.isAtMax(skillId, level);
}

uint16_t RequiredLevel(uint16_t skillId)
{
    return s_MainSkillHooks.requiredLevel != nullptr ? s_MainSkillHooks.requiredLevel(skillId) : 0;
}

uint32_t Cost(uint16_t skillId, int32_t level)
{
    return s_MainSkillHooks.cost != nullptr ? s_MainSkillHooks.cost(skillId, level) : 0;
}
} // namespace MainSkillTree

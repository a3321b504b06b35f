#include "game/features/entries/EntryListMgr.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/features/upgrade/Window131Mgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// Window 15 and the owned-entry notices train the main unit's skills as the nodes of its character.
void InstallMainUnitTraining()
{
    MainSkillTree::Hooks training;
    training.refresh = [] { CharacterNodeMgr::get_Instance()->Load(0); };
    training.isOpen = [](uint16_t skillId) { return CharacterNodeMgr::get_Instance()->IsNodeUnlocked(skillId); };
    training.isAtMax = [](uint16_t skillId, int32_t level) { return CharacterNodeMgr::get_Instance()->IsAtMaxLevel(skillId, level); };
    training.requiredLevel = [](uint16_t skillId) { return CharacterNodeMgr::get_Instance()->GetRequiredLevel(skillId); };
    training.cost = [](uint16_t skillId, int32_t level) {
        return static_cast<uint32_t>(CharacterNodeMgr::get_Instance()->GetNodeValueAtLevel(skillId, level));
    };
    MainSkillTree::Install(training);
}

// At logout the inspected character, its nodes and the pending keys are forgotten.
void ResetCharacterNodes()
{
    CharacterNodeMgr::get_Instance()->Reset();
}
} // namespace

// The character's nodes (with their logout reset), the main unit's training over them and window
// 131's manager.
void RegisterUpgrade()
{
    RegisterCharacterNodeClasses();
    RegisterWindow131Classes();
    InstallMainUnitTraining();
    AddSessionResetStep({"CharacterNodeMgr::Reset", &ResetCharacterNodes});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterUpgradeHandlers()
{
    CharacterNodeMgr::RegisterHandlers();
    SceneUpgradeMgr::RegisterHandlers();
}

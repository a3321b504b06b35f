/*
 * Describes the battle rules' types to the runtime under one image, so that each is registered
 * there by name. One guarded function does it all in a single pass: it creates the image, then
 * hands it to the registrations of the value types and, after them, of the managed classes. A
 * class registration names the base class as its second type argument.
 */
#include "game/features/battle/rules/BattleRulesClasses.h"

#include "game/framework/CachedBehaviour.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattlePlayerEntry.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRoundEntry.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterBattleRulesClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made while the registrations run returns at once and
    // the image is not created twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<BattleRoundEntry>(game, "", "BattleRoundEntry");
    Runtime::RegisterValueType<EffectLine>(game, "", "EffectLine");
    Runtime::RegisterValueType<FightTargetResult>(game, "", "FightTargetResult");
    Runtime::RegisterValueType<StoredUnitRecord>(game, "", "StoredUnitRecord");
    Runtime::RegisterValueType<RoundCommand>(game, "", "RoundCommand");
    Runtime::RegisterValueType<BattlePlayerEntry>(game, "", "BattlePlayerEntry");
    Runtime::RegisterClass<RoundCommandList, System::Object>(game, "", "RoundCommandList");
    Runtime::RegisterClass<FightInfoBox, System::Object>(game, "", "FightInfoBox");
    Runtime::RegisterClass<BattleManData, System::Object>(game, "", "BattleManData");
    Runtime::RegisterClass<BattleMgr, CachedBehaviour>(game, "", "BattleMgr");
    Runtime::RegisterClass<BattleRecordStore, CachedBehaviour>(game, "", "BattleRecordStore");
    Runtime::RegisterClass<BattleGroundEffects, System::Object>(game, "", "BattleGroundEffects");
    // The base repeats the one in the class declaration, here CachedBehaviour; change both
    // together.
    Runtime::RegisterClass<BattleSlotAnchors, CachedBehaviour>(game, "", "BattleSlotAnchors");
}

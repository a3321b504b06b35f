#include "game/world/battle/BattlePresentationClasses.h"

#include "game/framework/GameFrameworkClasses.h"
#include "game/world/battle/BattleActionQueue.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterBattlePresentationClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<BattleActionStep, System::MulticastDelegate>(game, "", "BattleActionStep");
    Runtime::RegisterClass<BattleActionQueue, CachedBehaviour>(game, "", "BattleActionQueue");
    Runtime::RegisterValueType<BattlePopupEntry>(game, "", "BattlePopupEntry");
    Runtime::RegisterClass<BattleUnitView, System::Object>(game, "", "BattleUnitView");
}

/*
 * Enters the shared list rows into the game's script image, with the classes they build on
 * registered first: the UI base, the scroll list, the item cells and the level-reward records.
 */
#include "game/features/common/views/WindowListItemClasses.h"

#include "engine/ui/UIClasses.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/common/views/LevelRewardItem.h"
#include "game/features/common/views/OwnedWindowItem.h"
#include "game/features/common/views/Window25Item.h"
#include "game/features/common/views/Window60Item.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterWindowListItemClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below rather than after them, so a registration that led back here
    // would return at once instead of starting over.
    s_Registered = true;
    // The rows are UI behaviours.
    RegisterNuvraEngineUIClasses();
    RegisterLoopScrollListClasses();
    RegisterItemCellClasses();
    RegisterItemDisplayClasses();
    RegisterLevelRewardClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window25Item, NuvraEngine::UI::UIBehaviour>(game, "", "Window25Item");
    Runtime::RegisterClass<Window60Item, NuvraEngine::UI::UIBehaviour>(game, "", "Window60Item");
    Runtime::RegisterClass<OwnedWindowItem, NuvraEngine::UI::UIBehaviour>(game, "", "OwnedWindowItem");
    // This helper has no guard of its own and relies on the flag above.
    RegisterLevelRewardItemClasses(game);
}

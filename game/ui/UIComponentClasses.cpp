/*
 * Adds the sprite cache, its two load routines, the sprite list asset and the game's UI components
 * to the runtime's class registry, under the image "NuvraGameScript.dll". One function does all of
 * it, guarded by a flag so that a second call returns at once. It first runs the registrations it
 * builds on, then adds its own types, with enums and value types placed ahead of the component
 * they are listed with. This function and RegisterGameUIClasses call each other, so either may be
 * the entry point and the flags end the loop.
 */
#include "game/ui/UIComponentClasses.h"

#include "engine/ui/Button.h"
#include "game/framework/CachedBehaviour.h"
#include "game/ui/CenteredRow.h"
#include "game/ui/ComposedLabel.h"
#include "game/ui/DoubleClickListener.h"
#include "game/ui/DraggableRawImage.h"
#include "game/ui/DropdownList.h"
#include "game/ui/ExpandableListPanel.h"
#include "game/ui/InputFieldTextOffset.h"
#include "game/ui/ItemGroup.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/PagedItemList.h"
#include "game/ui/PressButton.h"
#include "game/ui/PressReleaseButton.h"
#include "game/ui/RowHighlight.h"
#include "game/ui/SpriteFrameAnimation.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UISpriteList.h"
#include "game/ui/internal/UIAssetCacheRoutines.h"
#include "game/ui/views/ViewClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterGameUIComponentClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Must be set before the next call. RegisterGameUIClasses calls this function again, and that
    // inner call has to find the flag set and return, or the two would recurse without end.
    s_Registered = true;
    // Entered from here, this call registers the window manager's types, the effects, the markup
    // texts and the helpers before anything below is added. Entered from RegisterGameUIClasses, it
    // returns at once, because that function has already registered its own types by then.
    RegisterGameUIClasses();
    RegisterDragHandlerClasses();
    RegisterRowHighlightClasses();
    RegisterDropdownListClasses();
    RegisterDragScriptClasses();
    RegisterUIBehaviourClasses();
    RegisterExpandableListClasses();
    RegisterPagedItemListClasses();
    RegisterLoopScrollListClasses();
    RegisterGameViewClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<UIAssetCache, CachedBehaviour>(game, "", "UIAssetCache");
    Runtime::RegisterClass<UISpriteList, NuvraEngine::ScriptableObject>(game, "", "UISpriteList");
    Runtime::RegisterClass<UIPreloadRoutine>(game, "", "UIPreloadRoutine");
    Runtime::RegisterClass<UIAssetLoadRoutine>(game, "", "UIAssetLoadRoutine");

    Runtime::RegisterEnum<RowAxis>(game, "", "RowAxis",
                                   {{"Horizontal", RowAxis::Horizontal}, {"Vertical", RowAxis::Vertical}});
    Runtime::RegisterClass<CenteredRow, NuvraEngine::MonoBehaviour>(game, "", "CenteredRow");
    // Derives from DragHandler, not directly from MonoBehaviour like the component above it.
    Runtime::RegisterClass<DraggableRawImage, DragHandler>(game, "", "DraggableRawImage");

    Runtime::RegisterClass<DoubleClickListener, CachedBehaviour>(game, "", "DoubleClickListener");
    // The three press variants share the engine's Button as base, while the double-click listener
    // is a plain CachedBehaviour.
    Runtime::RegisterClass<PressReleaseButton, NuvraEngine::UI::Button>(game, "", "PressReleaseButton");
    Runtime::RegisterClass<PressButton, NuvraEngine::UI::Button>(game, "", "PressButton");
    Runtime::RegisterClass<LongPressButton, NuvraEngine::UI::Button>(game, "", "LongPressButton");

    Runtime::RegisterClass<SpriteFrameAnimation, NuvraEngine::MonoBehaviour>(game, "", "SpriteFrameAnimation");
    Runtime::RegisterClass<SpriteFrameAnimator, NuvraEngine::MonoBehaviour>(game, "", "SpriteFrameAnimator");

    Runtime::RegisterValueType<ItemVisuals>(game, "", "ItemVisuals");
    Runtime::RegisterValueType<ButtonItem>(game, "", "ButtonItem");
    Runtime::RegisterValueType<ToggleItem>(game, "", "ToggleItem");
    Runtime::RegisterValueType<ButtonItemGroup>(game, "", "ButtonItemGroup");
    Runtime::RegisterValueType<ToggleItemGroup>(game, "", "ToggleItemGroup");
    Runtime::RegisterEnum<ItemGroupMode>(game, "", "ItemGroupMode",
                                         {{"None", ItemGroupMode::None},
                                          {"Children", ItemGroupMode::Children},
                                          {"Buttons", ItemGroupMode::Buttons},
                                          {"Toggles", ItemGroupMode::Toggles}});
    Runtime::RegisterClass<ItemGroup, CachedBehaviour>(game, "", "ItemGroup");
}

/*
 * Gathers the window layouts, sprites, ready-made prefabs and unit models that go into the tools'
 * window bundle, and writes that bundle to a file. Two bench windows, a list and a single icon,
 * are described here and can also be built into a small bundle of their own; the other windows
 * come from their own layout sources. Layouts look up script classes when they are built, so class
 * registration has to run first, and the file writer does that before it hands over the callback
 * that collects the parts.
 */
#include "tools/windows/MemberActivityLayouts.h"
#include "tools/windows/BenchWindows.h"
#include "tools/windows/CellWindowLayouts.h"
#include "tools/windows/CharacterNodeLayouts.h"
#include "tools/windows/TrioPickLayouts.h"
#include "tools/windows/ChallengeLayouts.h"
#include "tools/windows/DrawLayouts.h"
#include "tools/windows/ItemAdvanceLayouts.h"
#include "tools/windows/TimedGiftLayouts.h"
#include "tools/windows/CharacterChoiceLayouts.h"
#include "tools/windows/InfoWindowLayouts.h"
#include "tools/windows/ItemDetailLayouts.h"
#include "tools/windows/ItemSetLayouts.h"
#include "tools/windows/UnitListLayouts.h"
#include "tools/windows/PanelWindowLayouts.h"
#include "tools/windows/MailContactLayouts.h"
#include "tools/windows/TaskPointsLayouts.h"
#include "tools/windows/EventTaskLayouts.h"
#include "tools/windows/ActivityPageLayouts.h"
#include "tools/windows/PuzzleLayouts.h"
#include "tools/windows/FeatureMenuLayouts.h"
#include "tools/windows/RewardWindowLayouts.h"

#include "game/features/badges/Window113Mgr.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/debug/views/DebugPanelWindow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/guild/views/MemberGroupWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tools/ui/MeshPrefabAssets.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ActivityPrefabs.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/ChatWindowLayouts.h"
#include "tools/windows/CollectionPrefabs.h"
#include "tools/windows/CreationWindowLayouts.h"
#include "tools/windows/EntryCatalogLayouts.h"
#include "tools/windows/DevPanelLayouts.h"
#include "tools/windows/ComposePrefabs.h"
#include "tools/windows/LeaderboardLayouts.h"
#include "tools/windows/MapWindowLayouts.h"
#include "tools/windows/MarketPrefabs.h"
#include "tools/windows/RefineWindowLayouts.h"
#include "tools/windows/StoryWindowLayouts.h"
#include "tools/windows/TalentTreeLayouts.h"
#include "tools/windows/TeamWindowLayouts.h"
#include "tools/windows/TierProgressPrefabs.h"
#include "tools/windows/MemberGroupLayouts.h"
#include "tools/windows/NoticeDialogLayouts.h"
#include "tools/windows/OpenedWindowClasses.h"
#include "tools/windows/ModelPlayPrefabs.h"
#include "tools/windows/PlayerCardLayouts.h"
#include "tools/windows/RecycleLayouts.h"
#include "tools/windows/SettingsWindowLayouts.h"
#include "tools/windows/ShopPrefabs.h"
#include "tools/windows/SlotItemLayouts.h"
#include "tools/windows/StageWindowLayouts.h"
#include "tools/windows/StepChainLayouts.h"
#include "tools/windows/UnitTitleBonusLayouts.h"
#include "tools/windows/SlotItemTrainingLayouts.h"
#include "tools/windows/UnitTrainingLayouts.h"
#include "tools/windows/UnitWindowLayouts.h"
#include "tools/windows/UnitInfoLayouts.h"
#include "tools/windows/UnitUpgradeLayouts.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <string>

// The first string of a row is the serialized field of BenchListWindow that the widget is bound
// to, so "title" and "list" must match the names given in its RegisterClass. Sizes and colours
// come from BenchListLayout, which the window reads again at run time for its font sizes.
WindowLayout BenchListWindowLayout()
{
    LayoutField titleRow{"title", LayoutWidget::Text, "Title", BenchListLayout::kTitleCentre, BenchListLayout::kTitleSize};
    titleRow.fontSize = BenchListLayout::kTitleFontSize;
    titleRow.colour = BenchListLayout::kTitleColour;
    LayoutField listRow{"list", LayoutWidget::List, "List", BenchListLayout::kListCentre, BenchListLayout::kListSize, BenchListLayout::kPanelSprite};
    listRow.fontSize = BenchListLayout::kLineFontSize;
    listRow.colour = BenchListLayout::kLineColour;
    listRow.lineHeight = BenchListLayout::kLineHeight;
    // The area is 432 high at 48 a line, so 9 whole lines fit and 10 can show while scrolled
    // part-way; a pool of 14 stays above that. Changing the line height or the list size means
    // checking this count again.
    listRow.poolSize = BenchListLayout::kPoolSize;
    listRow.lineItem = Runtime::ClassOf<BenchListLine>();
    return WindowLayout{BenchListLayout::kWindowName, Runtime::ClassOf<BenchListWindow>(), {titleRow, listRow}};
}

// The class is found by name in the script image, with an empty namespace, instead of through
// ClassOf as for the list. The lookup can come back null when no such class is registered, and the
// layout is returned all the same; BenchWindowLayouts tests for that.
WindowLayout FlyIconWindowLayout()
{
    using FL = FlyIconLayout;
    Runtime::Class* klass = Runtime::MetadataRegistry::FindClass(
        Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"), "", FL::kClassName);
    LayoutField iconRow{"icon", LayoutWidget::Image, "Icon", NuvraEngine::Vector2{0.0f, 0.0f}, FL::kIconSize, FL::kIconSprite};
    return WindowLayout{FL::kWindowName, klass, {iconRow}};
}

std::vector<WindowLayout> BenchWindowLayouts()
{
    std::vector<WindowLayout> layouts = {FlyIconWindowLayout(), BenchListWindowLayout()};
    // Index 0 is the icon window only because it is put first in the list above, so the check and
    // the order belong together. Without its class the entry is dropped and the result holds just
    // the list window, which then sits at index 0.
    if (layouts[0].windowClass == nullptr)
        layouts.erase(layouts.begin());
    return layouts;
}

std::vector<UISpriteSpec> BenchSpriteSpecs()
{
    // A border of 6 on the 24 x 24 panel leaves a 12 x 12 middle to stretch, so the rim keeps its
    // width on the 800 x 432 list. The icon is drawn as a disc and has no border.
    const Vector4f border(6, 6, 6, 6);
    const Vector4f none(0, 0, 0, 0);
    return {{BenchListLayout::kPanelSprite, 24, 24, border, none, BenchListLayout::kPanelFill, ColorRGBA32(120, 130, 160, 255),
             UISpriteSpec::Shape::Box},
            {FlyIconLayout::kIconSprite, 48, 48, none, none, FlyIconLayout::kIconFill, ColorRGBA32(120, 80, 20, 255),
             UISpriteSpec::Shape::Disc}};
}

std::vector<std::pair<uint32_t, std::u16string>> BenchTextRows()
{
    std::vector<std::pair<uint32_t, std::u16string>> rows;
    rows.emplace_back(BenchListLayout::kTitleText, u"Bench List");
    for (int32_t line = 0; line < BenchListLayout::kLineCount; ++line)
    {
        const std::string text = "Line " + std::to_string(line + 1);
        // Copying char by char into UTF-16 is right only because the text is plain ASCII; a
        // caption with other characters would need a real conversion.
        rows.emplace_back(BenchListLayout::kLineTextBase + static_cast<uint32_t>(line), std::u16string(text.begin(), text.end()));
    }
    return rows;
}

// Builds a bundle of the bench windows alone and registers nothing itself. The caller has to
// register the classes beforehand, or the icon window is left out by BenchWindowLayouts without an
// error.
std::vector<uint8_t> BuildBenchWindowBundle(const std::string& bundleName, std::string& error)
{
    return BuildWindowLayoutBundle(bundleName, BenchWindowLayouts(), BenchSpriteSpecs(), error);
}

std::vector<WindowLayout> OpenedWindowLayouts()
{
    return {SlotTransferWindowLayout(), ItemRefineWindowLayout(),    TalentTreeWindowLayout(),    TeamWindowLayout(),
            MapWindowLayout(),          StoryDialogueWindowLayout(), CinematicBarsWindowLayout(), LeaderboardWindowLayout(),
            LoginWindowLayout(),        RoleCreationWindowLayout(),  ChatWindowLayout()};
}

// Registration comes before the writing because the layout and prefab builders run inside the
// callback and look classes up there. A window added to the callback therefore needs its classes
// registered in this list as well.
bool WriteBenchWindowBundleFile(const std::string& path, std::string& error)
{
    RegisterBenchWindowClasses();
    RegisterOverlayClasses();
    RegisterLineupClasses();
    RegisterFormationWindowClasses();
    RegisterPlayerInfoWindowClasses();
    RegisterSettingsClasses();
    RegisterBagPrefabClasses();
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    RegisterPlayerCardClasses();
    RegisterModelPlayPrefabClasses();
    RegisterActivityPrefabClasses();
    RegisterShopViewClasses();
    RegisterRepeatRunClasses();
    RegisterStageWindowClasses();
    RegisterEntryListClasses();
    RegisterSlotItemTrainingClasses();
    RegisterFeatureMenuClasses();
    RegisterFeatureMenuWindowClasses();
    RegisterMemberGroupWindowClasses();
    RegisterDebugPanelWindowClasses();
    RegisterProgressGridClasses();
    RegisterHudBadgeClasses();
    RegisterWindow113Classes();
    RegisterMemberGroupActivityLineClasses();
    RegisterOpenedWindowClasses();
    RegisterNoticeDialogLayoutClasses();
    RegisterPanelWindowClasses();
    RegisterCellWindowClasses();
    RegisterMailContactClasses();
    RegisterCharacterNodeLayoutClasses();
    RegisterTrioPickLayoutClasses();
    RegisterChallengeLayoutClasses();
    RegisterDrawLayoutClasses();
    RegisterCharacterChoiceLayoutClasses();
    RegisterItemAdvanceLayoutClasses();
    RegisterTimedGiftLayoutClasses();
    // The callback captures nothing, so whatever the bundle needs is made inside it, and its own
    // failure string carries the reason when building goes wrong. It returns the bundle's bytes,
    // and the writer takes the path and the caller's error.
    return WritePrefabBundleFile(
        path,
        [](std::string& failure) {
            std::vector<WindowLayout> layouts = BenchWindowLayouts();
            layouts.push_back(FormationWindowLayout());
            layouts.push_back(PlayerInfoWindowLayout());
            layouts.push_back(StageMapWindowLayout());
            layouts.push_back(StageDetailWindowLayout());
            layouts.push_back(PlayerCardWindowLayout());
            layouts.push_back(UnitTitleBonusWindowLayout());
            layouts.push_back(SlotItemPickWindowLayout());
            layouts.push_back(SlotItemStageUpWindowLayout());
            layouts.push_back(UnitInfoWindowLayout());
            layouts.push_back(UnitUpgradeWindowLayout());
            layouts.push_back(SlotItemTrainingWindowLayout());
            layouts.push_back(EntryCatalogWindowLayout());
            layouts.push_back(MemberGroupWindowLayout());
            // The range expression keeps a returned vector alive until its loop ends, so the
            // elements can be moved out instead of copied. The same pattern serves the layout,
            // sprite and prefab loops below.
            for (WindowLayout& layout : DevPanelOpenedWindowLayouts())
                layouts.push_back(std::move(layout));
            layouts.push_back(MemberActivityWindowLayout());
            for (WindowLayout& layout : OpenedWindowLayouts())
                layouts.push_back(std::move(layout));
            for (WindowLayout& layout : InfoWindowLayouts())
                layouts.push_back(std::move(layout));
            for (WindowLayout& layout : PanelWindowLayouts())
                layouts.push_back(std::move(layout));
            layouts.push_back(UnitListWindowLayout());
            for (WindowLayout& layout : CellWindowLayouts())
                layouts.push_back(std::move(layout));
            layouts.push_back(Window78Layout());
            layouts.push_back(Window77Layout());
            layouts.push_back(CharacterUpgradeWindowLayout());
            layouts.push_back(TrioPickWindowLayout());
            layouts.push_back(ChallengeWindowLayout());
            layouts.push_back(DrawPoolWindowLayout());
            layouts.push_back(CharacterChoiceWindowLayout());
            layouts.push_back(EventTaskWindowLayout());
            layouts.push_back(ActivityPageWindowLayout());
            for (WindowLayout& layout : MailContactLayouts())
                layouts.push_back(std::move(layout));
            // The function menu 21, the reward window 6 and the grants' popups 9.
            layouts.push_back(FeatureMenuWindowLayout());
            layouts.push_back(RewardWindowLayoutOf());
            layouts.push_back(PopupWindowLayout());
            layouts.push_back(ItemAdvanceWindowLayout());
            layouts.push_back(TimedGiftWindowLayout());
            // Layouts name their sprites by string, as the bench list does with "bench_panel", and
            // the pictures are collected separately here. A window that brings sprites of its own
            // needs its specs appended to this list besides its layout above.
            std::vector<UISpriteSpec> sprites = BenchSpriteSpecs();
            for (UISpriteSpec& sprite : MemberActivitySpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : ModelPlaySpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : UnitTrainingSpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : SlotItemTrainingSpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : BagSpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : TaskPointsSpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : ChatSpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : ActivitySpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : MapSpriteSpecs())
                sprites.push_back(std::move(sprite));
            for (UISpriteSpec& sprite : CellWindowSpriteSpecs())
                sprites.push_back(std::move(sprite));
            // These windows arrive as finished prefab specs, not as rows of widgets, so they
            // bypass the layout list and are handed to the bundle builder as its last argument.
            std::vector<UIPrefabSpec> prefabs = {SettingsWindowPrefab(), BagWindowPrefab(), ShopWindowPrefab(), PageLayoutWindowPrefab(),
                                                 ModelPlayWindowPrefab(), RecycleWindowPrefab(), UnitTrainingWindowPrefab(),
                                                 DevPanelWindowPrefab(), ComposeWindowPrefab(), TierProgressWindowPrefab(), MarketWindowPrefab(),
                                                 CollectionWindowPrefab(), ItemSetWindowPrefab(), ItemDetailWindowPrefab()};
            for (UIPrefabSpec& prefab : NoticeDialogPrefabs())
                prefabs.push_back(std::move(prefab));
            prefabs.push_back(TaskPointsWindowPrefab());
            prefabs.push_back(PuzzleWindowPrefab());
            // The mail and contact windows add to both lists: their layouts went in above, and
            // these are their ready-made prefabs.
            for (UIPrefabSpec& prefab : MailContactPrefabs())
                prefabs.push_back(std::move(prefab));
            // The characters' models the windows' model slots load (from this bundle, the one
            // their windows came from).
            MeshPrefabAssets models;
            // The specs rely on the mesh and material held in models, which is why it is a local
            // of the callback and not of the loop: it has to live until the bundle is built in the
            // return statement. When the humanoid cannot be made the function gives no prefabs, so
            // the loop adds nothing and the bundle is still built, without unit models.
            for (UIPrefabSpec& prefab : WindowModelPrefabs(models))
                prefabs.push_back(std::move(prefab));
            // The bundle is named "windows" whatever file path was asked for. The bytes are
            // complete before models is destroyed, since the return value is made first.
            return BuildWindowLayoutBundle("windows", layouts, sprites, failure, prefabs);
        },
        error);
}

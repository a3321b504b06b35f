/*
 * Builds the main HUD window as a prefab description and packs it with other windows into asset
 * bundles. A prefab here is a flat list of nodes that refer to their parents by index. Layout code
 * appends the nodes and keeps their indices, and a setup function on the root later turns those
 * indices into the window's fields and click handlers. One bundle builder returns bytes for a
 * caller's choice of windows; the other registers the component classes first, then writes a fixed
 * set of windows, unit models, sprites and world assets to a file. Both report problems through an
 * error string.
 */
#include "tools/windows/MainScreenPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/help/views/HelpTextWindow.h"
#include "game/features/help/views/StaticInfoWindow.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/MeshPrefabAssets.h"
#include "tools/ui/UIPrefab.h"
#include "tools/tables/TableFolder.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ActivityPrefabs.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/CellWindowLayouts.h"
#include "tools/windows/Contrast.h"
#include "tools/windows/InfoWindowLayouts.h"
#include "tools/windows/MapWindowLayouts.h"
#include "tools/windows/NoticeDialogLayouts.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/ShopPrefabs.h"
#include "tools/windows/WindowLayouts.h"
#include "tools/windows/WindowPrefabWriter.h"
#include "tools/windows/TimedGiftLayouts.h"
#include "tools/world/WorldSceneAssets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using ML = MainScreenPrefabLayout;
namespace UI = NuvraEngine::UI;

// Sets just position and size; anchors and pivot stay at UIRectSpec's defaults. The offset sums in
// this code treat (x, y) as the box's centre, with y growing upwards.
UIRectSpec HudBox(float x, float y, float width, float height)
{
    UIRectSpec rect;
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {width, height};
    return rect;
}

// Appends a node and returns its index, which serves both as the parent of later nodes and as the
// key for parts.Node and parts.Get. Indices stay valid while the vector grows, where a pointer or
// reference to a node could dangle after the next push_back. A parent has to be added before its
// children, since its index is known only then.
size_t AddNode(UIPrefabSpec& prefab, const std::string& name, int parent, UIRectSpec rect, std::vector<UIComponentSpec> parts = {})
{
    prefab.nodes.push_back(UINodeSpec{name, parent, rect, std::move(parts)});
    return prefab.nodes.size() - 1;
}

// The player panel's texts and images, by node.
struct PlayerPanelNodes
{
    // Indices into prefab.nodes, kept so that MainHudWindowPrefab can bind these nodes after the
    // panel is built.
    size_t name, level, portrait, exp, power, sceneTitle;
    // The binding reads entries 0 and 1 by number, so kCounterCount must not drop below 2.
    size_t counters[ML::kCounterCount];
};

// The player panel around the name's centre (x, y), and the counters along the top.
PlayerPanelNodes AddPlayerPanel(UIPrefabSpec& prefab, float x, float y)
{
    // The parts below hang on node 0, so the caller must have added the root already. Coordinates
    // are offsets from the name's centre, which lets the whole panel and its counters move with
    // (x, y).
    PlayerPanelNodes nodes{};
    AddNode(prefab, "PlayerPanel", 0, HudBox(x - ML::kPanelLeft, y - ML::kPanelDrop, ML::kPanelWidth, ML::kPanelHeight),
            {prefabparts::Plate(ML::kPanelBack, false)});
    const float portraitX = x - ML::kPortraitLeft;
    const float portraitY = y - ML::kPortraitDrop;
    // The unit's icon, untinted, in the portrait's frame.
    const size_t frame = AddNode(prefab, "PortraitFrame", 0, HudBox(portraitX, portraitY, ML::kPortraitSize, ML::kPortraitSize),
                                 {prefabparts::Plate(ML::kPortraitBack, false)});
    // The plate's colour is also the fill of the disc in MainScreenSpriteSpecs, so the empty
    // portrait has the same colour with or without the sprite. The sprite is found by name,
    // through the constant both places share.
    UIComponentSpec picture = prefabparts::Plate(ML::kEmptyPortrait, false);
    prefabparts::OnSpriteWhenShipped(picture, ML::kEmptyPortraitSprite);
    // Stretched over the frame with 4 units taken off each side, so the frame's plate shows as a
    // border.
    nodes.portrait = AddNode(prefab, "Portrait", static_cast<int>(frame), UIStretch({4, 4}, {-4, -4}), {picture});
    uint8_t ink[3];
    ReadableInk(ML::kLevelBadge, ink);
    // Half the portrait leads from its centre to its edges; half the badge then leads back inside.
    // The badge so sits in the lower right corner, flush with both edges. With a portrait of 60
    // and a badge of 20 by 16, its centre would be 20 to the right of and 22 below the portrait's.
    const float half = ML::kPortraitSize * 0.5f;
    const size_t badge = AddNode(prefab, "LevelBadge", 0,
                                 HudBox(portraitX + half - ML::kLevelBadgeWidth * 0.5f, portraitY - half + ML::kLevelBadgeHeight * 0.5f,
                                        ML::kLevelBadgeWidth, ML::kLevelBadgeHeight),
                                 {prefabparts::Plate(ML::kLevelBadge, false)});
    nodes.level = AddNode(prefab, "Level", static_cast<int>(badge), UIStretch(), {prefabparts::Caption(15, ink)});
    // The same buffer is refilled for the panel's back colour, and the name, power and counter
    // captions below use it. The level caption has to be made before this line, as it needs the
    // ink for the badge.
    ReadableInk(ML::kPanelBack, ink);
    nodes.name = AddNode(prefab, "Name", 0, HudBox(x, y, ML::kNameWidth, ML::kNameHeight), {prefabparts::Caption(20, ink)});
    AddNode(prefab, "ExpBack", 0, HudBox(x, y - ML::kExpDrop, ML::kNameWidth, ML::kExpHeight), {prefabparts::Plate(ML::kExpBack, false)});
    // Lies exactly over ExpBack, with the same box. As a horizontally filled image it shows
    // progress through its fill amount, with no change of size, and it starts at 0, so the bar is
    // empty until the window sets expFill.
    nodes.exp = AddNode(prefab, "ExpFill", 0, HudBox(x, y - ML::kExpDrop, ML::kNameWidth, ML::kExpHeight),
                        {UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts&) {
                            image.set_color(prefabparts::Colour(ML::kExpFill));
                            image.set_raycastTarget(false);
                            image.set_type(UI::ImageType::Filled);
                            image.set_fillMethod(UI::FillMethod::Horizontal);
                            image.set_fillAmount(0.0f);
                        })});
    const float markSize = ML::kCounterMarkSize;
    // The mark and the power text share the name's width without a gap. With a name width of 140
    // and a mark of 20, the mark is centred at x - 60 and covers x - 70 to x - 50; the text is
    // centred at x + 10, is 120 wide and covers x - 50 to x + 70.
    AddNode(prefab, "PowerMark", 0, HudBox(x - (ML::kNameWidth - markSize) * 0.5f, y - ML::kPowerDrop, markSize, markSize),
            {prefabparts::Plate(ML::kPowerMark, false)});
    nodes.power = AddNode(prefab, "Power", 0, HudBox(x + markSize * 0.5f, y - ML::kPowerDrop, ML::kNameWidth - markSize, 22),
                          {prefabparts::Caption(16, ink)});
    const size_t titleBack = AddNode(prefab, "SceneTitleBack", 0,
                                     HudBox(x - ML::kPanelLeft, y - ML::kSceneTitleDrop, ML::kSceneTitleWidth, 26),
                                     {prefabparts::Plate(ML::kPanelBack, false)});
    // The title's colour is the window's (the colour table's, by the map's flags).
    nodes.sceneTitle = AddNode(prefab, "SceneTitle", static_cast<int>(titleBack), UIStretch(), {prefabparts::Caption(16)});
    // kCounterRight and kCounterMarks are read by the same index, so each needs an entry for every
    // counter.
    for (int32_t c = 0; c < ML::kCounterCount; ++c)
    {
        // Letters run from the index: 0 gives "CounterA", 1 gives "CounterB", and the mark and
        // amount nodes add their suffix to that.
        const std::string counter = "Counter" + std::string(1, char('A' + c));
        const size_t plate = AddNode(prefab, counter, 0, HudBox(x + ML::kCounterRight[c], y, ML::kCounterWidth, ML::kCounterHeight),
                                     {prefabparts::Plate(ML::kPanelBack, false)});
        // The mark is centred in a square as wide as the plate is high, at the plate's left end;
        // the amount takes the rest. For a plate of 120 by 24 the mark's centre is at -48, and the
        // amount is 96 wide around +12, covering -36 to 60.
        AddNode(prefab, counter + "Mark", static_cast<int>(plate),
                HudBox(-(ML::kCounterWidth - ML::kCounterHeight) * 0.5f, 0, markSize, markSize),
                {prefabparts::Plate(ML::kCounterMarks[c], false)});
        nodes.counters[c] = AddNode(prefab, counter + "Amount", static_cast<int>(plate),
                                    HudBox(ML::kCounterHeight * 0.5f, 0, ML::kCounterWidth - ML::kCounterHeight, ML::kCounterHeight),
                                    {prefabparts::Caption(16, ink)});
    }
    return nodes;
}

} // namespace

// Works in two steps: it lays out the nodes and collects their indices, then gives the root a
// MainHudWindow whose setup resolves them. The placement moves the grid, bar, marks, name panel
// and minimap groups independently, while the activity area stays at fixed constants.
UIPrefabSpec MainHudWindowPrefab(const MainScreenPlacement& placement)
{
    UIPrefabSpec prefab;
    prefab.name = ML::kPrefabName;
    // Must be the first node added: it becomes index 0, which the code uses as the parent of the
    // top-level parts and as the holder of the window component.
    AddNode(prefab, prefab.name, -1, UIStretch());
    // The frame is sized and placed by the layout, from its holder by the grid.
    const size_t holder = AddNode(prefab, "GridFrame", 0,
                                  HudBox(placement.gridX - (ML::kGridRowX - ML::kGridFrameHolderX),
                                         placement.gridY - (ML::kGridRowY - ML::kGridFrameHolderY), 10, 10));
    // The pivot in the middle of the right edge keeps that edge in place when the width changes,
    // so the frame grows to the left. The 10 by 10 size is a starting value.
    UIRectSpec frame = HudBox(0, 0, 10, 10);
    frame.pivot = {1.0f, 0.5f};
    const size_t back =
        AddNode(prefab, "GridBack", static_cast<int>(holder), frame, {prefabparts::Plate(ML::kGridBack, false)});
    std::vector<size_t> rows;
    // Rows 0 to 2 start at the grid's place and row 3 at the bar's. They are siblings of the
    // buttons, not their parents.
    for (int32_t r = 0; r < 4; ++r)
        rows.push_back(AddNode(prefab, "Row" + std::to_string(r), 0,
                               r == 3 ? HudBox(placement.barX, placement.barY, 10, 10) : HudBox(placement.gridX, placement.gridY, 10, 10)));
    std::vector<size_t> buttons;
    std::vector<size_t> labels;
    // Buttons get their size and colour here but no place: they are stacked at (0, 0) under the
    // root. Names count from 1, so index 0 is "Button1"; colours, handlers and the window's arrays
    // count from 0.
    for (int32_t i = 0; i < ML::kButtonCount; ++i)
    {
        buttons.push_back(AddNode(prefab, "Button" + std::to_string(i + 1), 0, HudBox(0, 0, ML::kButtonSize, ML::kButtonSize),
                                  {prefabparts::Plate(ML::kButtonColours[i], true), UIComponent<UI::Button>()}));
        uint8_t ink[3];
        ReadableInk(ML::kButtonColours[i], ink);
        // The label takes its node name from MainHudWindow's own constant, so prefab and window
        // class cannot disagree about it.
        labels.push_back(AddNode(prefab, MainHudWindow::kLabelChildName, static_cast<int>(buttons.back()), UIStretch(),
                                 {prefabparts::Caption(ML::kButtonLabelFontSize, ink)}));
    }
    std::vector<size_t> marks;
    // The char cast is needed, because 'A' + m is an int and cannot be appended to a std::string
    // as a letter.
    for (int32_t m = 0; m < MainHudWindow::kMarkCount; ++m)
        marks.push_back(AddNode(prefab, std::string("Mark") + char('A' + m), 0, HudBox(placement.markX, placement.markY, 24, 24),
                                {prefabparts::Plate(ML::kMark, false)}));
    const PlayerPanelNodes panel = AddPlayerPanel(prefab, placement.nameX, placement.nameY);
    const size_t featureTimer = AddNode(prefab, "FeatureBTimer", 0,
                                        HudBox(placement.nameX, placement.nameY - ML::kFeatureTimerDrop, 120, 28),
                                        {prefabparts::Plate(ML::kFeatureTimerBack, false)});
    uint8_t timerInk[3];
    ReadableInk(ML::kFeatureTimerBack, timerInk);
    const size_t featureTime =
        AddNode(prefab, "FeatureBTime", static_cast<int>(featureTimer), UIStretch(), {prefabparts::Caption(18, timerInk)});
    const size_t bar = AddNode(prefab, "SlideBar", 0, HudBox(placement.barX, placement.barY, 10, 10));
    const size_t toggle = AddNode(prefab, "BarToggle", 0, HudBox(placement.barX - 60, placement.barY, 10, 10));
    // The window's own minimap offset is subtracted from the wanted place, so content put at that
    // offset inside the slot lands on (minimapX, minimapY).
    const size_t minimap = AddNode(prefab, "MinimapSlot", 0,
                                   HudBox(placement.minimapX - MainHudWindow::kGridMinimapX,
                                          placement.minimapY - MainHudWindow::kGridMinimapY, 10, 10));
    std::vector<size_t> minimapButtons;
    uint8_t minimapInk[3];
    ReadableInk(ML::kMinimapButton, minimapInk);
    // The step is twice the first button's offset, which sets a pair evenly around the minimap's
    // centre: with an offset of 40, button 0 is at +40 and button 1 at -40. A third would land at
    // -120, off balance.
    for (int32_t b = 0; b < ML::kMinimapButtonCount; ++b)
    {
        minimapButtons.push_back(AddNode(prefab, ML::kMinimapButtonNames[b], 0,
                                         HudBox(placement.minimapX + ML::kMinimapButtonRight -
                                                    static_cast<float>(b) * 2.0f * ML::kMinimapButtonRight,
                                                placement.minimapY - ML::kMinimapButtonDrop, ML::kMinimapButtonWidth,
                                                ML::kMinimapButtonHeight),
                                         {prefabparts::Plate(ML::kMinimapButton, true), UIComponent<UI::Button>()}));
        AddNode(prefab, std::string(ML::kMinimapButtonNames[b]) + "Caption", static_cast<int>(minimapButtons.back()), UIStretch(),
                {prefabparts::TextIdCaption(16, minimapInk, ML::kMinimapButtonTexts[b])});
    }
    // The activity area of the special maps under the grid, hidden until a ranked or timed map
    // shows it: the three place texts, the scene's time left and the leave button.
    const float areaX = ML::kActivityAreaX;
    const float areaY = ML::kActivityAreaY;
    const size_t ranks = AddNode(prefab, "Ranks", 0, HudBox(areaX, areaY, 260, 96));
    std::vector<size_t> places;
    // Lines are 32 apart, counted down from the top: places 0, 1 and 2 sit at 32, 0 and -32, which
    // fills the root's height of 96.
    for (int32_t p = 0; p < MainHudWindow::kRankPlaces; ++p)
        places.push_back(AddNode(prefab, "Rank" + std::to_string(p + 1), static_cast<int>(ranks),
                                 HudBox(0, 32.0f - 32.0f * static_cast<float>(p), 260, 30), {prefabparts::Caption(18)}));
    // The ranks box ends 48 below areaY, and this 30 high text begins 51 below it, leaving a gap
    // of 3. Its right edge, at areaX + 60, is where the leave button begins.
    const size_t sceneTime = AddNode(prefab, "SceneTime", 0, HudBox(areaX, areaY - 66.0f, 120, 30), {prefabparts::Caption(20)});
    const size_t leave = AddNode(prefab, "LeaveButton", 0, HudBox(areaX + 100.0f, areaY - 66.0f, 80, 34),
                                 {prefabparts::Plate(ML::kLeaveButton, true), UIComponent<UI::Button>()});
    uint8_t leaveInk[3];
    ReadableInk(ML::kLeaveButton, leaveInk);
    AddNode(prefab, "LeaveCaption", static_cast<int>(leave), UIStretch(),
            {prefabparts::TextIdCaption(16, leaveInk, MainHudWindow::kEventLabelText)});
    // Captures by value because the setup outlives this function: the prefab is returned with the
    // function inside it, and the index vectors here are gone by then. It is added last, once the
    // indices it copies are known.
    prefab.nodes[0].components.push_back(UIComponent<MainHudWindow>([=](MainHudWindow& window, const UIPrefabParts& parts) {
        window.gridBackground = parts.Get<UI::Image>(back);
        window.buttonRows = System::ArrayOf<NuvraEngine::Transform*>::New(static_cast<int32_t>(rows.size()));
        // Gets the same length as buttonRows, but no origin is written here.
        window.rowOrigins = System::ArrayOf<NuvraEngine::Vector3>::New(static_cast<int32_t>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            window.buttonRows->At(static_cast<int32_t>(r)) = parts.Node(rows[r])->get_transform();
        window.functionButtons = System::ArrayOf<NuvraEngine::GameObject*>::New(ML::kButtonCount);
        window.buttonLabels = System::ArrayOf<UI::Text*>::New(ML::kButtonCount);
        // Index i has to mean the same button in functionButtons, buttonLabels and
        // kButtonHandlers, as one loop fills and binds them together.
        for (int32_t i = 0; i < ML::kButtonCount; ++i)
        {
            window.functionButtons->At(i) = parts.Node(buttons[static_cast<size_t>(i)]);
            window.buttonLabels->At(i) = parts.Get<UI::Text>(labels[static_cast<size_t>(i)]);
            prefabparts::BindStoredClick(parts.Get<UI::Button>(buttons[static_cast<size_t>(i)]), &window, ML::kButtonHandlers[i]);
        }
        window.marks = System::ArrayOf<NuvraEngine::GameObject*>::New(MainHudWindow::kMarkCount);
        for (int32_t m = 0; m < MainHudWindow::kMarkCount; ++m)
        {
            // The reference is stored before the mark is switched off, so the window can show it
            // later.
            window.marks->At(m) = parts.Node(marks[static_cast<size_t>(m)]);
            window.marks->At(m)->SetActive(false);
        }
        window.nameText = parts.Get<UI::Text>(panel.name);
        window.levelText = parts.Get<UI::Text>(panel.level);
        window.portraitImage = parts.Get<UI::Image>(panel.portrait);
        window.expFill = parts.Get<UI::Image>(panel.exp);
        window.powerText = parts.Get<UI::Text>(panel.power);
        window.sceneTitleText = parts.Get<UI::Text>(panel.sceneTitle);
        window.counterAText = parts.Get<UI::Text>(panel.counters[0]);
        window.counterBText = parts.Get<UI::Text>(panel.counters[1]);
        window.featureBTimerRoot = parts.Node(featureTimer);
        window.featureBTimerText = parts.Get<UI::Text>(featureTime);
        window.slideBar = parts.Node(bar);
        window.barToggle = parts.Node(toggle);
        window.minimapSlot = parts.Node(minimap)->get_transform();
        window.rankRoot = parts.Node(ranks);
        window.rankTexts = System::ArrayOf<UI::Text*>::New(MainHudWindow::kRankPlaces);
        for (int32_t p = 0; p < MainHudWindow::kRankPlaces; ++p)
            window.rankTexts->At(p) = parts.Get<UI::Text>(places[static_cast<size_t>(p)]);
        window.sceneTimeText = parts.Get<UI::Text>(sceneTime);
        window.leaveButton = parts.Node(leave);
        // The handler is given by its name as text, so renaming the method in MainHudWindow means
        // changing this string too; the compiler will not notice a mismatch.
        prefabparts::BindStoredClick(parts.Get<UI::Button>(leave), &window, "OnLeaveMap");
        for (int32_t b = 0; b < ML::kMinimapButtonCount; ++b)
            prefabparts::BindStoredClick(parts.Get<UI::Button>(minimapButtons[static_cast<size_t>(b)]), &window,
                                         ML::kMinimapButtonHandlers[b]);
        // The rank texts, the leave caption and the timer's text are children of these nodes and
        // disappear with them. The scene time hangs on the root, so it has to be listed itself.
        for (size_t hidden : {ranks, sceneTime, leave, featureTimer})
            parts.Node(hidden)->SetActive(false);
    }));
    return prefab;
}

std::vector<UISpriteSpec> MainScreenSpriteSpecs()
{
    UISpriteSpec portrait;
    portrait.name = ML::kEmptyPortraitSprite;
    portrait.width = 56;
    portrait.height = 56;
    portrait.shape = UISpriteSpec::Shape::Disc;
    portrait.fill = ColorRGBA32(ML::kEmptyPortrait[0], ML::kEmptyPortrait[1], ML::kEmptyPortrait[2], 255);
    portrait.edge = ColorRGBA32(170, 150, 120, 255);
    return {portrait};
}

// Always packs the HUD, bag, shop and activity windows, then one prefab for each entry of
// windowNames; an empty list gives just those four. The HUD uses its default placement here,
// unlike the file writer's kWide.
std::vector<uint8_t> BuildMainScreenPrefabBundle(const std::string& bundleName, const std::vector<std::string>& windowNames,
                                                 std::string& error)
{
    std::vector<UIPrefabSpec> prefabs = {MainHudWindowPrefab(), BagWindowPrefab(), ShopWindowPrefab(), ActivityWindowPrefab()};
    for (const std::string& name : windowNames)
        prefabs.push_back(WindowPrefabSpec(name));
    // Gathers the sprites of the bag, activity and main screen prefabs, which refer to them by
    // name. A new prefab with sprites of its own needs its specs added here as well.
    UISpriteSet sprites;
    for (const UISpriteSpec& spec : BagSpriteSpecs())
        sprites.Add(spec);
    for (const UISpriteSpec& spec : ActivitySpriteSpecs())
        sprites.Add(spec);
    for (const UISpriteSpec& spec : MainScreenSpriteSpecs())
        sprites.Add(spec);
    return BuildUIPrefabBundle(bundleName, sprites, prefabs, error);
}

// Registers the component classes before the builder callback runs, since the prefabs it makes
// contain components of those classes. A window added to the list below needs its registration
// here too.
bool WriteMainScreenPrefabBundleFile(const std::string& path, std::string& error)
{
    RegisterMainScreenClasses();
    RegisterShopViewClasses();
    RegisterPromptPrefabClasses();
    RegisterHelpTextClasses();
    RegisterTimedGiftLayoutClasses();
    RegisterBattlePrefabClasses();
    RegisterMinimapClasses();
    RegisterLevelNoticeClasses();
    RegisterLocationTitleWindowClasses();
    return WritePrefabBundleFile(
        path,
        [](std::string& failure) {
            // One asset store serves the battle models and the windows' models, so it has to live
            // until the bundle is built at the callback's end.
            MeshPrefabAssets assets;
            std::vector<UIPrefabSpec> prefabs = {MainHudWindowPrefab(ML::kWide), ShopWindowPrefab(), DialogWindowPrefab(),
                                                 TipWindowPrefab(), WindowLayoutPrefab(StaticInfoWindowLayout()),
                                                 WindowLayoutPrefab(TimedGiftWindowLayout()), BattleLoadingWindowPrefab(),
                                                 WindowLayoutPrefab(MapWindowLayout()),
                                                 // The level notice the login's main screen shows
                                                 // and the place's name banner of the arrival.
                                                 WindowLayoutPrefab(LevelNoticeWindowLayout()), LocationTitleWindowPrefab()};
            // The battle models go in before the windows' models on purpose: the later check skips
            // a name that is already held, so whichever comes first is the copy that ships.
            for (uint16_t modelId : BattlePrefabLayout::kSceneUnitModelIds)
                prefabs.push_back(BattleUnitModelPrefab(modelId, assets));
            // The player's and the other players' bodies on the map, and the battle's heroes while
            // this bundle is the loads' source, are the battle's own models: the battle tints the
            // material they share (its resting tint), which would take the colour out of the
            // windows' copies (theirs lies in the tint).
            for (uint16_t modelId : BattlePrefabLayout::kModelledCharacters)
                prefabs.push_back(BattleUnitModelPrefab(modelId, assets));
            // Window 112's model slot loads from this bundle too, the one its window came from;
            // the windows' copies of the models above are left out.
            for (UIPrefabSpec& prefab : WindowModelPrefabs(assets))
                if (std::none_of(prefabs.begin(), prefabs.end(), [&prefab](const UIPrefabSpec& held) { return held.name == prefab.name; }))
                    prefabs.push_back(std::move(prefab));
            // Gives up with a reason in failure and an empty byte vector, the same way the world
            // step below reports its errors.
            if (assets.BattleHumanoid() == nullptr)
            {
                failure = "the units' skinned humanoid cannot be made (the animation classes are not registered)";
                return std::vector<uint8_t>{};
            }
            // The main screen's empty portrait and the map window's own sprites (its arrow and
            // flag, the minimap's too).
            UISpriteSet sprites;
            for (const UISpriteSpec& spec : MainScreenSpriteSpecs())
                sprites.Add(spec);
            for (const UISpriteSpec& spec : MapSpriteSpecs())
                sprites.Add(spec);
            // The world's look the scene entry loads: the map's cell table, its asset set, the
            // material templates and the ground.
            WorldSceneAssets world;
            // The order counts: the cell table is added only if Make succeeded, because || stops
            // at the first failure. Both calls get the failure text to fill in.
            if (!world.Make(DemoWorldLayout::Spec(), failure) ||
                !world.AddTextAsset(DemoWorldLayout::CellTableName(),
                                    TableFolder::TableOfRows("DataTable02", DemoWorldLayout::CellRows()), failure))
                return std::vector<uint8_t>{};
            // Taken after Make has succeeded, from the same world object whose stored assets go
            // into the bundle on the next line, so the ground and its assets ship together.
            prefabs.push_back(world.GroundPrefab());
            return BuildUIAssetBundle("mainscreen", sprites, prefabs, world.StoredAssets(), failure);
        },
        error);
}

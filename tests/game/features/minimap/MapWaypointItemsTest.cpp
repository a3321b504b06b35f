// The map window's waypoint items over real UI widgets: placed by their rows (thousandths over
// 1000), named, coloured by the destination's condition, labelled only when open with labels on,
// the holder badge of special destinations; the selection's marker, panels and destination text;
// a click selecting its point; Close giving the widgets back and dropping the listeners; the
// travel button; the hub's subscriptions while shown; the waypoint-map button's opening filling
// the points of the scene's world-map scene once per show; the view switch button; the selection
// marker's bounce; the detail panels' slots.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/MapPointRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/minimap/views/WaypointItem.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/ui/CachedUISprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

std::string WaypointText(System::String* text)
{
    return text == nullptr ? std::string() : System::String::ToUtf8(text);
}

bool WaypointColourIs(NuvraEngine::Color c, uint8_t r, uint8_t g, uint8_t b)
{
    // Within one step of each byte (the channels are stored as floats).
    auto near = [](float channel, uint8_t byte) { return std::abs(channel * 255.0f - byte) < 1.0f; };
    return near(c.r, r) && near(c.g, g) && near(c.b, b);
}

uint16_t g_WalkedTo = 0;
bool WaypointFixtureCondition(uint16_t sceneId, int32_t mode)
{
    return sceneId == 7 && mode == 10;
}
SceneHolderRecord WaypointFixtureHolder(uint16_t sceneId)
{
    SceneHolderRecord holder;
    holder.kind = sceneId == 8 ? 3 : 1;
    holder.present = sceneId == 5 ? 0 : 1;
    holder.name = System::String::NewUtf8("Vessa");
    return holder;
}

class MapWaypointItemsTest : public UIScriptTest
{
protected:
    MapWaypointItemsTest() : texts("t")
    {
        RegisterMinimapClasses();
        previousTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        WorldMapMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        // The player data the map's locks read, made (with the travel listeners it adds to the hub)
        // before a test counts the hub's listeners.
        PlayerDataMgr::get_Instance();
        startUpHooks = WorldMapMgr::GetHooks();
        WaypointItem::SetSources(WaypointSources{&WaypointFixtureCondition, &WaypointFixtureHolder});
        // Scenes 5 to 8; scene 6 locked by progress flag 77, scenes 7 and 8 special (image 120).
        auto* maps = System::ArrayOf<MapRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            maps->At(i).Init(0);
            maps->At(i).id = static_cast<uint16_t>(5 + i);
            maps->At(i).sceneId = i == 1 ? 4 : 3;
            maps->At(i).value4 = i >= 2 ? 120 : 10;
        }
        DataMgr::get_Instance()->StoreMapRows(maps);
        auto* types = System::ArrayOf<MapSceneRow>::New(2);
        types->At(0) = MapSceneRow{};
        types->At(0).id = 4;
        types->At(0).unlockFlag = 77;
        types->At(1) = MapSceneRow{};
        types->At(1).id = 3;
        DataMgr::get_Instance()->StoreMapSceneRows(types);
        auto* points = System::ArrayOf<MapPointRecord>::New(4);
        points->At(0) = MapPointRecord{5, 12500, -3000, 2, 901, 3, 40, 60, 1, 7001, 8001};
        points->At(1) = MapPointRecord{6, 1000, 1000, 3, 902, 4, 0, 0, 1, 7002, 8002};
        points->At(2) = MapPointRecord{7, -20000, 5000, 2, 903, 5, 0, 0, 0, 7003, 8003};
        points->At(3) = MapPointRecord{8, 30000, 4000, 2, 904, 6, 0, 0, 1, 7004, 8004};
        ActivityTables::get_Instance()->StoreMapPoints(points);
    }
    ~MapWaypointItemsTest() override
    {
        DG::Tweening::DOTween::KillAll();
        WaypointItem::ResetStatics();
        MapWindow::SetLabelFlagSource(nullptr);
        WorldMapMgr::SetSelectionListener(nullptr);
        WorldMapMgr::SetHooks(startUpHooks);
        WorldMapMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        TextUtil::SetTextSource(previousTexts);
        UIAssetCache::Reset();
        DataMgr::DestroyInstance();
    }

    // Sprites of the given names in the UI cache, as a loaded sprite list files them.
    void CacheSprites(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            sprite[name] = CacheUISprite(name.c_str());
    }
    std::string SpriteName(Image* image) const
    {
        for (const auto& [name, each] : sprite)
            if (each == image->get_sprite())
                return name;
        return image->get_sprite() == nullptr ? "none" : "another";
    }
    // n slots of a detail panel under it: frame i (the slot's object) with its icon and badge.
    void MakeSlots(GameObject* panel, int32_t n, System::ArrayOf<Image*>*& frames, System::ArrayOf<Image*>*& icons,
                   System::ArrayOf<Image*>*& badges)
    {
        frames = System::ArrayOf<Image*>::New(n);
        icons = System::ArrayOf<Image*>::New(n);
        badges = System::ArrayOf<Image*>::New(n);
        for (int32_t i = 0; i < n; ++i)
        {
            GameObject* frame = MakeElement("Frame", panel, 50.0f * i, 0, 44, 44);
            frames->At(i) = frame->AddComponent<Image>();
            icons->At(i) = MakeElement("Icon", frame, 0, 0, 40, 40)->AddComponent<Image>();
            badges->At(i) = MakeElement("Badge", frame, 0, 0, 10, 10)->AddComponent<Image>();
        }
    }

    RectTransform* Rect(GameObject* object) { return object->GetComponent<RectTransform>(); }
    Text* TextOn(GameObject* object) { return object->AddComponent<Text>(); }

    // A map window with the waypoint widgets: the label template 24 above its parent's origin, the
    // badge template 30 above.
    MapWindow* MakeMap()
    {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("UI041Map", canvas, 0, 0, 1136, 640);
        auto* map = root->AddComponent<MapWindow>();
        map->iconParent = MakeElement("Icons", root, 0, 0, 10, 10);
        map->labelParent = MakeElement("Labels", root, 0, 0, 10, 10);
        map->buttonParent = MakeElement("Buttons", root, 0, 0, 10, 10);
        map->badgeParent = MakeElement("Badges", root, 0, 0, 10, 10);

        GameObject* icon = MakeElement("IconTemplate", root, 0, 0, 20, 20);
        auto* iconView = icon->AddComponent<WaypointIconView>();
        iconView->icon = MakeElement("Icon", icon, 0, 0, 20, 20)->AddComponent<Image>();
        iconView->nameText = TextOn(MakeElement("Name", icon, 0, 0, 80, 20));
        iconView->lockedMark = MakeElement("Lock", icon, 0, 0, 8, 8);
        map->iconTemplate = icon;

        GameObject* label = MakeElement("LabelTemplate", root, 0, 24, 60, 20);
        auto* labelView = label->AddComponent<WaypointLabelView>();
        labelView->frame = Rect(MakeElement("Frame", label, 0, 0, 60, 20));
        labelView->text = TextOn(MakeElement("Text", labelView->frame->get_gameObject(), 0, 0, 60, 20));
        map->labelTemplate = label;

        GameObject* button = MakeElement("ButtonTemplate", root, 0, 0, 30, 30);
        button->AddComponent<Image>();
        button->AddComponent<NuvraEngine::UI::Button>();
        map->buttonTemplate = button;

        GameObject* badge = MakeElement("BadgeTemplate", root, 0, 30, 60, 20);
        auto* badgeView = badge->AddComponent<WaypointBadgeView>();
        badgeView->kindFrame = MakeElement("KindFrame", badge, 0, 0, 16, 16)->AddComponent<Image>();
        badgeView->text = TextOn(MakeElement("Text", badge, 0, 0, 60, 20));
        badgeView->background = MakeElement("Back", badge, 0, 0, 60, 20)->AddComponent<Image>();
        map->badgeTemplate = badgeView;

        map->selectionMarker = Rect(MakeElement("Selection", root, 0, 0, 10, 10));
        map->destinationText = TextOn(MakeElement("Destination", root, 0, 0, 100, 20));
        map->detailPanelA = Rect(MakeElement("PanelA", root, 40, 10, 300, 100));
        map->detailPanelB = Rect(MakeElement("PanelB", root, 0, 0, 300, 100));
        // Panel A has five slots, panel B three.
        GameObject* slotsA = MakeElement("SlotsA", map->detailPanelA->get_gameObject(), 0, 0, 300, 50);
        GameObject* slotsB = MakeElement("SlotsB", map->detailPanelB->get_gameObject(), 0, 0, 300, 50);
        MakeSlots(slotsA, 5, map->groupFrames, map->groupIcons, map->groupBadges);
        MakeSlots(slotsB, 3, map->sceneFrames, map->sceneIcons, map->sceneBadges);
        map->groupSlotContainer = slotsA;
        map->sceneSlotContainer = slotsB;
        map->groupEmptyHint = TextOn(MakeElement("HintA", map->detailPanelA->get_gameObject(), 0, 0, 200, 20));
        map->sceneEmptyHint = TextOn(MakeElement("HintB", map->detailPanelB->get_gameObject(), 0, 0, 200, 20));
        map->groupLabels = System::ArrayOf<NuvraEngine::UI::Text*>::New(MapWindow::kPanelLabelCount);
        map->sceneLabels = System::ArrayOf<NuvraEngine::UI::Text*>::New(MapWindow::kPanelLabelCount);
        for (int32_t i = 0; i < MapWindow::kPanelLabelCount; ++i)
        {
            map->groupLabels->At(i) = TextOn(MakeElement("LabelA", map->detailPanelA->get_gameObject(), 0, 0, 100, 20));
            map->sceneLabels->At(i) = TextOn(MakeElement("LabelB", map->detailPanelB->get_gameObject(), 0, 0, 100, 20));
        }
        map->OnInit();
        return map;
    }

    EchoTextSource texts;
    TextSource* previousTexts = nullptr;
    // What the game's start-up installed (the process runs it before the tests).
    WorldMapMgr::Hooks startUpHooks;
    std::map<std::string, NuvraEngine::Sprite*> sprite;
};

uint16_t g_ShownRole = 0;
// The player's collected entries: kind 2 entries 1, 40 (no record) and 3, and kind 3 entry 2.
constexpr uint8_t kCollectedKinds[] = {2, 2, 2, 3, 2};
constexpr uint16_t kCollectedIds[] = {1, 40, 3, 2, 1};
} // namespace

TEST_F(MapWaypointItemsTest, ItemsArePlacedNamedColouredAndLabelledByTheirRows)
{
    MapWindow::SetLabelFlagSource([]() -> uint8_t { return 1; });
    MapWindow* map = MakeMap();
    map->FillWaypoints(5);
    ASSERT_EQ(map->GetWaypointItemCount(), 4);
    const struct
    {
        int32_t index;
        Vector2 at;
        bool label;
        bool grey;
        uint8_t nameR, nameG, nameB;
    } cases[] = {
        {0, {12.5f, -3.0f}, true, false, 255, 232, 193},
        // Locked: never a label, whatever the flag says; the name greyed.
        {1, {1.0f, 1.0f}, false, true, 153, 153, 153},
        // Label flag 0; the destination's condition holds: the red name.
        {2, {-20.0f, 5.0f}, false, false, 248, 35, 35},
        {3, {30.0f, 4.0f}, true, false, 255, 232, 193},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        WaypointItem* item = map->GetWaypointItem(c.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetRowIndex(), c.index);
        EXPECT_EQ(item->GetPosition(), c.at);
        EXPECT_EQ(item->GetIconView()->icon->get_rectTransform()->get_anchoredPosition(), c.at);
        EXPECT_EQ(item->GetButton()->GetComponent<Image>()->get_rectTransform()->get_anchoredPosition(), c.at);
        EXPECT_EQ(WaypointText(item->GetIconView()->nameText->get_text()), "t" + std::to_string(8001 + c.index));
        EXPECT_TRUE(WaypointColourIs(item->GetIconView()->nameText->get_color(), c.nameR, c.nameG, c.nameB));
        EXPECT_EQ(item->GetIconView()->lockedMark->get_activeSelf(), c.grey);
        EXPECT_EQ(item->GetLabelView()->get_gameObject()->get_activeSelf(), c.label);
        const uint16_t scene = static_cast<uint16_t>(5 + c.index);
        EXPECT_EQ(WaypointText(item->GetButton()->get_gameObject()->get_name()), "waypoint_button_" + std::to_string(scene));
        EXPECT_EQ(item->GetButton()->get_transform()->get_parent(), map->buttonParent->get_transform());
    }
    // The label stands at the label template's offset above the point, with its text.
    WaypointLabelView* label = map->GetWaypointItem(0)->GetLabelView();
    EXPECT_EQ(label->frame->get_anchoredPosition(), (Vector2{12.5f, 21.0f}));
    EXPECT_EQ(WaypointText(label->text->get_text()), "t7001");
    // ShowLocked greys the icon; ShowNormal gives it back the colour it had at Init.
    WaypointItem* open = map->GetWaypointItem(0);
    const NuvraEngine::Color own = open->GetIconView()->icon->get_color();
    open->ShowLocked();
    EXPECT_TRUE(WaypointColourIs(open->GetIconView()->icon->get_color(), 153, 153, 153));
    open->ShowNormal();
    EXPECT_EQ(open->GetIconView()->icon->get_color(), own);
    EXPECT_FALSE(open->GetIconView()->lockedMark->get_activeSelf());

    // Labels off: no label at all.
    map->Close(false);
    MapWindow::SetLabelFlagSource(nullptr);
    map->FillWaypoints(5);
    EXPECT_FALSE(map->GetWaypointItem(0)->GetLabelView()->get_gameObject()->get_activeSelf());
}

TEST_F(MapWaypointItemsTest, SpecialDestinationsShowTheirHoldersBadge)
{
    texts.Set(21630, "of {0}");
    MapWindow* map = MakeMap();
    map->FillWaypoints(5);
    // Scene 5 is below map image 100; scene 7's holder is of kind 1; scene 8's of kind 3.
    WaypointBadgeView* plain = map->GetWaypointItem(0)->GetBadgeView();
    EXPECT_FALSE(plain->get_gameObject()->get_activeSelf());
    WaypointBadgeView* named = map->GetWaypointItem(2)->GetBadgeView();
    EXPECT_TRUE(named->get_gameObject()->get_activeSelf());
    EXPECT_EQ(WaypointText(named->text->get_text()), "of Vessa");
    EXPECT_EQ(Rect(named->get_gameObject())->get_anchoredPosition(), (Vector2{-20.0f, 35.0f}));
    const float width = named->text->get_preferredWidth() + 16.0f + 8.0f;
    EXPECT_FLOAT_EQ(named->background->get_rectTransform()->get_sizeDelta().x, width);
    WaypointBadgeView* odd = map->GetWaypointItem(3)->GetBadgeView();
    EXPECT_TRUE(odd->get_gameObject()->get_activeSelf()) << "shown with an empty text";
    EXPECT_EQ(WaypointText(odd->text->get_text()), "");
    EXPECT_EQ(odd->kindFrame->get_sprite(), nullptr);
}

TEST_F(MapWaypointItemsTest, FormatNameByKindPicksTheKindsText)
{
    const struct
    {
        int32_t kind;
        bool flag;
        const char* text;
    } cases[] = {
        {0, false, "t21303"}, {0, true, "t21303"}, {1, false, "t21630"}, {1, true, "t21288"},
        {2, false, "t21631"}, {2, true, "t21289"}, {3, true, ""},        {-1, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaypointText(FormatNameByKind(c.kind, System::String::NewUtf8("Vessa"), c.flag)), c.text)
            << c.kind << " " << c.flag;
}

TEST_F(MapWaypointItemsTest, SelectionsPlaceTheMarkerAndClicksSelectTheirPoint)
{
    texts.Set(21031, "{0}-{1}");
    MapWindow* map = MakeMap();
    map->FillWaypoints(5);
    map->OnWaypointSelected(WorldMapMgr::get_Instance()->GetSelection());
    EXPECT_EQ(map->selectionMarker->get_anchoredPosition(), (Vector2{12.0f, 17.0f}));
    EXPECT_TRUE(map->selectionMarker->get_gameObject()->get_activeSelf());
    EXPECT_EQ(WaypointText(map->destinationText->get_text()), "40-60");
    EXPECT_TRUE(map->destinationText->get_gameObject()->get_activeSelf());

    // A click on the special destination's button selects it as a click's; its text is hidden.
    map->GetWaypointItem(2)->GetButton()->get_onClick()->Invoke();
    const MapSelection& picked = WorldMapMgr::get_Instance()->GetSelection();
    EXPECT_EQ(picked.index, 2);
    EXPECT_EQ(picked.value, 1);
    map->OnWaypointSelected(picked);
    EXPECT_FALSE(map->destinationText->get_gameObject()->get_activeSelf());

    // A locked selection hides the marker and both panels and greys its item.
    MapSelection locked = picked;
    locked.index = 1;
    locked.locked = true;
    map->OnWaypointSelected(locked);
    EXPECT_FALSE(map->selectionMarker->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(map->detailPanelA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(map->detailPanelB->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(map->GetWaypointItem(1)->GetIconView()->lockedMark->get_activeSelf());
    // An index past the items only moves the marker.
    MapSelection outside = picked;
    outside.index = 9;
    outside.position = Vector2{1.0f, 2.0f};
    map->OnWaypointSelected(outside);
    EXPECT_EQ(map->selectionMarker->get_anchoredPosition(), (Vector2{1.0f, 2.0f}));

    // The travel button walks to the selected point's target.
    g_WalkedTo = 0;
    WorldMapMgr::Hooks hooks;
    hooks.walkTo = [](uint16_t target, void (*)()) { g_WalkedTo = target; };
    WorldMapMgr::SetHooks(hooks);
    map->OnTravel();
    EXPECT_EQ(g_WalkedTo, 903);
}

TEST_F(MapWaypointItemsTest, OpeningTheWaypointMapFillsThePointsOfTheScenesWorldMapScene)
{
    UIMgr* ui = UIMgr::Attach(MakeElement("UIMgr", MakeCanvas("UICanvas"), 0, 0, 10, 10));
    MapWindow* map = MakeMap();
    ASSERT_TRUE(ui->RegisterWindow(MapWindow::kWindowId, map));
    // The player is on map 5, whose scene settings (row 3) allow the waypoint view (flag 7); its
    // world-map scene is 7, the third point's destination.
    auto* types = System::ArrayOf<MapSceneRow>::New(1);
    types->At(0) = MapSceneRow{};
    types->At(0).id = 3;
    types->At(0).sceneFlags = 1u << 6;
    DataMgr::get_Instance()->StoreMapSceneRows(types);
    MapRow scene = DataMgr::get_Instance()->FindMapRow(5);
    scene.value13 = 7;
    SceneMgr::get_Instance()->SetSceneRecord(scene);
    const auto open = [&] {
        // The main screen's waypoint-map button.
        WaypointMgr::OpenMap(WaypointMgr::kWaypointPurpose);
        ASSERT_TRUE(map->get_gameObject()->get_activeSelf());
    };
    open();
    ASSERT_EQ(map->GetWaypointItemCount(), 4);
    EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelectedIndex(), 2) << "the point leading to the world-map scene";
    EXPECT_EQ(MapViewState::GetView(), MapViewState::kWaypointView);
    // Shown again after a hide that did not close it: one item per point, not a second set.
    ui->HideWindow(MapWindow::kWindowId, true);
    open();
    EXPECT_EQ(map->GetWaypointItemCount(), 4);
    // A map without a world-map scene builds no points.
    ui->HideWindow(MapWindow::kWindowId, true);
    scene.value13 = 0;
    SceneMgr::get_Instance()->SetSceneRecord(scene);
    open();
    EXPECT_EQ(map->GetWaypointItemCount(), 0);
    ui->HideWindow(MapWindow::kWindowId, true);
    UIMgr::ClearNavigationStack();
    UIMgr::ResetStatics();
    SceneMgr::get_Instance()->SetSceneRecord(MapRow{});
    MapViewState::ResetStatics();
}

std::vector<std::string> g_SwitchTips;

TEST_F(MapWaypointItemsTest, TheSwitchButtonShowsTheOtherViewOrTheTipOfItsRefusal)
{
    UIMgr* ui = UIMgr::Attach(MakeElement("UIMgr", MakeCanvas("UICanvas"), 0, 0, 10, 10));
    MapWindow* map = MakeMap();
    map->waypointViewRoot = MakeElement("WaypointView", map->get_gameObject(), 0, 0, 10, 10);
    ASSERT_TRUE(ui->RegisterWindow(MapWindow::kWindowId, map));
    g_SwitchTips.clear();
    TextUtil::SetTipHandler([](int32_t style, System::String* text) {
        g_SwitchTips.push_back(std::to_string(style) + " " + WaypointText(text));
    });
    // The scene settings' bits of flags 6 and 7.
    const auto bitOf = [](int32_t flag) {
        for (int32_t bit = 0; bit < 32; ++bit)
        {
            MapSceneRow probe{};
            probe.sceneFlags = 1u << bit;
            if (GameUtil::HasSceneFlag(probe, flag))
                return probe.sceneFlags;
        }
        return 0u;
    };
    MapRow scene = DataMgr::get_Instance()->FindMapRow(5);
    const struct
    {
        uint8_t from;
        uint16_t worldMapScene;
        uint32_t flags;
        uint8_t shown;
        const char* tip;
    } cases[] = {
        {MapViewState::kAreaView, 7, bitOf(6) | bitOf(7), MapViewState::kWaypointView, nullptr},
        {MapViewState::kAreaView, 0, bitOf(6) | bitOf(7), MapViewState::kAreaView, "7 t21475"},
        {MapViewState::kAreaView, 7, bitOf(6), MapViewState::kAreaView, "7 t21475"},
        {MapViewState::kWaypointView, 7, bitOf(6), MapViewState::kAreaView, nullptr},
        {MapViewState::kWaypointView, 7, bitOf(7), MapViewState::kWaypointView, "7 t21726"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.worldMapScene) + " " + std::to_string(c.flags));
        auto* types = System::ArrayOf<MapSceneRow>::New(1);
        types->At(0) = MapSceneRow{};
        types->At(0).id = 3;
        types->At(0).sceneFlags = c.flags;
        DataMgr::get_Instance()->StoreMapSceneRows(types);
        scene.value13 = c.worldMapScene;
        SceneMgr::get_Instance()->SetSceneRecord(scene);
        if (c.from == MapViewState::kAreaView)
            map->ShowAreaView();
        else
            map->ShowWaypointView();
        g_SwitchTips.clear();
        map->OnSwitchView();
        EXPECT_EQ(MapViewState::GetView(), c.shown);
        EXPECT_EQ(map->waypointViewRoot->get_activeSelf(), c.shown == MapViewState::kWaypointView);
        EXPECT_EQ(g_SwitchTips, c.tip == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    }
    TextUtil::SetTipHandler(nullptr);
    UIMgr::ClearNavigationStack();
    UIMgr::ResetStatics();
    SceneMgr::get_Instance()->SetSceneRecord(MapRow{});
    MapViewState::ResetStatics();
}

TEST_F(MapWaypointItemsTest, CloseGivesTheWidgetsBackAndDropsTheClickListeners)
{
    MapWindow* map = MakeMap();
    map->FillWaypoints(5);
    NuvraEngine::UI::Button* button = map->GetWaypointItem(3)->GetButton();
    WaypointIconView* icon = map->GetWaypointItem(1)->GetIconView();
    map->Close(false);
    EXPECT_EQ(map->GetWaypointItemCount(), 0);
    EXPECT_FALSE(button->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(icon->lockedMark->get_activeSelf()) << "shown normal before it went back";
    const int32_t before = WorldMapMgr::get_Instance()->GetSelectedIndex();
    button->get_onClick()->Invoke();
    EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelectedIndex(), before) << "the released button selects nothing";
    // The next fill takes the widgets back from the pools: one click listener each.
    map->FillWaypoints(5);
    ASSERT_EQ(map->GetWaypointItemCount(), 4);
    map->GetWaypointItem(3)->GetButton()->get_onClick()->Invoke();
    EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelectedIndex(), 3);
}

TEST_F(MapWaypointItemsTest, TheHubIsHeardOnlyWhileShownAndShowsTakeTheScenesMapKind)
{
    MapWindow* map = MakeMap();
    SceneMgr::get_Instance()->SetSceneKind(SceneMgr::kOpenWorldKind);
    GameEventHub* hub = GameEventHub::get_Instance();
    const int32_t codes = hub->GetListenerCount<GameEventCode>();
    const int32_t markers = hub->GetListenerCount<WorldObjectEvent>();
    map->Refresh(true);
    EXPECT_EQ(hub->GetListenerCount<GameEventCode>(), codes + 1);
    EXPECT_EQ(hub->GetListenerCount<WorldObjectEvent>(), markers + 1);
    map->Refresh(true);
    EXPECT_EQ(hub->GetListenerCount<GameEventCode>(), codes + 1) << "once however often shown";
    EXPECT_EQ(map->mapKind, MapWindow::kGridMapKind);
    map->Refresh(false);
    EXPECT_EQ(hub->GetListenerCount<GameEventCode>(), codes);
    EXPECT_EQ(hub->GetListenerCount<WorldObjectEvent>(), markers);
    SceneMgr::get_Instance()->SetSceneKind(SceneMgr::kSmallSceneKind);
    map->Refresh(true);
    EXPECT_EQ(map->mapKind, MapWindow::kImageMapKind);
    map->Refresh(false);
    SceneMgr::get_Instance()->SetSceneKind(0);
}

TEST_F(MapWaypointItemsTest, TheMarkerBouncesOverTheSelectionAndANewSelectionRestartsIt)
{
    MapWindow* map = MakeMap();
    map->FillWaypoints(5);
    map->OnWaypointSelected(WorldMapMgr::get_Instance()->GetSelection());
    DG::Tweening::Sequence* first = map->GetBounce();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsActive());
    // 30 up after half a second, back after one, and again: it loops.
    const float tops[] = {47.0f, 17.0f, 47.0f};
    for (float y : tops)
    {
        DG::Tweening::DOTween::ManualUpdate(0.5f);
        EXPECT_NEAR(map->selectionMarker->get_anchoredPosition().y, y, 0.01f);
        EXPECT_FLOAT_EQ(map->selectionMarker->get_anchoredPosition().x, 12.0f);
    }
    // Another selection kills the running bounce before its own starts from the new place.
    map->GetWaypointItem(2)->GetButton()->get_onClick()->Invoke();
    map->OnWaypointSelected(WorldMapMgr::get_Instance()->GetSelection());
    EXPECT_FALSE(first->IsActive());
    ASSERT_NE(map->GetBounce(), nullptr);
    EXPECT_NE(map->GetBounce(), first);
    map->StopBounce();
    EXPECT_EQ(map->GetBounce(), nullptr);
}

TEST_F(MapWaypointItemsTest, TheDetailPanelsShowTheDestinationsEntriesInTheirSlots)
{
    // Entries 1 (grade 0, icon 4), 2 (grade 2) and 3 (grade 3, icon 6).
    auto* types = System::ArrayOf<CharacterRow>::New(3);
    const uint8_t grades[] = {0, 2, 3};
    for (int32_t i = 0; i < 3; ++i)
    {
        types->At(i).Init(0);
        types->At(i).id = static_cast<uint16_t>(i + 1);
        types->At(i).iconNumber = static_cast<uint8_t>(i + 4);
        types->At(i).grade = grades[i];
    }
    DataMgr::get_Instance()->StoreCharacterRows(types);
    CacheSprites({"unit_4", "unit_5", "unit_6", "grade_1", "grade_3", "grade_4", "num_251", "num_253", "num_254"});
    // Scene 5 (an ordinary destination) lists spot 0x10003 (entry 3) and entry 2.
    const MapRow five = DataMgr::get_Instance()->FindMapRow(5);
    ASSERT_NE(five.values9, nullptr);
    WorldMapMgr::Hooks hooks;
    hooks.collectedCount = []() -> int32_t { return static_cast<int32_t>(std::size(kCollectedIds)); };
    hooks.collectedEntry = [](int32_t i, uint8_t& kind, uint16_t& id) {
        kind = kCollectedKinds[i];
        id = kCollectedIds[i];
    };
    hooks.showRole = [](uint16_t id) { g_ShownRole = id; };
    WorldMapMgr::SetHooks(hooks);
    MapWindow* map = MakeMap();
    // Panel A's labels take the first three texts, panel B's the last three.
    const char* const labels[] = {"t20672", "t210153", "t160696", "t20673", "t210154", "t160696"};
    for (int32_t i = 0; i < MapWindow::kLabelCount; ++i)
    {
        System::ArrayOf<NuvraEngine::UI::Text*>* panel = i < MapWindow::kPanelLabelCount ? map->groupLabels : map->sceneLabels;
        EXPECT_EQ(WaypointText(panel->At(i % MapWindow::kPanelLabelCount)->get_text()), labels[i]) << "label " << i;
    }
    EXPECT_EQ(WaypointText(map->sceneEmptyHint->get_text()),
              WaypointText(TextUtil::Colorize(System::String::NewUtf8("t160697"), 1.0f, 232.0f / 255.0f,
                                              193.0f / 255.0f, 1.0f)));
    map->RebuildWaypointGroups();
    map->FillWaypoints(5);
    // A click selects its point; the window hears the selection (its listener needs the UI manager).
    auto pick = [map](int32_t index) {
        map->GetWaypointItem(index)->GetButton()->get_onClick()->Invoke();
        map->OnWaypointSelected(WorldMapMgr::get_Instance()->GetSelection());
    };

    map->HideItemPanels();
    // The special destination of kind 2 (point 2, on the left half): panel A with the three
    // collected entries; the one without a record and the slots past the list hidden.
    pick(2);
    EXPECT_TRUE(map->detailPanelA->get_gameObject()->get_activeSelf());
    EXPECT_EQ(map->detailPanelA->get_anchoredPosition(), (Vector2{40.0f, 10.0f})) << "the saved layout";
    const struct
    {
        int32_t slot;
        bool shown;
        const char* frame;
        const char* icon;
        const char* badge;
    } group[] = {
        {0, true, "grade_1", "unit_4", "num_251"}, {1, false, "none", "none", "none"},
        {2, true, "grade_4", "unit_6", "num_254"}, {3, false, "none", "none", "none"},
        {4, false, "none", "none", "none"},
    };
    for (const auto& c : group)
    {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(map->groupFrames->At(c.slot)->get_gameObject()->get_activeSelf(), c.shown);
        EXPECT_EQ(SpriteName(map->groupFrames->At(c.slot)), c.frame);
        EXPECT_EQ(SpriteName(map->groupIcons->At(c.slot)), c.icon);
        EXPECT_EQ(SpriteName(map->groupBadges->At(c.slot)), c.badge);
    }
    EXPECT_TRUE(map->groupSlotContainer->get_activeSelf());
    EXPECT_FALSE(map->groupEmptyHint->get_gameObject()->get_activeSelf());
    // Its slot buttons show the collected entry of the slot; a slot past the list nothing.
    map->OnGroupItemClick(2);
    EXPECT_EQ(g_ShownRole, 3);
    g_ShownRole = 0;
    map->OnGroupItemClick(3);
    EXPECT_EQ(g_ShownRole, 0);

    // Point 3 (kind 2 as well, on the right half): the panel anchored to the left edge.
    pick(3);
    EXPECT_EQ(map->detailPanelA->get_anchoredPosition(), (Vector2{-40.0f, 10.0f}));
    EXPECT_EQ(map->detailPanelA->get_anchorMin().x, 0.0f);

    // Panel B waits while panel A is shown; once hidden, the ordinary destination shows its
    // spots (the low 16 bits of each), the zero spots hidden, the slot past the array too.
    five.values9->At(0) = 0x10003;
    five.values9->At(1) = 2;
    pick(0);
    EXPECT_FALSE(map->detailPanelB->get_gameObject()->get_activeSelf());
    map->HideItemPanels();
    pick(0);
    EXPECT_TRUE(map->detailPanelB->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(map->detailPanelA->get_gameObject()->get_activeSelf());
    EXPECT_EQ(SpriteName(map->sceneIcons->At(0)), "unit_6");
    EXPECT_EQ(SpriteName(map->sceneFrames->At(1)), "grade_3");
    EXPECT_TRUE(map->sceneFrames->At(1)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(map->sceneFrames->At(2)->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(map->sceneSlotContainer->get_activeSelf());
    map->OnSceneItemClick(0);
    EXPECT_EQ(g_ShownRole, 3);

    // A destination without spots: the container hidden, the empty hint shown.
    MapRow bare = five;
    bare.values9 = nullptr;
    map->ShowSceneItemsPanel(true, bare, 0.0f);
    EXPECT_FALSE(map->sceneSlotContainer->get_activeSelf());
    EXPECT_TRUE(map->sceneEmptyHint->get_gameObject()->get_activeSelf());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(map->sceneFrames->At(i)->get_gameObject()->get_activeSelf());
    // A group without collected entries (kind 5) likewise for panel A; group 0 has no list.
    map->ShowGroupItemsPanel(true, 5, 0.0f);
    EXPECT_FALSE(map->groupSlotContainer->get_activeSelf());
    EXPECT_TRUE(map->groupEmptyHint->get_gameObject()->get_activeSelf());
}

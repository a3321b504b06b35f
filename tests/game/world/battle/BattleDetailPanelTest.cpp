// The battle screen's unit detail panel on real UI objects: the percent shown (0.999 gives 99,
// 1.0 and above 100), the bar's colour bands (green to 0.5, yellow to 0.3, red below), selecting
// a known and an unknown unit, the name tint by side, deselecting, and the health tween of the
// selected unit only. Touch picking over the physics scene: a tap's ray walks its hits nearest
// first to the first unit body (scenery and numbered objects that are no unit are passed over),
// selects it or, in the command phase, chooses it as the target; a tap on nothing closes the panel.
// Window 103's panel closed by a pick in a running battle and its bar docked by show and hide.
#include "game/features/battle/views/BattleWindow.h"

#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/DataMgr.h"
#include "game/ui/UIAssetCache.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/world/battle/BattleUnitModels.h"
#include "game/world/model/CharacterModel.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/scene/ActorBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/features/battle/rules/BattleManData.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <cstring>

namespace
{
class BattleDetailPanelTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        TextUtil::SetTextSource(&texts);
        window = NewObject("battle window")->AddComponent<BattleWindow>();
        root = NewObject("detail");
        health = NewObject("health", root)->AddComponent<NuvraEngine::UI::Text>();
        bar = NewObject("bar", root)->AddComponent<NuvraEngine::UI::Image>();
        tint = NewObject("tint", root)->AddComponent<NuvraEngine::UI::Image>();
        window->SetDetailParts(root, health, bar, tint);
        root->SetActive(false);
    }
    void TearDown() override
    {
        DG::Tweening::DOTween::KillAll();
        TextUtil::SetTextSource(nullptr);
        BattleFlowTest::TearDown();
    }
    std::string HealthText() { return System::String::ToUtf8(health->get_text()); }

    EchoTextSource texts{"t"};
    BattleWindow* window = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* health = nullptr;
    NuvraEngine::UI::Image* bar = nullptr;
    NuvraEngine::UI::Image* tint = nullptr;
};
} // namespace

TEST_F(BattleDetailPanelTest, PercentsAndColourBands)
{
    EXPECT_EQ(BattleWindow::HealthPercent(0.999f), 99);
    EXPECT_EQ(BattleWindow::HealthPercent(1.0f), 100);
    EXPECT_EQ(BattleWindow::HealthPercent(1.7f), 100);
    EXPECT_EQ(BattleWindow::HealthPercent(0.0f), 0);
    struct Band
    {
        float fill, r, g, b;
    };
    const Band bands[] = {{0.5f, 156, 255, 88}, {0.49f, 255, 255, 0}, {0.3f, 255, 255, 0}, {0.29f, 255, 0, 0}};
    for (const Band& band : bands)
    {
        bar->set_fillAmount(band.fill);
        window->ColourHealthBar();
        EXPECT_NEAR(bar->get_color().r * 255, band.r, 0.01) << band.fill;
        EXPECT_NEAR(bar->get_color().g * 255, band.g, 0.01) << band.fill;
        EXPECT_NEAR(bar->get_color().b * 255, band.b, 0.01) << band.fill;
    }
}

TEST_F(BattleDetailPanelTest, SelectingShowsTheUnitAndOnlyItsHealthIsTweened)
{
    mgr->ResetBattle();
    std::vector<BattleManData*> units = PlaceLineUp({{1, 4, 7, 1000, 10, 1, 10}, {0, 0, 8, 1000, 10, 1, 10}});
    BattleUnitState record = units[0]->GetRecord();
    record.name = System::String::NewUtf8("Ogre");
    units[0]->SetRecord(record);
    units[0]->SetHp(999);

    window->SelectUnit(12345);
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    EXPECT_FALSE(root->get_activeSelf());

    window->SelectUnit(units[0]->GetSerial());
    EXPECT_EQ(window->GetSelectedUnitId(), units[0]->GetSerial());
    EXPECT_TRUE(root->get_activeSelf());
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 0.999f);
    EXPECT_EQ(HealthText(), "Ogret20980");
    EXPECT_NEAR(tint->get_color().r, 1.0f, 1e-4f);
    EXPECT_NEAR(tint->get_color().g, 0.0f, 1e-4f);

    // Another unit's health changes nothing; the selected one's bar moves over 0.8 x 0.8 s.
    turns->SetTimeFactor(0.8f);
    window->AnimateUnitHealth(units[1]->GetSerial(), nullptr, 0.1f);
    window->AnimateUnitHealth(units[0]->GetSerial(), System::String::NewUtf8("Ogre"), 0.2f);
    DG::Tweening::DOTween::ManualUpdate(0.625f);
    EXPECT_GT(bar->get_fillAmount(), 0.2f);
    DG::Tweening::DOTween::ManualUpdate(0.03125f);
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 0.2f);
    EXPECT_NEAR(bar->get_color().g, 0.0f, 1e-4f) << "red below 0.3";

    window->SelectUnit(units[1]->GetSerial());
    EXPECT_NEAR(tint->get_color().g * 255, 217, 0.01) << "green for side 0";
    window->DeselectUnit();
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    EXPECT_FALSE(root->get_activeSelf());
}

namespace
{
int g_ChatClosed = 0;
std::vector<std::pair<bool, int32_t>> g_ChatDocked;
void RecordChatClosed()
{
    ++g_ChatClosed;
}
void RecordChatDocked(bool top, int32_t siblingIndex)
{
    g_ChatDocked.emplace_back(top, siblingIndex);
}
} // namespace

// Window 103 beside the battle screen: a unit picked or let go in a running battle closes its
// panel (not before the battle runs); showing the screen docks the bar above it at the screen's
// index, hiding it docks the bar under it.
TEST_F(BattleDetailPanelTest, PickingClosesTheChatPanelAndShowingDocksTheChat)
{
    const BattleWindow::ChatDock installed = BattleWindow::GetChatDock();
    BattleWindow::SetChatDock({&RecordChatClosed, &RecordChatDocked});
    g_ChatClosed = 0;
    g_ChatDocked.clear();
    mgr->ResetBattle();
    std::vector<BattleManData*> units = PlaceLineUp({{1, 4, 7, 1000, 10, 1, 10}});
    mgr->SetBattleStarted(false);
    window->SelectUnit(units[0]->GetSerial());
    window->DeselectUnit();
    EXPECT_EQ(g_ChatClosed, 0) << "the battle is not running";
    mgr->SetBattleStarted(true);
    window->SelectUnit(units[0]->GetSerial());
    window->SelectUnit(12345);
    EXPECT_EQ(g_ChatClosed, 1) << "an unknown unit changes nothing";
    window->DeselectUnit();
    EXPECT_EQ(g_ChatClosed, 2);

    NuvraEngine::GameObject* layer = NewObject("layer");
    NewObject("first", layer);
    window->get_transform()->SetParent(layer->get_transform());
    window->OnVisible(false);
    window->OnVisible(true);
    const std::vector<std::pair<bool, int32_t>> docked{{false, 1}, {true, 1}};
    EXPECT_EQ(g_ChatDocked, docked);
    mgr->SetBattleStarted(false);
    BattleWindow::SetChatDock(installed);
}

// The portrait: the UI asset of the icon number the data's icon record of the unit id gives.
TEST_F(BattleDetailPanelTest, ThePortraitIsTheAssetOfTheUnitsIconNumber)
{
    EXPECT_EQ(System::String::ToUtf8(BattleWindow::PortraitName(7)), "portrait_0000") << "no record: number 0";
    const IconRecord icons[] = {{7, 42}, {8, 5}};
    DataMgr::get_Instance()->SetIconRecords(icons, 2);
    EXPECT_EQ(System::String::ToUtf8(BattleWindow::PortraitName(7)), "portrait_0042");

    Nuvra::Object* native = Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(native, nullptr);
    native->Reset();
    native->SetName("portrait_0042");
    auto* sprite = reinterpret_cast<NuvraEngine::Sprite*>(Scripting::WrapperForObject(native));
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = sprite;
    UIAssetCache::CacheSprites(cached);
    auto* portrait = NewObject("portrait", root)->AddComponent<NuvraEngine::UI::Image>();
    window->SetPortrait(portrait);

    mgr->ResetBattle();
    std::vector<BattleManData*> units = PlaceLineUp({{1, 4, 7, 1000, 10}, {0, 0, 8, 1000, 10}});
    window->SelectUnit(units[0]->GetSerial());
    EXPECT_EQ(portrait->get_sprite(), sprite);
    // A number the cache has no asset of leaves the portrait empty.
    window->SelectUnit(units[1]->GetSerial());
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(portrait->get_sprite()));

    UIAssetCache::Reset();
    DataMgr::get_Instance()->SetIconRecords(nullptr, 0);
    DestroySingleObject(native);
}

namespace
{
class PickingScreen final : public ScreenManager
{
public:
    int GetWidth() const override { return 400; }
    int GetHeight() const override { return 300; }
};

// The host's touch table: one touch in the phase given, the pointer at the point given.
int32_t g_TouchPhase = -1;
NuvraEngine::Vector2 g_Pointer{0.0f, 0.0f};
int32_t PickTouchCount()
{
    return g_TouchPhase >= 0 ? 1 : 0;
}
bool PickTouch(int32_t, void* record)
{
    unsigned char bytes[Scripting::Bindings::kHostTouchRecordSize] = {};
    NuvraEngine::Touch touch{};
    touch.m_Position = g_Pointer;
    touch.m_Phase = g_TouchPhase;
    std::memcpy(bytes, &touch, sizeof(touch));
    std::memcpy(record, bytes, sizeof(bytes));
    return true;
}
void PickPointer(float& x, float& y)
{
    x = g_Pointer.x;
    y = g_Pointer.y;
}

// A camera at (0, 1, -10) looking along +z over a 400 x 300 screen, a physics scene, and the own
// unit A at the origin, the enemy B at (3, 0, 0), each with a body from the unit-model maker's
// test installed (named with its serial, a pick capsule of its own).
class BattlePickingTest : public BattleDetailPanelTest
{
protected:
    void SetUp() override
    {
        BattleDetailPanelTest::SetUp();
        previousScreen = GetScreenManagerPtr();
        SetScreenManager(&screen);
        physics = static_cast<PhysicsManager*>(
            Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kPhysicsManager, physics);
        physics->OnAfterLoad(0);
        NuvraEngine::GameObject* eye = NewObject("eye");
        camera = eye->AddComponent<NuvraEngine::Camera>();
        eye->set_tag(System::String::NewUtf8("MainCamera"));
        eye->get_transform()->set_position(NuvraEngine::Vector3{0.0f, 1.0f, -10.0f});
        InstallBattleUnitModels();
        StoreFightTables();
        mgr->ResetBattle();
        units = PlaceLineUp({{0, 0, 1, 900, 50}, {1, 0, 3, 900, 60}});
        Body(units[0], NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
        Body(units[1], NuvraEngine::Vector3{3.0f, 0.0f, 0.0f});
        Scripting::Bindings::ScriptHostServices host;
        host.touchCount = &PickTouchCount;
        host.getTouch = &PickTouch;
        host.mousePosition = &PickPointer;
        Scripting::Bindings::SetScriptHostServices(&host);
        g_TouchPhase = -1;
    }
    void TearDown() override
    {
        Scripting::Bindings::SetScriptHostServices(nullptr);
        SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
        SetScreenManager(previousScreen);
        BattleDetailPanelTest::TearDown();
    }
    // A unit's body as the model maker and the manager leave it: named with the serial, the view's.
    void Body(BattleManData* unit, NuvraEngine::Vector3 at)
    {
        NuvraEngine::GameObject* body = NewObject(std::to_string(unit->GetSerial()).c_str());
        body->get_transform()->set_position(at);
        BattleUnitView::Of(unit)->SetHolder(body->AddComponent<ActorBody>());
        body->AddComponent<CharacterModel>();
        auto* capsule = body->AddComponent<NuvraEngine::CapsuleCollider>();
        capsule->set_height(UnitModelDescription::kPickHeight);
        capsule->set_radius(UnitModelDescription::kPickRadius);
        capsule->set_center(NuvraEngine::Vector3{0.0f, 1.0f, 0.0f});
    }
    // The screen point (pixels) of a world point.
    NuvraEngine::Vector3 Screen(NuvraEngine::Vector3 world)
    {
        const NuvraEngine::Vector3 v = camera->WorldToViewportPoint(world);
        return NuvraEngine::Vector3{v.x * screen.GetWidth(), v.y * screen.GetHeight(), 0.0f};
    }
    NuvraEngine::Vector3 AtUnit(int index) { return Screen(NuvraEngine::Vector3{index == 0 ? 0.0f : 3.0f, 1.0f, 0.0f}); }

    PickingScreen screen;
    ScreenManager* previousScreen = nullptr;
    PhysicsManager* physics = nullptr;
    NuvraEngine::Camera* camera = nullptr;
    std::vector<BattleManData*> units;
};
} // namespace

TEST_F(BattlePickingTest, ATapSelectsTheNearestUnitBehindSceneryAndATapOnNothingCloses)
{
    // Scenery in front of A, and a numbered object that is no unit's body in front of B.
    NuvraEngine::GameObject* wall = NewObject("wall");
    wall->get_transform()->set_position(NuvraEngine::Vector3{0.0f, 1.0f, -3.0f});
    wall->AddComponent<NuvraEngine::BoxCollider>()->set_size(NuvraEngine::Vector3{1.0f, 1.0f, 0.2f});
    NuvraEngine::GameObject* decoy = NewObject(std::to_string(units[0]->GetSerial()).c_str());
    decoy->get_transform()->set_position(NuvraEngine::Vector3{3.0f, 1.0f, -2.0f});
    decoy->AddComponent<NuvraEngine::BoxCollider>()->set_size(NuvraEngine::Vector3{1.0f, 1.0f, 0.2f});

    window->PickUnitAt(AtUnit(0));
    EXPECT_EQ(window->GetSelectedUnitId(), units[0]->GetSerial());
    EXPECT_TRUE(root->get_activeSelf());
    window->PickUnitAt(AtUnit(1));
    EXPECT_EQ(window->GetSelectedUnitId(), units[1]->GetSerial()) << "the decoy's number is not taken";
    // Open sky: the panel closes.
    window->PickUnitAt(Screen(NuvraEngine::Vector3{-6.0f, 4.0f, 0.0f}));
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    EXPECT_FALSE(root->get_activeSelf());
    // A body whose view is gone from the battle is no unit.
    BattleUnitView::Of(units[1])->SetHolder(nullptr);
    window->PickUnitAt(AtUnit(1));
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
}

// Only a touch that ends picks, at the pointer, and none while window 103's chat panel is open; in
// the command phase the tapped unit is the
// pending command's target and the panel stays closed.
TEST_F(BattlePickingTest, AnEndedTouchPicksAndTheCommandPhaseChoosesATarget)
{
    g_Pointer = NuvraEngine::Vector2{AtUnit(1).x, AtUnit(1).y};
    for (int32_t phase : {0, 1, 2, 4})
    {
        g_TouchPhase = phase;
        window->Update();
        EXPECT_EQ(window->GetSelectedUnitId(), 0) << phase;
    }
    g_TouchPhase = BattleWindow::kTouchEnded;
    // While window 103's chat panel is open (its mode 2) the tap is the chat's.
    ChatMgr::windowMode = 2;
    window->Update();
    ChatMgr::windowMode = 0;
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    window->Update();
    EXPECT_EQ(window->GetSelectedUnitId(), units[1]->GetSerial());
    window->DeselectUnit();

    mgr->SetOwnUnitRange(0, 0);
    mgr->SetOwnUnitSerial(0, units[0]->GetSerial());
    turns->AdvanceRound();
    turns->EnterCommandPhase();
    ASSERT_EQ(turns->GetState(), BattleWindow::kInputPhase);
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    ASSERT_TRUE(mgr->OnSkillChosen(10, 0));
    window->Update();
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    EXPECT_FALSE(root->get_activeSelf());
    RoundCommandList* round = nullptr;
    mgr->GetRoundCommands()->TryGetValue(1, round);
    ASSERT_NE(round, nullptr) << "the tap chose the enemy as the strike's target";
    ASSERT_EQ(round->commands->GetCount(), 1);
    EXPECT_EQ((*round->commands)[0].targetSide, 1);
    EXPECT_EQ((*round->commands)[0].targetSlot, 0);
}

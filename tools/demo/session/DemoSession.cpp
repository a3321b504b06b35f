#include "tools/demo/session/DemoSession.h"

#include "apps/player/WindowOpenRun.h"
#include "engine/core/Utilities/CommandLine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "game/data/DataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/world/startup/StartupTableLoad.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/WorldCellMgr.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/features/creation/views/Window102.h"
#include "game/ui/WindowLoadTask.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/session/SessionMgr.h"
#include "game/features/session/StartChoiceSender.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/ui/RoutineSequence.h"
#include "platform/ios/NSBundle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "tools/battle/BattleWaveMonsters.h"
#include "tools/demo/session/DemoBattleView.h"
#include "tools/demo/session/DemoChat.h"
#include "tools/demo/windows/DemoPrompts.h"
#include "tools/demo/windows/DemoWindows.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/Contrast.h"
#include "tools/windows/MainScreenPrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;

constexpr int32_t kLoginWindowId = 101;
// The frames the main screen stays up before the demo's battle (the scenario's taps on its shop
// come in them).
constexpr int32_t kMainScreenFrames = 20;
// In a desktop window (the player's -desktop: a person plays, at the screen's rate) also this much
// game time, so that the shop can be opened before the battle is asked.
constexpr float kDesktopMainScreenSeconds = 30.0f;
// The frames after a purchase the shop stays up: its frame is kept on the first, it is closed on
// the last.
constexpr int32_t kShopShotFrames = 1;
constexpr int32_t kShopCloseFrames = 3;
// How long after the first purchase the shop waits for the paid goods' purchase of a scenario.
constexpr int32_t kShopPaidWaitFrames = 80;
// In a desktop window the shop stays up this much game time after the purchase instead, so that
// the person playing (or a screenshot of the display) sees the shop as it was kept.
constexpr float kDesktopShopSeconds = 3.0f;
constexpr const char* kShopFrameFile = "shop.png";
// The main screen over the world once its cells and actors are in.
constexpr const char* kWorldFrameFile = "world.png";
// The battle's frames kept in the documents folder, and the frames from the first action's start
// to its hit.
constexpr const char* kBattleFirstRoundFile = "battle-first-round.png";
constexpr const char* kBattleHitFile = "battle-hit.png";
constexpr const char* kBattleResultFile = "battle-result.png";
// The frames from the first hit a unit shows to the kept hit frame.
constexpr int32_t kBattleHitFrames = 2;

// The demo's progress, read by the driver.
struct DemoSessionState
{
    bool quickStartAsked = false;
    bool firstLoginSent = false;
    bool createSent = false;
    bool secondLoginSent = false;
    bool battleAsked = false;
    bool mainScreenLogged = false;
    // Logged in since the login window last showed: a return to it (the lost connection's button)
    // logs in again with the stored account.
    bool loggedIn = false;
    bool battleShownLogged = false;
    // The dialog (window 1) is shown and its text was logged.
    bool dialogLogged = false;
    bool battleActionLogged = false;
    bool battleResultLogged = false;
    // The frame the first action began on (0: not yet), its hit frame kept, the result's kept,
    // the camera given back once the battle screen closed.
    int32_t battleActionFrame = 0;
    int32_t battleHitFrame = 0;
    bool battleHitKept = false;
    bool battleResultKept = false;
    bool battleCameraBack = false;
    // The main screen's load: 0 not started, 1 loading, 2 ended; the frame it showed on.
    int32_t mainScreenLoad = 0;
    int32_t mainScreenFrame = 0;
    float mainScreenTime = 0;
    // The shop (window 80): shown once; the frame its purchase was confirmed on (0: none yet);
    // its frame kept; closed again after the last purchase the run makes (the frame of the last
    // confirmed one, and how many were confirmed).
    bool shopShown = false;
    int32_t shopBoughtFrame = 0;
    int32_t shopLastBoughtFrame = 0;
    int32_t shopPurchases = 0;
    float shopBoughtTime = 0;
    bool shopShot = false;
    bool shopClosed = false;
    // The world's cells were logged once they were in; the frame after which the world is logged
    // without the actors it listed (0: not waiting yet).
    bool worldLogged = false;
    int32_t worldWaitFrame = 0;
    // The frame after which the battle no longer waits for the world (0: not waiting yet).
    int32_t worldComingFrame = 0;
    std::string name;
    NuvraEngine::TouchScreenKeyboard* keyboard = nullptr;
    uint32_t keyboardHandle = 0;
    // The scene label's font, which the windows' texts are drawn in (their prefabs store none).
    NuvraEngine::Font* font = nullptr;
};

DemoSessionState& State()
{
    static DemoSessionState s_State;
    return s_State;
}

void LogSession(const std::string& line)
{
    NuvraEngine::Debug::Log(System::String::NewUtf8(("Demo session: " + line).c_str()));
}

void LogBattleEnd(System::String* line)
{
    NuvraEngine::Debug::Log(line);
    DemoSessionState& state = State();
    if (state.battleResultLogged)
        return;
    state.battleResultLogged = true;
    LogSession("battle result at frame " + std::to_string(NuvraEngine::Time::get_frameCount()));
}

// What the dialog's body text shows, read from its text component, at each of its shows: "Demo
// session: dialog shows \"<text>\"".
void FollowDialog(DemoSessionState& state, UIMgr* ui)
{
    const bool shown = ui->IsWindowVisible(DialogWindow::kWindowId);
    if (shown && !state.dialogLogged)
    {
        auto* dialog = dynamic_cast<DialogWindow*>(ui->GetWindow(DialogWindow::kWindowId));
        NuvraEngine::UI::Text* body = dialog != nullptr ? dialog->messageBody : nullptr;
        if (NuvraEngine::Object::op_Implicit(body) && body->get_text() != nullptr)
            LogSession("dialog shows \"" + System::String::ToUtf8(body->get_text()) + "\"");
    }
    state.dialogLogged = shown;
}

// The frames a written run keeps of the battle: the battle screen's first show and the frame the
// first resolved action began to play (its hit follows within the next frames). The camera looks
// at the arena while the battle screen shows; the first round's frame (as the first action
// begins), the hit's (kBattleHitFrames after the first unit took a hit) and the result's (the first frame the fight is
// decided) are kept in the documents folder.
void FollowBattle(DemoSessionState& state, UIMgr* ui)
{
    if (!state.battleAsked)
        return;
    const int32_t frame = NuvraEngine::Time::get_frameCount();
    const bool battleShown = ui->IsWindowVisible(BattleWindow::kWindowId);
    if (!state.battleShownLogged && battleShown)
    {
        state.battleShownLogged = true;
        LogSession("battle shown at frame " + std::to_string(frame));
        if (DemoBattleView::PlaceCamera())
            LogSession("battle camera at the arena");
    }
    if (state.battleShownLogged && !battleShown && !state.battleCameraBack)
    {
        state.battleCameraBack = true;
        DemoBattleView::RestoreCamera();
    }
    if (!state.battleActionLogged && BattleTurnMgr::HasInstance() &&
        BattleTurnMgr::get_Instance()->GetPresentedCount() > 0)
    {
        state.battleActionLogged = true;
        state.battleActionFrame = frame;
        LogSession("battle action at frame " + std::to_string(frame));
        DemoBattleView::KeepBattleFrame(kBattleFirstRoundFile);
    }
    if (state.battleActionFrame != 0 && state.battleHitFrame == 0 && DemoBattleView::AnyHitShown())
        state.battleHitFrame = frame;
    if (state.battleHitFrame != 0 && !state.battleHitKept && frame >= state.battleHitFrame + kBattleHitFrames)
    {
        state.battleHitKept = true;
        DemoBattleView::KeepBattleFrame(kBattleHitFile);
    }
    // The result: the first frame the fight is decided, its screen still up.
    if (battleShown && !state.battleResultKept && BattleMgr::get_Instance()->GetBattleResult() != 0)
    {
        state.battleResultKept = true;
        DemoBattleView::KeepBattleFrame(kBattleResultFile);
    }
}

// A tap on the battle screen's speed button.
void LogBattleSpeed(int32_t kind, float interval)
{
    char line[64];
    std::snprintf(line, sizeof line, "Battle speed: %.2f (kind %d)", static_cast<double>(interval), kind);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

// The main camera's place over the world: kWorldCameraOffset from the main actor, looking at
// kWorldLookOffset from it (the demo's scene has no camera rig of the scene manager).
constexpr float kWorldCameraOffset[3] = {5.5f, 6.0f, -11.0f};
constexpr float kWorldLookOffset[3] = {5.5f, 1.0f, 0.0f};
// Two fades of the loading screen's second and the actors' bodies, at the demo's 50 ms a frame.
constexpr int32_t kWorldWaitFrames = 100;
constexpr int32_t kWorldComingFrames = 300;

// The player's own actor is the main one with its body, and the batch of the actors the world
// listed is in (every body delivered).
bool WorldActorsIn()
{
    if (!SceneActorMgr::HasInstance())
        return false;
    SceneActorMgr* manager = SceneActorMgr::get_Instance();
    SceneActor* main = manager->GetMainActor();
    return main != nullptr && static_cast<uint32_t>(main->GetId()) == PlayerDataMgr::get_Instance()->GetPlayerNumber() &&
           main->HasBody() && manager->IsBatchLoading() && manager->GetPendingCount() <= 0;
}

// Coming: the login put the player on a map the scene has not entered yet, its entry runs, or its
// cells are built and not logged yet; for at most kWorldComingFrames from the first frame asked
// (a map the entry refuses is not waited for longer).
bool WorldComing(DemoSessionState& state)
{
    if (state.worldLogged || !SceneMgr::HasInstance())
        return false;
    SceneMgr* scene = SceneMgr::get_Instance();
    const uint16_t map = PlayerDataMgr::get_Instance()->GetMapId();
    const bool coming = scene->GetRunningEntry() != nullptr || (map != 0 && scene->GetSceneValue() != map) ||
                        (WorldCellMgr::HasInstance() && WorldCellMgr::get_Instance()->GetCellCount() > 0);
    if (!coming)
        return false;
    const int32_t frame = NuvraEngine::Time::get_frameCount();
    if (state.worldComingFrame == 0)
        state.worldComingFrame = frame + kWorldComingFrames;
    return frame < state.worldComingFrame;
}

// The world behind the main screen, once the scene entry ended with its cells built, the actors
// it listed standing in it, the loading screen gone (or kWorldWaitFrames after the cells came)
// and no shop open over it: the main camera goes behind the main actor, the cells' keys, whether
// the ground shows and whether the actors are in are logged ("Demo session: world cells 101 102
// ... shown, ground shown, actors in at frame <n>") and the frame is kept in the documents folder
// ("world.png"). The battle waits for it while a world is coming in (WorldComing).
void FollowWorld(DemoSessionState& state, UIMgr* ui)
{
    if (state.worldLogged || !WorldCellMgr::HasInstance() || WorldCellMgr::get_Instance()->GetCellCount() == 0 ||
        !SceneMgr::HasInstance() || SceneMgr::get_Instance()->GetRunningEntry() != nullptr ||
        (state.shopShown && !state.shopClosed) || ui == nullptr || !ui->IsWindowVisible(MainHudWindow::kWindowId))
        return;
    // The actors listed standing there (their bodies a few frames after the arrival) and, with
    // them in, the loading screen's fade over: at most kWorldWaitFrames after the cells came. A
    // world that lists no actors is logged at once.
    if (state.worldWaitFrame == 0)
        state.worldWaitFrame = NuvraEngine::Time::get_frameCount() + kWorldWaitFrames;
    const bool actorsIn = WorldActorsIn();
    SceneActorMgr* actors = SceneActorMgr::HasInstance() ? SceneActorMgr::get_Instance() : nullptr;
    const bool bodiesComing = actors != nullptr && actors->IsBatchLoading() && actors->GetPendingCount() > 0;
    if ((bodiesComing || (actorsIn && ui->IsWindowVisible(LoadingWindow::kWindowId))) &&
        NuvraEngine::Time::get_frameCount() < state.worldWaitFrame)
        return;
    state.worldLogged = true;
    if (actorsIn)
    {
        SceneActor* main = SceneActorMgr::get_Instance()->GetMainActor();
        const NuvraEngine::Vector3 at = main->GetPosition();
        NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
        if (NuvraEngine::Object::op_Implicit(camera))
        {
            camera->get_transform()->set_position(
                {at.x + kWorldCameraOffset[0], at.y + kWorldCameraOffset[1], at.z + kWorldCameraOffset[2]});
            camera->get_transform()->LookAt(
                NuvraEngine::Vector3{at.x + kWorldLookOffset[0], at.y + kWorldLookOffset[1], at.z + kWorldLookOffset[2]});
        }
    }
    std::vector<uint16_t> keys = WorldCellMgr::get_Instance()->GetCellKeys();
    std::sort(keys.begin(), keys.end());
    std::string line = "world cells";
    for (uint16_t key : keys)
        line += " " + std::to_string(key);
    NuvraEngine::GameObject* ground = SceneMgr::get_Instance()->GetGroundObject();
    line += NuvraEngine::Object::op_Implicit(ground) && ground->get_activeInHierarchy() ? " shown, ground shown" : " shown, no ground";
    line += actorsIn ? ", actors in" : ", no actors";
    LogSession(line + " at frame " + std::to_string(NuvraEngine::Time::get_frameCount()));
    // This frame, the camera placed: the main screen over the world.
    NuvraEngine::Application::CaptureScreenshot(System::String::NewUtf8(kWorldFrameFile));
}

// Logged in, the main screen shown for kMainScreenFrames (and kDesktopMainScreenSeconds), the start-up tables in (the battle's
// tables among them) and no request waiting: the demo asks for the wave stage's battle, which the
// battle managers then play on auto each frame.
// From then on the asset loads come from the battle's prefab bundle (windows 4 and 11, the ground).
void AskForBattle(DemoSessionState& state)
{
    // A shop a tap opened is closed first (after its purchase).
    if (state.shopShown && !state.shopClosed)
        return;
    if (state.battleAsked || !state.mainScreenLogged ||
        NuvraEngine::Time::get_frameCount() < state.mainScreenFrame + kMainScreenFrames ||
        (CommandLineHasOption("desktop") &&
         NuvraEngine::Time::get_time() < state.mainScreenTime + kDesktopMainScreenSeconds) ||
        !SessionMgr::get_Instance()->IsLoggedIn() || !IsStartupTableLoadSettled() || NetClient::GetStateFlag() != 0 ||
        WorldComing(state))
        return;
    state.battleAsked = true;
    ShippedBundleAssets::Install(DemoRawFileUrl(kBattlePrefabBundleFile));
    BattleTableWriter::StoreWaveMonsters();
    BattleMgr::SetBattleEndSink(&LogBattleEnd);
    BattleResultMgr::SetResultSink(&LogBattleEnd);
    BattleWindow::SetSpeedSink(&LogBattleSpeed);
    LogSession("battle " + std::to_string(BattleTableWriter::kWaveStageId));
    BattleMgr::get_Instance()->SendBattleRequest(BattleTableWriter::kWaveStageId);
}

UIMgr* Ui()
{
    UIMgr* ui = UIMgr::get_Instance();
    return NuvraEngine::Object::op_Implicit(ui) ? ui : nullptr;
}

} // namespace

// The demo's buttons' labels, each its button's text of the text table once the tables have it.
void FillDemoSessionLabels(UIMgr* ui)
{
    auto* buttons = ui->get_gameObject()->GetComponentsInChildren<Demo::SessionButton>(true);
    for (int32_t i = 0; i < buttons->GetLength(); ++i)
    {
        Demo::SessionButton* button = buttons->At(i);
        if (button->labelText == 0)
            continue;
        System::String* shown = TextUtil::GetText(button->labelText);
        auto* label = button->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::Text>();
        if (System::String::IsNullOrEmpty(shown) || label == nullptr)
            continue;
        label->set_text(shown);
        button->labelText = 0;
    }
}

namespace
{

// The creation window's name button shows the name as it is typed, and once done the name chosen.
void ShowTypedName(UIMgr* ui, System::String* name)
{
    if (ui == nullptr || System::String::IsNullOrEmpty(name))
        return;
    auto* buttons = ui->get_gameObject()->GetComponentsInChildren<Demo::SessionButton>(true);
    for (int32_t i = 0; i < buttons->GetLength(); ++i)
    {
        Demo::SessionButton* button = buttons->At(i);
        auto* label = button->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::Text>();
        if (button->kind != 1 || label == nullptr)
            continue;
        label->set_text(name);
        // Filled: the text table's caption no longer replaces it.
        button->labelText = 0;
    }
}

GameObject* MakeButton(GameObject* parent, float centreY, NuvraEngine::Color color, int32_t kind, uint32_t labelText)
{
    auto* button = Runtime::New<GameObject>(System::String::NewUtf8("Button"));
    button->get_transform()->SetParent(parent->get_transform(), false);
    button->set_layer(UIMgr::kUIObjectLayer);
    auto* rect = button->AddComponent<NuvraEngine::RectTransform>();
    // 320 x 56 window points of the 1136 x 640 screen around (568, centreY), measured from the top.
    rect->set_anchorMin(Vector2{408.0f / 1136.0f, (640.0f - centreY - 28.0f) / 640.0f});
    rect->set_anchorMax(Vector2{728.0f / 1136.0f, (640.0f - centreY + 28.0f) / 640.0f});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    button->AddComponent<NuvraEngine::CanvasRenderer>();
    button->AddComponent<NuvraEngine::UI::RawImage>()->set_color(color);
    auto* session = button->AddComponent<Demo::SessionButton>();
    session->kind = kind;
    session->labelText = labelText;
    auto* label = Runtime::New<GameObject>(System::String::NewUtf8("Label"));
    label->get_transform()->SetParent(button->get_transform(), false);
    label->set_layer(UIMgr::kUIObjectLayer);
    auto* labelRect = label->AddComponent<NuvraEngine::RectTransform>();
    labelRect->set_anchorMin(Vector2{0.0f, 0.0f});
    labelRect->set_anchorMax(Vector2{1.0f, 1.0f});
    labelRect->set_sizeDelta(Vector2{0.0f, 0.0f});
    label->AddComponent<NuvraEngine::CanvasRenderer>();
    auto* text = label->AddComponent<NuvraEngine::UI::Text>();
    text->set_fontSize(24);
    text->set_alignment(4);
    // Black or white, whichever reads on the button's colour.
    const uint8_t back[3] = {uint8_t(std::lround(color.r * 255)), uint8_t(std::lround(color.g * 255)), uint8_t(std::lround(color.b * 255))};
    uint8_t ink[3];
    ReadableInk(back, ink);
    text->set_color(NuvraEngine::Color{ink[0] / 255.0f, ink[1] / 255.0f, ink[2] / 255.0f, 1.0f});
    text->set_raycastTarget(false);
    return button;
}

// A full-screen window root on the main layer; the window itself is added by the caller.
GameObject* MakeRoot(UIMgr* ui, const char* name)
{
    auto* root = Runtime::New<GameObject>(System::String::NewUtf8(name));
    auto* rect = root->AddComponent<NuvraEngine::RectTransform>();
    rect->set_anchorMin(Vector2{0.0f, 0.0f});
    rect->set_anchorMax(Vector2{1.0f, 1.0f});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    ui->AttachToLayer(root, UIMgr::kDefaultLayer);
    root->set_layer(UIMgr::kUIObjectLayer);
    return root;
}

// The shop's word that the world confirmed a purchase (its reply handled, the shop redrawn):
// "Demo session: shop bought item <item> x<n>, amount shown <a>", the amount the header's first
// currency slot (the currency the goods are paid in) shows after the redraw.
void LogShopPurchase(uint16_t goodsId, int32_t quantity)
{
    DemoSessionState& state = State();
    const uint16_t item = DataMgr::get_Instance()->GetFeatureListTable() != nullptr
                              ? DataMgr::get_Instance()->GetFeatureListRow(goodsId).itemId
                              : uint16_t{0};
    ShopWindow* shop = ShopWindow::Find();
    NuvraEngine::UI::Text* amount = shop != nullptr ? shop->GetCurrencyAmountText(0) : nullptr;
    const std::string shown = NuvraEngine::Object::op_Implicit(amount) && amount->get_text() != nullptr
                                  ? System::String::ToUtf8(amount->get_text())
                                  : std::string("(none)");
    LogSession("shop bought item " + std::to_string(item) + " x" + std::to_string(quantity) + ", amount shown " + shown);
    ++state.shopPurchases;
    state.shopLastBoughtFrame = NuvraEngine::Time::get_frameCount();
    if (state.shopBoughtFrame == 0)
    {
        state.shopBoughtFrame = NuvraEngine::Time::get_frameCount();
        state.shopBoughtTime = NuvraEngine::Time::get_time();
    }
}

// The shop a tap on the main screen's second button opens: "Demo session: shop shown" once; its
// frame after the first purchase kept in the documents folder ("shop.png"), then the shop closed
// after the run's purchases (in a desktop window some seconds later): the one purchase, or with a
// scenario's "payResult" line also the paid goods the payment buys (waited for at most
// kShopPaidWaitFrames).
void FollowShop(DemoSessionState& state, UIMgr* ui)
{
    if (!state.shopShown && ui->IsWindowVisible(ShopWindow::kWindowId))
    {
        state.shopShown = true;
        LogSession("shop shown");
    }
    if (state.shopBoughtFrame == 0 || state.shopClosed)
        return;
    const int32_t frame = NuvraEngine::Time::get_frameCount();
    if (!state.shopShot && frame >= state.shopBoughtFrame + kShopShotFrames)
    {
        state.shopShot = true;
        NuvraEngine::Application::CaptureScreenshot(System::String::NewUtf8(kShopFrameFile));
        std::string line("shop frame kept as ");
        line.append(kShopFrameFile).append(" at frame ").append(std::to_string(frame));
        LogSession(line);
    }
    static const int32_t purchases = DemoScenarioArguments("payResult").empty() ? 1 : 2;
    const bool closeDue = CommandLineHasOption("desktop")
                              ? NuvraEngine::Time::get_time() >= state.shopBoughtTime + kDesktopShopSeconds
                              : (state.shopPurchases >= purchases && frame >= state.shopLastBoughtFrame + kShopCloseFrames) ||
                                    frame >= state.shopBoughtFrame + kShopPaidWaitFrames;
    if (closeDue)
    {
        state.shopClosed = true;
        if (ui->IsWindowVisible(ShopWindow::kWindowId))
            ui->Back();
        LogSession("shop closed");
    }
}

// The main window (2) a login opens: the game's main screen, loaded from the main screen's bundle
// the demo data ships (the window-prefab writer's "UI002", placed for the 1136 x 640 screen) once
// the start-up tables are in (the shipped bundle is the asset loads' one source: the tables',
// then this one, the sprite lists' while they load, this one again, then the battle's), with the
// demo's button rows: the bag, the shop, two more and the activity hub on the grid, three on the
// slide bar. The shop its second button opens (window 80) and the dialog its purchases ask
// (window 1) come from the same bundle after it.
void MainScreenLoadEnded(CoroutineEx*, RoutineEndReason)
{
    State().mainScreenLoad = 2;
    UIMgr* ui = UIMgr::get_Instance();
    const bool loaded = NuvraEngine::Object::op_Implicit(ui) && ui->GetWindow(MainHudWindow::kWindowId) != nullptr;
    if (loaded && (ui->GetWindow(ShopWindow::kWindowId) == nullptr || ui->GetWindow(DialogWindow::kWindowId) == nullptr))
        LogSession("shop not loaded");
}

// "main screen loaded" (or "not loaded") once the main window's load ended.
void LogMainWindowLoad()
{
    UIMgr* ui = UIMgr::get_Instance();
    const bool loaded = NuvraEngine::Object::op_Implicit(ui) && ui->GetWindow(MainHudWindow::kWindowId) != nullptr;
    LogSession(loaded ? "main screen loaded" : "main screen not loaded");
}

// Every text of the UI manager's windows that has no font yet gets the scene label's.
void GiveWindowTextsTheFont(DemoSessionState& state, UIMgr* ui)
{
    if (!NuvraEngine::Object::op_Implicit(state.font))
        state.font = Demo::LabelFontOfTheScene();
    if (!NuvraEngine::Object::op_Implicit(state.font))
        return;
    auto* texts = ui->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
    {
        NuvraEngine::UI::Text* text = texts->At(i);
        if (!NuvraEngine::Object::op_Implicit(text->get_font()))
            text->set_font(state.font);
    }
}

void LoadMainScreenPopups(CoroutineEx*, RoutineEndReason);

// The main window first (a login opens it), from the main screen's bundle, then the other windows.
void LoadMainWindow()
{
    UIMgr* ui = Ui();
    if (ui == nullptr)
    {
        MainScreenLoadEnded(nullptr, RoutineEndReason::Completed);
        return;
    }
    ShippedBundleAssets::Install(DemoRawFileUrl(kMainScreenPrefabBundleFile));
    CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI002Main"), UIMgr::kDefaultLayer),
                               static_cast<RoutineCallback*>(System::Delegate::Of<&LoadMainScreenPopups>(
                                   Runtime::ClassOf<RoutineCallback>(), nullptr)));
}

// "sprite lists loaded" once the sprite lists' loads have run to their end: from then on a window
// that fills its cells finds their icons and frames. Then the main screen's bundle is the loads'
// source, until the battle's: the main screen's windows, and after the login (which waits for
// them) entering the world's map (the loading window, 4, the map's tables, cells and ground) and
// the models of its units and actors.
void SpriteListsLoaded(CoroutineEx*, RoutineEndReason reason)
{
    if (reason == RoutineEndReason::Completed)
        LogSession("sprite lists loaded");
    LoadMainWindow();
}

// The drawn UI sprites' seven lists from their bundle when the data ships it (the windows' cells
// look their icons and frames up in the UI sprite cache).
void LoadSpriteLists()
{
    if (!std::filesystem::exists(NSBundle::mainBundle().bundlePath() + "/Data" + ResPath::kRawFolder + kSpriteBundleFile))
    {
        LoadMainWindow();
        return;
    }
    ShippedBundleAssets::Install(DemoRawFileUrl(kSpriteBundleFile));
    auto* lists = System::ArrayOf<System::Object*>::New(UIAssetCache::kSpriteListCount);
    for (int32_t i = 0; i < UIAssetCache::kSpriteListCount; ++i)
        lists->At(i) = dynamic_cast<System::Object*>(
            UIAssetCache::LoadSpriteList(System::String::NewUtf8(UIAssetCache::kSpriteListNames[i])));
    CoroutineMgr::StartRoutine(Runtime::New<RoutineSequence>(lists),
                               static_cast<RoutineCallback*>(System::Delegate::Of<&SpriteListsLoaded>(
                                   Runtime::ClassOf<RoutineCallback>(), nullptr)));
}

// After the main window: the shop's, the dialog's, the tip's, the map window's (41, the minimap's),
// the information page's (window 20, which the world's event script opens through its link), the
// timed gifts' (window 112), the level notice (10, which the main screen shows when the login
// queued one), the place's name banner (61, which the arrival on the world's map shows) and the
// loading window (4, which entering the world's map shows) from
// the main screen's prefab bundle (a tap on the main screen's shop button finds the shop, whose
// cells find the sprite lists loaded before).
void LoadMainScreenPopups(CoroutineEx*, RoutineEndReason)
{
    LogMainWindowLoad();
    UIMgr* ui = Ui();
    if (ui == nullptr)
        return;
    ShippedBundleAssets::Install(DemoRawFileUrl(kMainScreenPrefabBundleFile));
    auto* loads = System::ArrayOf<System::Object*>::New(9);
    loads->At(0) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI080Shop"), UIMgr::kDefaultLayer);
    loads->At(1) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI001Dialog"), UILayer::Popup);
    loads->At(2) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI005Tip"), UILayer::Notice);
    // The map window, whose grid map the main screen borrows as its minimap once the map is entered.
    loads->At(3) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI041Map"), UIMgr::kDefaultLayer);
    loads->At(4) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI020StaticInfo"), UIMgr::kDefaultLayer);
    loads->At(5) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI112TimedGift"), UIMgr::kDefaultLayer);
    loads->At(6) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI010LevelNotice"),
                                                ui->GetWindowLayerOf(LevelNoticeWindow::kWindowId));
    loads->At(7) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8(LocationTitleWindow::kPrefabName),
                                                ui->GetWindowLayerOf(LocationTitleWindow::kWindowId));
    loads->At(8) = Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8(UIMgr::kResourceWindowNames[0]),
                                                UIMgr::kResourceWindowLayer);
    CoroutineMgr::StartRoutine(Runtime::New<RoutineSequence>(loads),
                               static_cast<RoutineCallback*>(System::Delegate::Of<&MainScreenLoadEnded>(
                                   Runtime::ClassOf<RoutineCallback>(), nullptr)));
}

void LoadMainScreen(DemoSessionState& state)
{
    if (state.mainScreenLoad != 0 || !IsStartupTableLoadSettled())
        return;
    state.mainScreenLoad = 1;
    auto* rows = Runtime::New<System::Collections::Generic::List<FunctionButtonRow>>();
    // Each button labelled by its text row of the demo's table.
    const auto label = [](uint8_t id) { return MainScreenPrefabLayout::kButtonLabelTexts[id - 1]; };
    for (uint8_t id : {1, 2, 3, 4, 10, 11})
        rows->Add(FunctionButtonRow{id, label(id), 2, 1, 0, 7, 0});
    for (uint8_t id : {5, 6, 7})
        rows->Add(FunctionButtonRow{id, label(id), 3, 1, 0, 7, 0});
    // Buttons 8 and 9 are not open at the character's level: hidden (a button without a row would
    // keep the prefab's place, the screen's centre).
    for (uint8_t id : {8, 9})
        rows->Add(FunctionButtonRow{id, label(id), 3, 99, 0, 7, 0});
    FunctionButtonTable::get_Instance()->SetRows(rows);
    ShopMgr::SetPurchaseSink(&LogShopPurchase);
    // The sprite lists first, then the main window and the other windows.
    LoadSpriteLists();
}

// Waits until the UI manager built its root, then makes windows 101 and 102 and shows 101.
class DemoSessionRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        UIMgr* ui = Ui();
        if (ui == nullptr)
            return false;
        if (ui->GetLayerRootCount() == 0)
            return true;
        MakeDemoLoginWindows(ui);

        // The wait window (3) the pending requests show and the heads-up windows the main screen
        // shows beside it (8, 49, 51): empty ones, so that no prefab is asked for; the chat (103)
        // is the game's, built in code (DemoChat.h).
        for (const char* name : {"UI003DemoWait", "UI008DemoHud", "UI049DemoHudBar", "UI051DemoHudMenu"})
        {
            auto* empty = MakeRoot(ui, name)->AddComponent<Demo::DemoWindow>();
            empty->SetWindowName(System::String::NewUtf8(name));
            empty->SetLayer(UIMgr::kDefaultLayer);
            empty->InitAfterLoad();
            ui->RegisterWindow(empty->GetWindowId(), empty);
        }
        MakeDemoChatWindow(ui);

        ui->ShowWindow(kLoginWindowId, System::ArrayOf<int32_t>::New(0));
        auto* driver = Runtime::New<GameObject>(System::String::NewUtf8("Demo Session"));
        driver->AddComponent<Demo::SessionDriver>();
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<DemoSessionRoutine>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&DemoSessionRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&DemoSessionRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};

// Once the main screen (window 2, the game's MainHudWindow) is visible: "Demo session: main
// screen shown", then the frame it showed on.
void LogMainScreen(DemoSessionState& state)
{
    MainHudWindow* hud = MainHudWindow::Get();
    if (state.mainScreenLogged || hud == nullptr || !hud->get_isActiveAndEnabled())
        return;
    state.mainScreenLogged = true;
    state.mainScreenFrame = NuvraEngine::Time::get_frameCount();
    state.mainScreenTime = NuvraEngine::Time::get_time();
    // Its buttons laid out from the demo's rows, as a screen-mode change lays them out.
    hud->LayoutFunctionButtons();
    LogSession("main screen shown");
    LogSession("main screen at frame " + std::to_string(state.mainScreenFrame));
}

// A request of the character creation (the creation, its follow-up, the start choice) is
// still waiting for its reply.
bool CreationRequestPending()
{
    const RequestWaitMgr* waits = RequestWaitMgr::get_Instance();
    for (const uint8_t subtype :
         {SessionMgr::kCreateSubtype, SessionMgr::kCreateFollowSubtype, StartChoiceSender::kSubtype})
        if (waits->HasPending(RequestWaitMgr::kNetworkKind, SessionMgr::kGroup, subtype))
            return true;
    return false;
}

void LogIn()
{
    LoginMgr* login = LoginMgr::get_Instance();
    LogSession("login " + System::String::ToUtf8(login->GetAccount()));
    SessionMgr::get_Instance()->Login(login->GetAccount(), login->GetPassword());
}
} // namespace

namespace Demo
{
void SessionButton::OnPointerClick(NuvraEngine::UI::PointerEventData*)
{
    DemoSessionState& state = State();
    switch (kind)
    {
    case 0:
        if (state.quickStartAsked)
            return;
        state.quickStartAsked = true;
        LogSession("quick start");
        SessionMgr::get_Instance()->QuickStart();
        return;
    case 1:
        if (state.keyboardHandle != 0)
            return;
        state.keyboard = NuvraEngine::TouchScreenKeyboard::Open(System::String::GetEmpty(),
                                                                NuvraEngine::TouchScreenKeyboardType::Default, false, false);
        // Held from a plain static: kept alive by a handle until it is done.
        state.keyboardHandle = Runtime::GCHandle::New(state.keyboard);
        return;
    default:
        if (state.name.empty() || state.createSent)
            return;
        state.createSent = true;
        LogSession("create " + state.name);
        SessionMgr::get_Instance()->CreateCharacter(System::String::NewUtf8(state.name.c_str()), 1, 0);
        return;
    }
}

void SessionButton::RegisterClass(Runtime::ClassBuilder<SessionButton>& builder)
{
    builder.Field("kind", &SessionButton::kind);
    builder.Field("labelText", &SessionButton::labelText);
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}

void SessionDriver::Update()
{
    DemoSessionState& state = State();
    LoginMgr* login = LoginMgr::get_Instance();
    // The quick start's account came: log in with it on a connection of its own.
    if (state.quickStartAsked && !state.firstLoginSent && login->HasIssuedCredentials() &&
        !System::String::IsNullOrEmpty(login->GetPassword()))
    {
        state.firstLoginSent = true;
        NetClient::Close();
        LogIn();
    }
    if (state.keyboard != nullptr)
        ShowTypedName(Ui(), state.keyboard->get_text());
    if (state.keyboard != nullptr && state.keyboard->get_done())
    {
        state.name = System::String::ToUtf8(state.keyboard->get_text());
        state.keyboard = nullptr;
        Runtime::GCHandle::Free(state.keyboardHandle);
        state.keyboardHandle = 0;
        LogSession("name " + state.name);
    }
    // The character exists (the creation window closed and the requests settled): log in as it.
    // The login opens a connection of its own: a request of the creation still waiting for its
    // reply on this one (the start choice the creation's reply sends, say) would wait in vain.
    // While the main screen's windows load, the login waits for them (the information page, window
    // 20, which the world's first messages may open, among them) and for the sprite lists after
    // them: the world's map the login enters loads from the main screen's bundle, not the sprites'.
    UIMgr* ui = Ui();
    if (state.createSent && !state.secondLoginSent && NetClient::GetStateFlag() == 0 && ui != nullptr &&
        !ui->IsWindowVisible(Window102::kWindowId) && !CreationRequestPending() && state.mainScreenLoad != 1)
    {
        state.secondLoginSent = true;
        LogIn();
    }
    if (SessionMgr::get_Instance()->IsLoggedIn())
        state.loggedIn = true;
    else if (state.loggedIn && ui != nullptr && ui->IsWindowVisible(LoginSceneMgr::kLoginWindow) &&
             !SessionMgr::get_Instance()->IsLoginPending() && !System::String::IsNullOrEmpty(login->GetPassword()))
    {
        // Back at the login after a lost connection: the same account logs in again, on a new
        // connection to the same host.
        state.loggedIn = false;
        state.mainScreenLogged = false;
        LogSession("back at the login");
        LogIn();
    }
    if (ui != nullptr)
    {
        LoadMainScreen(state);
        FollowShop(state, ui);
        FollowBattle(state, ui);
        FollowDialog(state, ui);
        FillDemoSessionLabels(ui);
        GiveWindowTextsTheFont(state, ui);
    }
    LogMainScreen(state);
    FollowWorld(state, ui);
    AskForBattle(state);
}

void SessionDriver::RegisterClass(Runtime::ClassBuilder<SessionDriver>& builder)
{
    builder.Method<&SessionDriver::Update>("Update");
}
} // namespace Demo

std::vector<std::pair<uint32_t, std::u16string>> DemoLoginTextRows()
{
    return {{kDemoQuickStartText, u"Quick start"}, {kDemoNameText, u"Name"}, {kDemoCreateText, u"Create"}};
}

void MakeDemoLoginWindows(UIMgr* ui)
{
    GameObject* loginRoot = MakeRoot(ui, "Login");
    auto* login = loginRoot->AddComponent<Demo::DemoWindow>();
    login->SetWindowName(System::String::NewUtf8("UI101DemoLogin"));
    login->SetLayer(UIMgr::kDefaultLayer);
    MakeButton(loginRoot, 440.0f, NuvraEngine::Color{0.2f, 0.7f, 0.7f, 1.0f}, 0, kDemoQuickStartText);
    login->InitAfterLoad();
    ui->RegisterWindow(login->GetWindowId(), login);

    GameObject* createRoot = MakeRoot(ui, "Create");
    auto* create = createRoot->AddComponent<Window102>();
    create->SetLayer(UIMgr::kDefaultLayer);
    MakeButton(createRoot, 380.0f, NuvraEngine::Color{0.9f, 0.9f, 0.3f, 1.0f}, 1, kDemoNameText);
    MakeButton(createRoot, 470.0f, NuvraEngine::Color{0.8f, 0.3f, 0.6f, 1.0f}, 2, kDemoCreateText);
    createRoot->SetActive(false);
    ui->RegisterWindow(Window102::kWindowId, create);
}

void RegisterDemoSessionScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterDemoWindowScripts();
    RegisterDemoPromptScripts();
    RegisterDemoChatScripts();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::SessionButton, NuvraEngine::MonoBehaviour>(game, "Demo", "SessionButton");
    Runtime::RegisterClass<Demo::SessionDriver, NuvraEngine::MonoBehaviour>(game, "Demo", "SessionDriver");
    Runtime::RegisterClass<DemoSessionRoutine, System::Object>(game, "Demo", "DemoSessionRoutine");
}

bool StartDemoSession(std::string&)
{
    if (SessionMgr::GetGameHost() == nullptr)
        return true;
    CoroutineMgr::StartRoutine(Runtime::New<DemoSessionRoutine>());
    return true;
}

// Window 88 (the activity hub) drawn at 1136 x 640 by the game's UI root through the OpenGL ES
// device: the UI manager loads it from the hub's prefab bundle and shows it, its set-up binds the
// two list areas, and the manager's rows and options published through the hooks the loaded
// window installs fill its pooled rows (line 0, the heading line, hidden; rewards in their slots,
// empty slots hidden, the reached strip of reached rows), the heading and a slot's count are set,
// the busy overlay comes and goes; the frame is written as "window88.png" and checked at key
// pixels. Against the scripted loopback world: the hub opened the way the main screen opens it
// (Window88Mgr::OpenAt) builds from the world's activities of kinds 1 to 18, window 88 lists them
// in kind order on its tab list, a tier claim and an exchange reach the world; that frame is
// "window88-world.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/views/ActivityOptionView.h"
#include "game/features/activities/views/ActivityRowView.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/views/ActivityTabView.h"
#include "game/features/activities/ExchangeActivityHandler.h"
#include "game/features/activities/FeatureHandlers.h"
#include "game/features/activities/IActivityHandler.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tests/game/features/activities/Window88RowFixture.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/windows/ActivityPrefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Hub = ActivityPrefabLayout;

constexpr int kHubWidth = 1136;
constexpr int kHubHeight = 640;

std::string TextOf(NuvraEngine::UI::Text* text)
{
    return text != nullptr && text->get_text() != nullptr ? System::String::ToUtf8(text->get_text()) : std::string();
}

class ActivityWindowFrameGLESTest : public UIRootFrameFixture
{
protected:
    ActivityWindowFrameGLESTest() : UIRootFrameFixture(kHubWidth, kHubHeight)
    {
        Window88Mgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String* text) { Tips().push_back(System::String::ToUtf8(text)); });
        Tips().clear();
    }
    ~ActivityWindowFrameGLESTest() override
    {
        CoroutineMgr::StopAll();
        Window88Mgr::SetView({});
        PrizeTrackActivity::SetHooks({});
        DG::Tweening::DOTween::KillAll();
        DestroyUI(ActivityWindow::kWindowId);
        Window88Mgr::DestroyInstance();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
    }
    static std::vector<std::string>& Tips()
    {
        static std::vector<std::string> tips;
        return tips;
    }
    // The UI root with the hub's bundle shipped, drawn by its camera over the backdrop.
    UIMgr* StartUI()
    {
        std::string error;
        const std::vector<uint8_t> bundle = BuildActivityPrefabBundle("activity", error);
        EXPECT_FALSE(bundle.empty()) << error;
        ShipBundle(bundle, "activity");
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        Frame();
        ui->GetScaler()->Update();
        AddBackdrop();
        DrawWithUICamera(ui);
        return ui;
    }
    void UseOSFont(NuvraEngine::GameObject* root) { GiveTextsTheFont(root, OSFontWithMaterial()); }
    // The frame pixel (rows bottom-up) of a canvas point from the screen's centre (the scaler
    // matches the 960-wide reference on this screen).
    static std::pair<int, int> Pixel(float x, float y)
    {
        const float scale = kHubWidth / 960.0f;
        return {int(std::floor(kHubWidth * 0.5f + x * scale)), int(std::floor(kHubHeight * 0.5f + y * scale))};
    }
    bool NearAt(float x, float y, const uint8_t* rgb, std::string& seen)
    {
        const auto [px, py] = Pixel(x, y);
        seen = Describe(px, py);
        return Near(px, py, rgb);
    }
    // The centre of the row at layout position `position` of a list over `size` at `area` (the
    // active rows stack from the list's top).
    static NuvraEngine::Vector2 RowCentre(NuvraEngine::Vector2 area, NuvraEngine::Vector2 size, int32_t position,
                                          float height = Hub::kRowHeight, float spacing = Hub::kRowSpacing)
    {
        return {area.x, area.y + size.y * 0.5f - height * 0.5f - position * (height + spacing)};
    }
    // The colour table entry as RGB bytes.
    static std::vector<uint8_t> Shade(int32_t entry)
    {
        const NuvraEngine::Color c = ColorTable::Entry(entry);
        return {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)), uint8_t(std::lround(c.b * 255))};
    }
    // A tab's plate: the tab sprite's fill tinted by the colour table's entry.
    static std::vector<uint8_t> TabShade(int32_t entry)
    {
        std::vector<uint8_t> shade = Shade(entry);
        for (size_t c = 0; c < 3; ++c)
            shade[c] = uint8_t(std::lround(shade[c] * Hub::kTabFill[c] / 255.0));
        return shade;
    }

    EchoTextSource texts{"#"};
};

ActivityWindowRow HubRow(uint8_t order, const char* title, uint8_t state, const std::vector<RewardEntry>& rewards)
{
    return MakeWindow88Row(order, title, "", "3/5", state, rewards);
}
} // namespace

TEST_F(ActivityWindowFrameGLESTest, Window88LoadedFromItsBundleShowsItsWidgetsAndBothLists)
{
    UIMgr* ui = StartUI();
    ui->OpenWindow(ActivityWindow::kWindowId, nullptr);
    ActivityWindow* window = nullptr;
    PumpUntil([&] { return ui->TryGetWindow(ActivityWindow::kWindowId, window) && ui->IsWindowVisible(ActivityWindow::kWindowId); });
    ASSERT_TRUE(ui->IsWindowVisible(ActivityWindow::kWindowId));
    ASSERT_EQ(ActivityWindow::GetLoaded(), window);

    // Every numbered widget and the busy overlay (hidden) are found in the loaded copy.
    for (int32_t i = 1; i <= Hub::kTexts; ++i)
        EXPECT_NE(window->GetText(i), nullptr) << "text " << i;
    EXPECT_EQ(window->GetText(Hub::kTexts + 1), nullptr);
    for (int32_t i = 1; i <= Hub::kImages; ++i)
        EXPECT_NE(window->GetImage(i), nullptr) << "image " << i;
    for (int32_t i = 1; i <= Hub::kButtons; ++i)
        EXPECT_NE(window->GetButton(i), nullptr) << "button " << i;
    for (int32_t i = 1; i <= Hub::kSlots; ++i)
    {
        ActivitySlotView* slot = window->GetSlot(i);
        ASSERT_NE(slot, nullptr) << "slot " << i;
        EXPECT_TRUE(slot->icon != nullptr && slot->frame != nullptr && slot->count != nullptr && slot->mark != nullptr &&
                    slot->click != nullptr)
            << "slot " << i;
    }
    EXPECT_NE(window->GetModelSlotTransform(1), nullptr) << "model slot 1";
    ASSERT_NE(window->GetBusyOverlay(), nullptr);
    EXPECT_FALSE(window->GetBusyOverlay()->get_activeSelf());

    // The set-up bound the areas and the tab list (no tabs: no tab line).
    ASSERT_NE(window->GetList(0), nullptr);
    ASSERT_NE(window->GetList(1), nullptr);
    ASSERT_NE(window->GetFirstSlot().item, nullptr);
    ASSERT_NE(window->GetTabList(), nullptr);
    EXPECT_EQ(window->GetTabList()->GetLineCount(), 0);
    EXPECT_EQ(window->GetList(0)->GetPoolSize(), Hub::kPoolRows);

    // The manager's rows and options reach the pooled rows: line 0 is the heading line, so three
    // rows make four lines; the collected row sorts last.
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    ASSERT_TRUE(mgr->GetView().isVisible != nullptr && mgr->GetView().isVisible());
    auto* rows = System::ArrayOf<ActivityWindowRow>::New(3);
    rows->At(0) = HubRow(1, "Collected", 2, {{301, 1}});
    rows->At(1) = HubRow(2, "Ready", 1, {{301, 5}, {302, 2}, {0, 0}, {303, 1}});
    rows->At(2) = HubRow(3, "Not yet", 0, {{302, 12}});
    mgr->PublishItems(rows, nullptr, nullptr);
    LoopScrollList* rewardList = window->GetList(0);
    EXPECT_EQ(rewardList->GetLineCount(), 4);
    EXPECT_FALSE(rewardList->GetRow(0)->get_activeSelf()) << "the heading line's row is hidden";
    const struct
    {
        const char* title;
        const char* state;
        std::vector<bool> slotsShown;
    } filled[] = {{"Ready", "#20006", {true, true, false, true}},
                  {"Not yet", "#20516", {true, false, false, false}},
                  {"Collected", "", {true, false, false, false}}};
    for (int32_t p = 1; p <= 3; ++p)
    {
        auto* view = rewardList->GetRow(p)->GetComponent<ActivityRowView>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->rowObject, rewardList->GetRow(p)) << "each pooled row gathers its own parts";
        EXPECT_EQ(TextOf(view->textA), filled[p - 1].title);
        EXPECT_EQ(TextOf(view->stateText), filled[p - 1].state) << filled[p - 1].title;
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(view->slots->At(k)->root->get_activeSelf(), filled[p - 1].slotsShown[k]) << filled[p - 1].title << " slot " << k;
    }
    auto* ready = rewardList->GetRow(1)->GetComponent<ActivityRowView>();
    EXPECT_EQ(TextOf(ready->slots->At(0)->count), "5");
    EXPECT_TRUE(ready->collectButton->get_interactable());
    ready->collectButton->get_onClick()->Invoke();
    EXPECT_EQ(Tips(), std::vector<std::string>{"#20541"}) << "no handler's callback: the not-open tip";
    auto* options = System::ArrayOf<ActivityOption>::New(2);
    options->At(0) = ActivityOption{1, 0, System::String::NewUtf8("First")};
    options->At(1) = ActivityOption{2, 0, System::String::NewUtf8("Second")};
    mgr->PublishOptions(options, nullptr, nullptr);
    EXPECT_EQ(window->GetList(1)->GetLineCount(), 2);
    EXPECT_EQ(TextOf(window->GetList(1)->GetRow(1)->GetComponent<ActivityOptionView>()->label), "Second");

    window->SetText(1, System::String::NewUtf8("Activities"));
    window->SetSlotCount(1, 12);
    UseOSFont(window->get_gameObject());
    EXPECT_EQ(System::String::ToUtf8(window->GetText(1)->get_text()), "Activities");

    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("window88.png", error)) << error;

    // The three filled rows take the first three places (the hidden heading row takes none), the
    // fourth shows the area's plate; the ready row's shown slots show their icons, its empty one
    // the row's plate; reached rows carry the reached strip; the options are tinted white
    // (selected) and grey.
    std::string seen;
    const float rowLeft = Hub::kRewardArea.x - Hub::kRewardSize.x * 0.5f + 14.0f;
    const float slotX0 = Hub::kRewardArea.x - (Hub::kRewardSize.x - 20.0f) * 0.5f + 10.0f + Hub::kRowSlotSize * 0.5f;
    const float reachedX = Hub::kRewardArea.x + (Hub::kRewardSize.x - 20.0f) * 0.5f - 3.0f;
    const std::vector<uint8_t> white = Shade(0);
    const std::vector<uint8_t> grey = Shade(45);
    const struct
    {
        float x;
        int32_t position;
        const uint8_t* colour;
        const char* what;
    } points[] = {{rowLeft, 0, Hub::kRow, "first row"},
                  {rowLeft, 2, Hub::kRow, "third row"},
                  {rowLeft, 3, Hub::kArea, "past the rows"},
                  {slotX0, 0, Hub::kSlotIcon, "ready row's slot 1"},
                  {slotX0 + Hub::kRowSlotStep, 0, Hub::kSlotIcon, "ready row's slot 2"},
                  {slotX0 + 2 * Hub::kRowSlotStep, 0, Hub::kRow, "ready row's empty slot 3"},
                  {slotX0 + 3 * Hub::kRowSlotStep, 0, Hub::kSlotIcon, "ready row's slot 4"},
                  {reachedX, 0, Hub::kReached, "ready row's reached strip"},
                  {reachedX, 1, Hub::kRow, "unreached row: no strip"},
                  {reachedX, 2, Hub::kReached, "collected row's reached strip"}};
    for (const auto& point : points)
    {
        const NuvraEngine::Vector2 centre = RowCentre(Hub::kRewardArea, Hub::kRewardSize, point.position);
        EXPECT_TRUE(NearAt(point.x, centre.y + (point.colour == Hub::kSlotIcon ? 3.0f : 0.0f), point.colour, seen))
            << point.what << ": " << seen;
    }
    const float optionLeft = Hub::kOptionArea.x - Hub::kOptionSize.x * 0.5f + 14.0f;
    EXPECT_TRUE(NearAt(optionLeft, RowCentre(Hub::kOptionArea, Hub::kOptionSize, 0).y, white.data(), seen)) << "option 0: " << seen;
    EXPECT_TRUE(NearAt(optionLeft, RowCentre(Hub::kOptionArea, Hub::kOptionSize, 1).y, grey.data(), seen)) << "option 1: " << seen;
    for (int32_t i = 0; i < Hub::kSlots; ++i)
    {
        const float x = Hub::kSlotCentre.x + Hub::kSlotStep * i;
        EXPECT_TRUE(NearAt(x - 20.0f, Hub::kSlotCentre.y + 20.0f, Hub::kSlotIcon, seen)) << "slot icon " << i << ": " << seen;
        EXPECT_TRUE(NearAt(x - 30.0f, Hub::kSlotCentre.y - Hub::kSlotSize * 0.5f + 3.0f, Hub::kGradeStrip, seen))
            << "slot frame " << i << ": " << seen;
    }
    EXPECT_TRUE(NearAt(Hub::kImageCentre.x, Hub::kImageCentre.y, Hub::kImage, seen)) << "image 1: " << seen;
    EXPECT_TRUE(NearAt(Hub::kButtonCentre.x - 55.0f, Hub::kButtonCentre.y + 16.0f, Hub::kButton, seen)) << "button 1: " << seen;
    EXPECT_TRUE(NearAt(400.0f, -100.0f, Hub::kPanel, seen)) << "panel: " << seen;
    EXPECT_TRUE(NearAt(Hub::kTabArea.x, Hub::kTabArea.y, Hub::kArea, seen)) << "no tabs: the tab area's plate: " << seen;

    // The busy overlay covers the window while shown.
    window->SetBusy(true);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(NearAt(Hub::kSlotCentre.x, Hub::kSlotCentre.y, Hub::kBusy, seen)) << "busy: " << seen;
    window->SetBusy(false);
    ui->HideWindow(ActivityWindow::kWindowId, false);
}

namespace
{
constexpr uint32_t kKindNameText = 7000;
constexpr uint32_t kTierCaptionText = 7100;
constexpr uint16_t kTierLink = 80;
constexpr uint16_t kExchangeLink = 81;
constexpr uint16_t kRewardSet = 40;
constexpr uint16_t kExchangeRecipe = 5;
// The fund (kind 3, activity 10): bought once flag 920 is set, priced 2 of resource 1; two rows of
// amounts 50 and 70 (flags 910 and 911), the second out of the player's level.
constexpr uint16_t kFundLink = 82;
constexpr uint16_t kFundBoughtFlag = 920;

// Kinds 1 to 7 stand in with one unreached row each (their features' own tables are theirs):
// state 1, the entry's name as the row's title.
class HubStandInHandler final : public IActivityHandler
{
public:
    HubStandInHandler() {}
    int32_t GetState() override { return 1; }
    void SetEntry(Window88Entry* value) override { entry = value; }
    void Refresh() override {}
    void Show() override
    {
        // Kind 6 stands in for a page without rows (the packs' offers are its own widgets).
        if (entry != nullptr && entry->kind == kRowlessKind)
            return;
        auto* rows = System::ArrayOf<ActivityWindowRow>::New(1);
        rows->At(0).title = entry != nullptr ? entry->name : nullptr;
        rows->At(0).rewards[0] = RewardEntry{301, 1};
        Window88Mgr::get_Instance()->PublishItems(rows, nullptr, nullptr);
    }
    void Deactivate() override {}
    void UpdateTime() override { ++s_Ticks; }
    static IActivityHandler* Make() { return Runtime::New<HubStandInHandler>(); }
    static void RegisterClass(Runtime::ClassBuilder<HubStandInHandler>& builder) { builder.Field("entry", &HubStandInHandler::entry); }

    static constexpr int32_t kRowlessKind = 6;
    Window88Entry* entry = nullptr;
    static inline int32_t s_Ticks = 0;
};

void InstallHubHandlers()
{
    Group1Handlers::Register();
    ActivityHandlers::Register();
}

// Window 88 against the scripted world: its activities of kinds 1 to 18 (definition key = kind),
// the activity table listing the kinds from 18 down (names "Activity <kind>"), kinds 8 to 17 over
// one tier table (a first tier at 1 that kind 8's counters reach, a second at 5; reward set 40
// with items 301 and 302), kind 18 over exchange recipe 5 (two of item 1 for item 200), which the
// player holds.
class HubWorldTest : public ActivityWindowFrameGLESTest
{
protected:
    HubWorldTest()
    {
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<HubStandInHandler, System::Object>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                                      "Tests", "HubStandInHandler");
        }
        DestroyManagers();
        RequestWaitMgr::get_Instance()->ClearAll();
        HubStandInHandler::s_Ticks = 0;
        for (int32_t kind = 1; kind <= 7; ++kind)
        {
            savedFactories[kind] = Window88Mgr::GetHandlerFactory(kind);
            Window88Mgr::SetHandlerFactory(kind, &HubStandInHandler::Make);
        }
        NetClient::SetHandlerInstaller(&InstallHubHandlers);
        NetClient::Init();
    }
    ~HubWorldTest() override
    {
        CoroutineMgr::StopAll();
        NetClient::Close();
        server.Stop();
        for (int32_t kind = 1; kind <= 7; ++kind)
            Window88Mgr::SetHandlerFactory(kind, savedFactories[kind]);
        NetClient::SetStateFlag(0);
        NetClient::SetHandlerInstaller(&Group1Handlers::Register);
        NetClient::Init();
        RequestWaitMgr::get_Instance()->ClearAll();
        DestroyManagers();
    }
    static void DestroyManagers()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &ActivityMgr::DestroyInstance, &ActivityTables::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance, &CraftTables::DestroyInstance, &BagMgr::DestroyInstance,
                                  &FloatTextMgr::DestroyInstance, &FeatureStateMgr::DestroyInstance})
            destroy();
    }

    void StoreHubTables()
    {
        DataMgr* data = DataMgr::get_Instance();
        data->SetServerTime(LoopbackGameWorld::kServerTime);
        auto* kinds = System::ArrayOf<ActivityRow>::New(Window88Mgr::kKindCount);
        auto* defs = System::ArrayOf<ActivityDef>::New(Window88Mgr::kKindCount);
        for (int32_t i = 0; i < Window88Mgr::kKindCount; ++i)
        {
            const int32_t kind = Window88Mgr::kKindCount - i;
            ActivityRow& row = kinds->At(i);
            row.Init(0);
            row.id = static_cast<uint32_t>(i + 1);
            row.kind = static_cast<uint8_t>(kind);
            row.category = 1;
            row.nameText = kKindNameText + static_cast<uint32_t>(kind);
            texts.Set(row.nameText, "Activity " + std::to_string(kind));
            ActivityDef& def = defs->At(kind - 1);
            def.Init(0);
            def.key = static_cast<uint8_t>(kind);
            def.id = static_cast<uint16_t>(Window88Mgr::GetDetailId(kind));
            def.serverTimed = 1;
            def.linkId = kind == 18 ? kExchangeLink : kind >= 8 ? kTierLink : kind == FundActivity::kKind ? kFundLink : 0;
        }
        defs->At(FundActivity::kKind - 1).values->At(0) = kFundBoughtFlag;
        defs->At(FundActivity::kKind - 1).values->At(1) = 2;
        // Kind 8 counts counters 31 and 32 (their high halves): 0 and 1, so progress 1.
        defs->At(7).amounts->At(1) = 31;
        defs->At(7).amounts->At(2) = 32;
        PlayerDataMgr::get_Instance()->SetCounter(32, 1 << 16);
        data->StoreActivityRows(kinds);
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        auto* links = System::ArrayOf<LinkRow>::New(3);
        links->At(0).key = kTierLink;
        links->At(0).items = System::ArrayOf<LinkItem>::New(2);
        links->At(0).items->At(0) = LinkItem{1, kTierCaptionText, kRewardSet, 900};
        links->At(0).items->At(1) = LinkItem{5, kTierCaptionText, kRewardSet, 901};
        links->At(1).key = kExchangeLink;
        links->At(1).items = System::ArrayOf<LinkItem>::New(1);
        links->At(1).items->At(0) = LinkItem{kExchangeRecipe, 0, 0, 0};
        links->At(2).key = kFundLink;
        links->At(2).items = System::ArrayOf<LinkItem>::New(2);
        links->At(2).items->At(0) = LinkItem{0, 0, 50, 910};
        links->At(2).items->At(1) = LinkItem{99, 0, 70, 911};
        ActivityTables::get_Instance()->StoreLinkRows(links);
        texts.Set(kTierCaptionText, "Tier");

        auto* rewards = System::ArrayOf<RewardRecord>::New(1);
        rewards->At(0).id = kRewardSet;
        rewards->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(20);
        rewards->At(0).entries->At(0) = QuestRewardEntry{301, 5u, 0};
        rewards->At(0).entries->At(1) = QuestRewardEntry{302, 2u, 0};
        data->StoreRewardRecords(rewards);
        const std::pair<uint16_t, uint8_t> items[] = {{1, 1}, {200, 101}, {301, 101}, {302, 116}};
        auto* itemRows = System::ArrayOf<ItemRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            itemRows->At(i).Init(0);
            itemRows->At(i).id = items[i].first;
            itemRows->At(i).type = items[i].second;
        }
        data->StoreItemRows(itemRows);
        RecipeRow recipe{};
        recipe.recipeId = kExchangeRecipe;
        recipe.category = ExchangeActivityHandler::kExchangeCategory;
        recipe.productItemId = 200;
        recipe.productCount = 1;
        recipe.materials[0] = RecipeMaterial{1, 2};
        auto* recipes = System::ArrayOf<RecipeRow>::New(1);
        recipes->At(0) = recipe;
        CraftTables::get_Instance()->StoreRecipes(recipes);
        PlayerDataMgr::get_Instance()->SetResourceAmount(1, 2);
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    }

    // Frames (the bundle loads, the network client's step) until done holds.
    bool Run(const std::function<bool()>& done)
    {
        PumpUntil([&] {
            NetTest::PumpOnce();
            return done();
        });
        return done();
    }
    bool Logged(LoopbackGameWorld& world, const std::string& line)
    {
        return Run([&] {
            const std::vector<std::string> log = world.GetLog();
            return std::find(log.begin(), log.end(), line) != log.end();
        });
    }
    // The game's start-up installs the hub's hooks; the main screen's button opens the hub (at
    // its first tab). The shown window, or null.
    ActivityWindow* OpenHub(UIMgr* ui)
    {
        ActivityWindow::InstallView();
        Window88Mgr::get_Instance()->OpenAt(0);
        ActivityWindow* window = nullptr;
        if (!Run([&] { return ui->TryGetWindow(ActivityWindow::kWindowId, window) && ui->IsWindowVisible(ActivityWindow::kWindowId); }))
            return nullptr;
        UseOSFont(window->get_gameObject());
        return window;
    }
    // The tab row at pooled position p once the tab list shows from line `first`.
    static ActivityTabView* TabAt(ActivityWindow* window, int32_t first, int32_t p)
    {
        window->GetTabList()->ScrollToLine(first);
        return window->GetTabList()->GetRow(p)->GetComponent<ActivityTabView>();
    }
    // The filled reward row at pooled position p (position 0 is the heading line).
    static ActivityRowView* RewardRowAt(ActivityWindow* window, int32_t p)
    {
        return window->GetList(0)->GetRow(p)->GetComponent<ActivityRowView>();
    }

    LoopbackGameServer server;
    Window88Mgr::HandlerFactory savedFactories[8] = {};
};
} // namespace

TEST_F(HubWorldTest, OpenedAsTheMainScreenOpensItTheHubListsTheWorldsKindsInOrderAndItsClaimsReachTheWorld)
{
    UIMgr* ui = StartUI();
    NuvraEngine::GameObject* standIn = NewObject("StandIn");
    standIn->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(3, standIn->AddComponent<WindowBase>())) << "the requests' wait window, standing in";
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetActivities(LoopbackGameWorld::Window88Activities());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    StoreHubTables();
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    ActivityWindow* window = OpenHub(ui);
    ASSERT_NE(window, nullptr);

    // Every kind's activity was asked of the world and answered; the tabs list the kinds in order
    // (the table had them from 18 down), each under its activity's name, the first one current.
    const std::vector<std::string> log = world.GetLog();
    for (const LoopbackGameWorld::WorldActivity& activity : LoopbackGameWorld::Window88Activities())
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "15/2 activity " + std::to_string(activity.id) + ": kind " + std::to_string(activity.kind)),
                  1)
            << activity.id;
    ASSERT_EQ(mgr->GetTabCount(), Window88Mgr::kKindCount);
    ASSERT_EQ(window->GetTabList()->GetLineCount(), Window88Mgr::kKindCount);
    EXPECT_EQ(mgr->GetCurrentTab(), 1);
    EXPECT_EQ(window->GetBuiltTab(), 1);
    std::vector<int32_t> listed;
    std::vector<std::string> names;
    for (int32_t first = 0; first < Window88Mgr::kKindCount; first += ActivityWindow::kVisibleTabs)
        for (int32_t p = 0; p < ActivityWindow::kVisibleTabs; ++p)
        {
            ActivityTabView* tab = TabAt(window, first, p);
            listed.push_back(tab->GetKind());
            names.push_back(TextOf(tab->label));
        }
    std::vector<int32_t> kinds;
    std::vector<std::string> expectedNames;
    for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
    {
        kinds.push_back(kind);
        expectedNames.push_back("Activity " + std::to_string(kind));
    }
    EXPECT_EQ(listed, kinds);
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(TextOf(RewardRowAt(window, 1)->textA), "Activity 1") << "the first tab's rows are shown";
    window->Update();
    EXPECT_EQ(HubStandInHandler::s_Ticks, 1) << "the shown tab's handler keeps time";

    // Kind 8's tab (the second of the tab list's second screen): its reached tier is ready; its
    // collect button claims it from the world.
    ActivityTabView* tierTab = TabAt(window, ActivityWindow::kVisibleTabs, 1);
    ASSERT_EQ(tierTab->GetKind(), 8);
    tierTab->button->get_onClick()->Invoke();
    EXPECT_EQ(mgr->GetCurrentTab(), 8);
    EXPECT_EQ(window->GetBuiltTab(), 8);
    ASSERT_EQ(window->GetList(0)->GetLineCount(), 3);
    ActivityRowView* tier = RewardRowAt(window, 1);
    EXPECT_EQ(TextOf(tier->textA), "Tier");
    EXPECT_EQ(TextOf(tier->stateText), "#20006");
    EXPECT_EQ(TextOf(RewardRowAt(window, 2)->stateText), "#20516");
    EXPECT_FLOAT_EQ(window->GetText(1)->get_color().g, 242 / 255.0f) << "the tier page's heading is gold";
    tier->collectButton->get_onClick()->Invoke();
    EXPECT_TRUE(Logged(world, "15/4 claim 54 (2 bytes): result 1"));
    window->Update();
    EXPECT_EQ(HubStandInHandler::s_Ticks, 1) << "kind 1's tab was left: its handler keeps no time";
    EXPECT_EQ(TextOf(window->GetText(1)).rfind("#38057 ", 0), 0u) << "the tier page's time left: " << TextOf(window->GetText(1));

    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("window88-world.png", error)) << error;
    // The tab list's second screen with kind 8 current (white) beside kind 7 (grey); the ready
    // tier's two rewards and its reached strip.
    std::string seen;
    const std::vector<uint8_t> white = TabShade(0);
    const std::vector<uint8_t> grey = TabShade(45);
    const float tabX = Hub::kTabArea.x - Hub::kTabSize.x * 0.5f + 22.0f;
    const auto tabY = [](int32_t p) { return RowCentre(Hub::kTabArea, Hub::kTabSize, p, Hub::kTabRowHeight, Hub::kTabRowSpacing).y; };
    EXPECT_TRUE(NearAt(tabX, tabY(1), white.data(), seen)) << "kind 8's tab: " << seen;
    EXPECT_TRUE(NearAt(tabX, tabY(0), grey.data(), seen)) << "kind 7's tab: " << seen;
    const float slotX0 = Hub::kRewardArea.x - (Hub::kRewardSize.x - 20.0f) * 0.5f + 10.0f + Hub::kRowSlotSize * 0.5f;
    const float rowY = RowCentre(Hub::kRewardArea, Hub::kRewardSize, 0).y;
    EXPECT_TRUE(NearAt(slotX0, rowY + 3.0f, Hub::kSlotIcon, seen)) << "reward 301: " << seen;
    EXPECT_TRUE(NearAt(slotX0 + Hub::kRowSlotStep, rowY + 3.0f, Hub::kSlotIcon, seen)) << "reward 302: " << seen;
    EXPECT_TRUE(NearAt(slotX0 + 2 * Hub::kRowSlotStep, rowY + 3.0f, Hub::kRow, seen)) << "no third reward: " << seen;
    EXPECT_TRUE(NearAt(Hub::kRewardArea.x + (Hub::kRewardSize.x - 20.0f) * 0.5f - 3.0f, rowY, Hub::kReached, seen))
        << "reached: " << seen;

    // Kind 6's tab after the tier page: its page lists no rows, and none of the tiers' stay.
    ActivityTabView* rowlessTab = TabAt(window, 0, HubStandInHandler::kRowlessKind - 1);
    ASSERT_EQ(rowlessTab->GetKind(), HubStandInHandler::kRowlessKind);
    rowlessTab->button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetBuiltTab(), HubStandInHandler::kRowlessKind);
    EXPECT_EQ(window->GetList(0)->GetLineCount(), 0) << "the tier rows after the tab change";
    EXPECT_EQ(mgr->GetRowCount(), 0);

    // The exchange (kind 18, the last tab): the materials are held, so its collect button sends
    // the exchange of tier 0.
    ActivityTabView* exchangeTab = TabAt(window, 2 * ActivityWindow::kVisibleTabs, ActivityWindow::kVisibleTabs - 1);
    ASSERT_EQ(exchangeTab->GetKind(), 18);
    exchangeTab->button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetBuiltTab(), 18);
    ASSERT_EQ(window->GetList(0)->GetLineCount(), 2);
    ActivityRowView* exchange = RewardRowAt(window, 1);
    EXPECT_EQ(exchange->slots->At(0)->root->get_activeSelf(), true);
    EXPECT_EQ(TextOf(exchange->slots->At(0)->count), "2");
    EXPECT_EQ(exchange->slots->At(3)->root->get_activeSelf(), true) << "the product";
    exchange->collectButton->get_onClick()->Invoke();
    EXPECT_TRUE(Logged(world, "15/4 claim 64 (1 bytes): result 1"));
    // The accepted exchange shows its product as floating notices: the header and the product.
    EXPECT_TRUE(Run([] { return FloatTextMgr::get_Instance()->GetPendingTextCount() == 2; }))
        << FloatTextMgr::get_Instance()->GetPendingTextCount();
    ui->HideWindow(ActivityWindow::kWindowId, false);
}

// The fund's page against the scripted world: its tab shows the price button and the two rows'
// amounts in item slots 1 and 2; a purchase is one 15/3 however often it is pressed while the
// world has not answered; the accepted use redraws the page as bought (the world's flag update,
// which the scripted world does not send, is set before its reply is read) with the action tip;
// the first row's claim (15/4) then shows what it gained.
TEST_F(HubWorldTest, TheFundsPurchaseIsOneUseAndItsClaimShowsTheGain)
{
    UIMgr* ui = StartUI();
    NuvraEngine::GameObject* standIn = NewObject("StandIn");
    standIn->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(3, standIn->AddComponent<WindowBase>()));
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetActivities(LoopbackGameWorld::Window88Activities());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    StoreHubTables();
    // The game's handlers of kinds 3 and 5 and their claim follow-ups (the first registration
    // installs every kind's: the others stand in again).
    RegisterFeatureHandlerClasses();
    InstallFeatureHandlers();
    for (int32_t kind = 1; kind <= 7; ++kind)
        if (kind != FundActivity::kKind && kind != TierPackActivity::kKind)
            Window88Mgr::SetHandlerFactory(kind, &HubStandInHandler::Make);
    static std::vector<RewardEntry> s_Gains;
    s_Gains.clear();
    ActivityFeatureHandler::SetGainListener([](const RewardEntry& reward) { s_Gains.push_back(reward); });
    const ActivityMgr::ResultListener savedListener = ActivityMgr::GetResultListener();
    ActivityMgr::SetResultListener(&Window88Mgr::OnActivityResult);

    Window88Mgr* mgr = Window88Mgr::get_Instance();
    ActivityWindow* window = OpenHub(ui);
    ASSERT_NE(window, nullptr);
    // The tier pack's page keeps its activity's time: the days and clock left to the world's end.
    ActivityTabView* packTab = TabAt(window, 0, TierPackActivity::kKind - 1);
    ASSERT_EQ(packTab->GetKind(), TierPackActivity::kKind);
    packTab->button->get_onClick()->Invoke();
    ASSERT_EQ(window->GetBuiltTab(), TierPackActivity::kKind);
    window->Update();
    const std::string timeLeft = TextOf(window->GetText(1));
    EXPECT_TRUE(timeLeft.rfind("#38057 ", 0) == 0 && timeLeft.size() == 15 && timeLeft[9] == ':' && timeLeft[12] == ':') << timeLeft;

    ActivityTabView* fundTab = TabAt(window, 0, FundActivity::kKind - 1);
    ASSERT_EQ(fundTab->GetKind(), FundActivity::kKind);
    EXPECT_EQ(TextOf(fundTab->label), "Activity 3");
    fundTab->button->get_onClick()->Invoke();
    ASSERT_EQ(window->GetBuiltTab(), FundActivity::kKind);
    IActivityHandler* handler = nullptr;
    ASSERT_TRUE(mgr->GetHandler(FundActivity::kKind, handler));
    auto* fund = dynamic_cast<FundActivity*>(static_cast<ActivityFeatureHandler*>(handler)->GetFeature());
    ASSERT_NE(fund, nullptr);
    EXPECT_FALSE(fund->IsBought());
    EXPECT_TRUE(window->GetButton(1)->get_gameObject()->get_activeSelf()) << "the price button while not bought";
    EXPECT_EQ(TextOf(window->GetSlot(1)->count), "50");
    EXPECT_EQ(TextOf(window->GetSlot(2)->count), "70");

    // Two presses before the world answers: one use on the wire.
    EXPECT_TRUE(fund->Buy());
    EXPECT_FALSE(fund->Buy()) << "a second press while the use waits";
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0);
    PlayerDataMgr::get_Instance()->SetFlag(kFundBoughtFlag, true);
    ASSERT_TRUE(PlayerDataMgr::get_Instance()->IsFlagSet(kFundBoughtFlag));
    EXPECT_TRUE(Logged(world, "15/3 use 10 (0 bytes): result 1"));
    EXPECT_TRUE(Run([] { return std::find(Tips().begin(), Tips().end(), "#28085") != Tips().end(); }));
    const std::vector<std::string> log = world.GetLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("15/3 ", 0) == 0; }), 1);
    EXPECT_TRUE(fund->IsBought());
    EXPECT_FALSE(window->GetButton(1)->get_gameObject()->get_activeSelf()) << "bought: no price button";

    // The first row's claim: 15/4 {1, row 0}; the world's answer shows the resource-1 gain (the
    // world's balance update stands in before the reply is read).
    window->GetSlot(1)->click->get_onClick()->Invoke();
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 52);
    EXPECT_TRUE(Logged(world, "15/4 claim 10 (2 bytes): result 1"));
    ASSERT_TRUE(Run([] { return s_Gains.size() == 1; }));
    EXPECT_EQ(s_Gains[0].kind, 1);
    EXPECT_EQ(s_Gains[0].amount, 50u);

    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("window88-fund.png", error)) << error;
    // The rows' item slots show their icons; the price button is gone; no row is claimed, so the
    // claimed mark over slot 1 (image 1) is hidden.
    std::string seen;
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(NearAt(Hub::kSlotCentre.x + Hub::kSlotStep * i - 20.0f, Hub::kSlotCentre.y + 20.0f, Hub::kSlotIcon, seen))
            << "row " << i << "'s slot: " << seen;
    EXPECT_FALSE(NearAt(Hub::kButtonCentre.x - 55.0f, Hub::kButtonCentre.y + 16.0f, Hub::kButton, seen)) << "button 1: " << seen;
    EXPECT_FALSE(NearAt(Hub::kImageCentre.x, Hub::kImageCentre.y, Hub::kImage, seen)) << "image 1: " << seen;
    const float tabX = Hub::kTabArea.x - Hub::kTabSize.x * 0.5f + 22.0f;
    const float fundTabY =
        RowCentre(Hub::kTabArea, Hub::kTabSize, FundActivity::kKind - 1, Hub::kTabRowHeight, Hub::kTabRowSpacing).y;
    EXPECT_TRUE(NearAt(tabX, fundTabY, TabShade(0).data(), seen)) << "the fund's tab is current: " << seen;

    ActivityMgr::SetResultListener(savedListener);
    ActivityFeatureHandler::SetGainListener(nullptr);
    ui->HideWindow(ActivityWindow::kWindowId, false);
}

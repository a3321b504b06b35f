// Window 13's unit models in the world's model slots (the start-up's hooks over a test model
// loading whose loads end one model at a time): a lineup on cells 0, 4 and 8 asks three loads and
// draws the outlines only once the third arrived; the slot page asks none and draws them at once;
// on the team page an entry of grade 0 gets no model, the grade picks the model, and members
// flagged 2 or 3 are darkened (flag 1 white, no owner untinted). The own page's show asks the item
// slots once each, printed with their bodies when there is no game server. Window 14's main unit
// model goes through the same start-up hooks into preview slot 0.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/startup/WorldStageStartup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "tests/game/features/lineup/PartyMembers.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;

// Models whose loads may end, and what the window's slots were told.
std::set<uint16_t> s_EndedModels;
std::map<int32_t, Color> s_Outlines;
std::map<int32_t, Color> s_Tints;
FormationModelHooks s_WorldHooks;

class FormationModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    FormationModelLoad() {}
    FormationModelLoad(ModelHost* owner, uint16_t model) : host(owner), modelId(model) {}
    bool MoveNext() override
    {
        if (s_EndedModels.count(modelId) == 0)
            return true;
        Runtime::New<GameObject>(System::String::NewUtf8(("Model" + std::to_string(modelId)).c_str()))
            ->get_transform()
            ->SetParent(host->get_CachedTransform(), false);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<FormationModelLoad>& builder)
    {
        builder.Field("host", &FormationModelLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&FormationModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    uint16_t modelId = 0;
};

System::Collections::IEnumerator* StartFormationModelLoad(ModelHost* host, bool, int32_t)
{
    return Runtime::New<FormationModelLoad>(host, host->GetDescription()->modelId);
}

GameObject* FormationModelOf(ModelHost* host)
{
    NuvraEngine::Transform* self = host->get_CachedTransform();
    const int32_t count = self->get_childCount();
    return count > 0 ? self->GetChild(count - 1)->get_gameObject() : nullptr;
}

// The model a slot holds ("" without one).
std::string SlotModel(int32_t slot)
{
    ModelSlot* target = ModelSlotMgr::GetSlot(slot);
    if (!target->get_Loaded())
        return "";
    GameObject* model = FormationModelOf(target->GetModel());
    return NuvraEngine::Object::op_Implicit(model) ? System::String::ToUtf8(model->get_name()) : "";
}

class FormationModelsTest : public ApiTest
{
protected:
    FormationModelsTest()
    {
        if (!Runtime::ClassOf<FormationModelLoad>()->IsRegistered())
            Runtime::RegisterClass<FormationModelLoad, System::Object>(
                Runtime::MetadataRegistry::CreateImage("FormationModelTests.dll"), "Tests", "FormationModelLoad");
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        RegisterWorldStageClasses();
        previousLoading = ModelHost::GetLoading();
        static const ModelHost::Loading loading{&StartFormationModelLoad, &FormationModelOf};
        ModelHost::SetLoading(&loading);
        ModelSlotMgr::ResetStatics();
        s_EndedModels.clear();
        s_Outlines.clear();
        s_Tints.clear();
        s_WorldHooks = FormationWindow::GetModelHooks();
        FormationModelHooks recording = s_WorldHooks;
        recording.setOutline = [](int32_t slot, Color colour) { s_Outlines[slot] = colour; };
        recording.setTint = [](int32_t slot, Color colour) { s_Tints[slot] = colour; };
        FormationWindow::SetModelHooks(recording);

        LineupMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->ResetFormations();
        // Unit types 501 (models 61, 62), 502 (71, 72) and 503 (81, 82).
        DataMgr* data = DataMgr::get_Instance();
        auto* types = System::ArrayOf<CharacterRow>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            types->At(i).Init(0);
            types->At(i).id = static_cast<uint16_t>(501 + i);
            types->At(i).modelIds = System::ArrayOf<uint16_t>::New(2);
            types->At(i).modelIds->At(0) = static_cast<uint16_t>(61 + 10 * i);
            types->At(i).modelIds->At(1) = static_cast<uint16_t>(62 + 10 * i);
        }
        data->StoreCharacterRows(types);
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Formation");
        window = root->AddComponent<FormationWindow>();
        window->modelParent = NewObject("Models", root)->get_transform();
        EXPECT_TRUE(ui->RegisterWindow(FormationWindow::kWindowId, window));
        LineupMgr::get_Instance()->SetCurrentLineup(0);
    }
    ~FormationModelsTest() override
    {
        CoroutineMgr::StopAll();
        FormationWindow::SetModelHooks(s_WorldHooks);
        ModelHost::SetLoading(&previousLoading);
        ModelSlotMgr::ResetStatics();
        NetClient::Close();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        LineupMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
    }

    static System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        return args;
    }
    // Unit i of the given types on the given cells of lineup 0 (unit 0 the main unit).
    static void PlaceUnits(const std::vector<std::pair<uint16_t, uint8_t>>& units)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (size_t i = 0; i < units.size(); ++i)
        {
            PlayerRow row{};
            row.dataId = units[i].first;
            row.valueA = 40;
            player->StoreUnit(static_cast<int32_t>(i), row);
            player->SetFormationEntry(0, static_cast<int32_t>(i), static_cast<uint16_t>(i | (units[i].second << 8)));
        }
        LineupMgr::get_Instance()->LoadLineups();
    }
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            Frame();
            window->StepModelsReady();
        }
    }
    static bool Is(const Color& colour, float r, float g, float b)
    {
        return std::abs(colour.r - r) < 0.002f && std::abs(colour.g - g) < 0.002f && std::abs(colour.b - b) < 0.002f;
    }

    ModelHost::Loading previousLoading{};
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    FormationWindow* window = nullptr;
};
} // namespace

// Units on cells 0, 4 and 8: three loads, each model placed, turned and scaled on its cell as it
// arrives; the outlines (cell 0 selected yellow, the others black) only after the third.
TEST_F(FormationModelsTest, ALineupOnThreeCellsLoadsThreeModelsAndOutlinesAfterTheThird)
{
    PlaceUnits({{501, 0}, {502, 4}, {503, 8}});
    window->Show(Args({1, 0}));
    EXPECT_EQ(window->GetModelsRequested(), 3);
    EXPECT_TRUE(window->IsWaitingForModels());
    for (uint16_t model : {61, 71})
    {
        s_EndedModels.insert(model);
        Frames(6);
        EXPECT_TRUE(s_Outlines.empty()) << "after model " << model;
        EXPECT_TRUE(window->IsWaitingForModels());
    }
    EXPECT_EQ(window->GetModelsLoaded(), 2);
    s_EndedModels.insert(81);
    Frames(6);
    EXPECT_EQ(window->GetModelsLoaded(), 3);
    EXPECT_FALSE(window->IsWaitingForModels());
    ASSERT_EQ(s_Outlines.size(), 9u);
    EXPECT_TRUE(Is(s_Outlines[0], 1.0f, 0.921568632f, 0.0156862754f));
    for (int32_t cell = 1; cell < 9; ++cell)
        EXPECT_TRUE(Is(s_Outlines[cell], 0, 0, 0)) << cell;
    EXPECT_EQ(SlotModel(0), "Model61");
    EXPECT_EQ(SlotModel(4), "Model71");
    EXPECT_EQ(SlotModel(8), "Model81");
    EXPECT_EQ(SlotModel(1), "");
    NuvraEngine::Transform* slot4 = ModelSlotMgr::GetSlot(4)->get_Object()->get_transform();
    const LineupVector at = LineupMgr::GetCellPosition(4);
    EXPECT_FLOAT_EQ(slot4->get_localPosition().x, at.x);
    EXPECT_FLOAT_EQ(slot4->get_localPosition().y, at.y);
    EXPECT_FLOAT_EQ(slot4->get_localScale().x, FormationWindow::kModelScale);
    EXPECT_EQ(slot4->get_parent(), window->modelParent);
    EXPECT_TRUE(s_Tints.empty()) << "the own page tints nothing";

    // Another lineup clears the slots before its own (empty) reload.
    GameObject* tab = NewObject(FormationWindow::kFormationTabNames[1]);
    window->OnFormationTab(tab);
    EXPECT_EQ(SlotModel(4), "");
    EXPECT_EQ(window->GetModelsRequested(), 0);
}

// The slot page asks no model: the outlines come with the next frame (the selected cell kept).
TEST_F(FormationModelsTest, TheSlotPageLoadsNothingAndOutlinesAtOnce)
{
    PlaceUnits({{501, 0}, {502, 4}});
    window->Show(Args({4, 3}));
    EXPECT_EQ(window->GetModelsRequested(), 0);
    window->StepModelsReady();
    EXPECT_FALSE(window->IsWaitingForModels());
    EXPECT_EQ(s_Outlines.size(), 8u);
    EXPECT_EQ(s_Outlines.count(window->GetSelectedCell()), 0u);
}

// Team page: the grade picks the model (grade 0 none); owners flagged 1 white, 2 and 3 darkened
// to (46, 46, 46), a cell without an owner untinted.
TEST_F(FormationModelsTest, TheTeamPageDarkensOtherMembersModels)
{
    JoinPartyOfThree({1, 2, 3});
    TeamFormationPanel* panel = window->GetTeamPanel();
    panel->ResetMembers();
    for (int32_t member = 0; member < 3; ++member)
    {
        const TeamFormationUnit units[2] = {{501, 1, 1, 1, static_cast<uint8_t>(2 * member + 1)},
                                            {502, 1, 1, 1, static_cast<uint8_t>(2 * member + 2)}};
        panel->SetMember(static_cast<uint32_t>(member + 1), System::String::NewUtf8("M"), units, member);
    }
    // Cell 0 member 0, cell 1 grade 0, cell 2 member 1, cell 4 member 2, cell 6 nobody's.
    const FormationEntry entries[6] = {{501, 1, 0}, {502, 0, 1}, {503, 1, 2}, {502, 1, 4}, {501, 1, 6}, {0, 1, 7}};
    LineupMgr::get_Instance()->SetFormationEntries(entries);
    window->mode = static_cast<int32_t>(FormationPageMode::Team);
    struct Case
    {
        int32_t cell;
        uint16_t model;
    };
    for (const Case& c : {Case{0, 62}, Case{1, 0}, Case{2, 82}, Case{4, 72}, Case{6, 62}, Case{7, 0}, Case{8, 0}})
        EXPECT_EQ(window->ModelOfCell(c.cell), c.model) << c.cell;
    window->Refresh();
    EXPECT_EQ(window->GetModelsRequested(), 4);
    s_EndedModels = {62, 72, 82};
    Frames(8);
    PartyMgr::DestroyInstance();
    EXPECT_EQ(window->GetModelsLoaded(), 4);
    ASSERT_EQ(s_Tints.size(), 3u);
    EXPECT_TRUE(Is(s_Tints[0], 1, 1, 1));
    EXPECT_TRUE(Is(s_Tints[2], 46 / 255.0f, 46 / 255.0f, 46 / 255.0f));
    EXPECT_TRUE(Is(s_Tints[4], 46 / 255.0f, 46 / 255.0f, 46 / 255.0f));
    EXPECT_EQ(s_Tints.count(6), 0u);

    // The team's replies reload the models through the panel's window views.
    const FormationEntry fewer[6] = {{501, 1, 0}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}};
    LineupMgr::get_Instance()->SetFormationEntries(fewer);
    panel->RefreshWindowViews();
    EXPECT_EQ(window->GetModelsRequested(), 1);
    EXPECT_TRUE(window->IsWaitingForModels());
}

// Opening the own page asks the two item slots once (4/52 for slot 1 and slot 2).
TEST_F(FormationModelsTest, OpeningTheOwnPageAsksTheItemSlotsOnce)
{
    PlaceUnits({{501, 0}});
    for (System::ArrayOf<int32_t>* args : {Args({1, 0}), static_cast<System::ArrayOf<int32_t>*>(nullptr)})
    {
        while (server.ReadFrame(50).has_value())
        {
        }
        ui->ShowWindow(FormationWindow::kWindowId, args);
        std::vector<std::vector<uint8_t>> asked;
        while (const auto frame = server.ReadFrame(200))
            if (frame->group == 4 && frame->subtype == 52)
                asked.push_back(frame->body);
        EXPECT_EQ(asked, (std::vector<std::vector<uint8_t>>{{1, 2}, {2, 2}})) << (args != nullptr ? "with arguments" : "without");
        ui->HideWindow(FormationWindow::kWindowId, false);
    }

    // Without a game server (the player's window option) the requests are printed with their
    // bodies, also when no connection ever made the codec's buffers.
    NetClient::Close();
    PacketCodec::Reset();
    static std::vector<std::vector<uint8_t>> s_Printed;
    s_Printed.clear();
    NetClient::SetOfflineSendPrinter([](uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length) {
        if (group == 4 && subtype == 52)
            s_Printed.emplace_back(body, body + (body != nullptr ? length : 0));
    });
    ui->ShowWindow(FormationWindow::kWindowId, Args({1, 0}));
    NetClient::SetOfflineSendPrinter(nullptr);
    EXPECT_EQ(s_Printed, (std::vector<std::vector<uint8_t>>{{1, 2}, {2, 2}}));
}

// The start-up's hook for window 14 loads the first model of the main unit's type into slot 0
// under the window's anchor and shows it; a type the table lacks loads model 0.
TEST_F(FormationModelsTest, ThePlayerInfoModelGoesIntoSlotZeroUnderItsAnchor)
{
    NuvraEngine::Transform* anchor = NewObject("InfoAnchor")->get_transform();
    for (const auto& [unitType, model] : {std::pair<uint16_t, const char*>{502, "Model71"}, {999, "Model0"}})
    {
        PlaceUnits({{unitType, 0}});
        System::Collections::IEnumerator* load =
            PlayerInfoWindow::CreateModelRoutine(0, anchor, PlayerInfoWindow::kPreviewSlot);
        ASSERT_NE(load, nullptr);
        CoroutineMgr::StartRoutine(load);
        s_EndedModels.insert({71, 0});
        Frames(6);
        EXPECT_EQ(SlotModel(PlayerInfoWindow::kPreviewSlot), model) << unitType;
        GameObject* slot = ModelSlotMgr::GetSlot(PlayerInfoWindow::kPreviewSlot)->get_Object();
        EXPECT_EQ(slot->get_transform()->get_parent(), anchor);
        EXPECT_TRUE(slot->get_activeSelf());
    }
}

// Window 28 on the window bench at 1136 x 640 through the OpenGL ES device, against the bench's
// server answering its status queries as they arrive (4/52: slot 0 finished with unit 3 and item row 0 on option
// 2, slot 1 empty) and its end-time query (4/130, no end times): the owner's name, the item's
// name (its item group's), level and experience, the countdown and the main buttons' labels drawn in their labels;
// written as "window-028.png". A tap on slot 0's collect sends 4/51 {slot number}, read back by
// the record codec, and the 4/51 answer with code 2 gains 1.5 x (1.04 x 500) = 780. With unit 4
// picked into the idle slot 1, a tap on its main button opens the training panel with the option
// labels and their prices, and a tap on option 2 performs paid action 99 (3/31 with the owner,
// the slot number and the item row).
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/SlotItemTrainingLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kOwnerNameText = 930500;
constexpr uint8_t kItemIcon = 7;
constexpr uint32_t kItemNameText = 930501;

// The bodies the window sends, as the record codec reads them.
struct CollectRequest
{
    uint8_t slotNumber;
    static void RegisterClass(Runtime::ClassBuilder<CollectRequest>& builder)
    {
        builder.Field("slotNumber", &CollectRequest::slotNumber, Runtime::kFieldPublic);
    }
};

struct TrainingRequest
{
    uint8_t action;
    uint16_t parameter;
    uint8_t owner;
    uint8_t slotNumber;
    uint16_t itemRow;
    static void RegisterClass(Runtime::ClassBuilder<TrainingRequest>& builder)
    {
        builder.Field("action", &TrainingRequest::action, Runtime::kFieldPublic);
        builder.Field("parameter", &TrainingRequest::parameter, Runtime::kFieldPublic);
        builder.Field("owner", &TrainingRequest::owner, Runtime::kFieldPublic);
        builder.Field("slotNumber", &TrainingRequest::slotNumber, Runtime::kFieldPublic);
        builder.Field("itemRow", &TrainingRequest::itemRow, Runtime::kFieldPublic);
    }
};

class SlotItemTrainingFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    SlotItemTrainingFrameGLESTest() : WindowBenchFrameFixture(SlotItemTrainingLayout::kWindowId)
    {
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("SlotItemTrainingFrameTest.dll");
            Runtime::RegisterValueType<CollectRequest>(image, "", "CollectRequest");
            Runtime::RegisterValueType<TrainingRequest>(image, "", "TrainingRequest");
        }
    }
    ~SlotItemTrainingFrameGLESTest() override
    {
        LineupMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        AffinityTables::DestroyInstance();
        ItemGroupTable::DestroyInstance();
        TextUtil::SetValueResolver(nullptr);
    }

    // The centre of the label in window points (origin top left).
    bool CentreOf(const char* label, float& x, float& y) const
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!bench->LabelRect(label, x0, y0, x1, y1))
            return false;
        x = (x0 + x1) / 2.0f;
        y = WindowBench::kHeight - (y0 + y1) / 2.0f;
        return true;
    }

    std::vector<LoopbackGameServer::ReceivedFrame> Sent(uint8_t group, uint8_t subtype)
    {
        std::vector<LoopbackGameServer::ReceivedFrame> sent;
        for (const auto& request : bench->Requests())
            if (request.group == group && request.subtype == subtype)
                sent.push_back(request);
        return sent;
    }
};

std::string TrainingShown(NuvraEngine::UI::Text* text) { return text == nullptr ? "<null>" : System::String::ToUtf8(text->get_text()); }
} // namespace

TEST_F(SlotItemTrainingFrameGLESTest, TheSlotsShowTheServersAnswersAndTheTapsSendCollectAndTraining)
{
    RegisterSlotItemTrainingClasses();
    PlaceholderValues::Install();
    LineupHandlers::Register();
    PlayerVarMgr::RegisterHandlers();
    auto texts = SlotItemTrainingTextRows();
    texts.push_back({kOwnerNameText, u"Brann"});
    texts.push_back({kItemNameText, u"Ember Charm"});
    for (uint32_t id : {SlotItemTrainingWindow::kOptionFigureText, SlotItemTrainingWindow::kOptionExperienceText,
                        SlotItemTrainingWindow::kOptionCostTexts[0], SlotItemTrainingWindow::kOptionCostTexts[2]})
        texts.push_back({id, u"%112&0%"});
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(SlotItemTrainingWindowLayout());
    for (const UISpriteSpec& sprite : SlotItemTrainingSpriteSpecs())
        fixtures.sprites.push_back(sprite);
    fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;

    // Item 1 is a slot item of quality 3; the player's item row 0 holds one at level byte 1 with
    // 250 experience; its item group (5, through its group key 0x0105) names it. Units 3 and 4
    // have entry records of kinds 5 and 1.
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 1;
    items->At(0).type = LineupMgr::kAttachableKind;
    items->At(0).grade = 3;
    DataMgr::get_Instance()->StoreItemRows(items);
    const ItemGroupKeyRow keys[] = {{1, 0x0105}};
    AffinityTables::get_Instance()->StoreItemGroupKeys(keys, 1);
    ItemGroupRecord group{};
    group.key = 5;
    group.nameTextId = kItemNameText;
    group.iconId = kItemIcon;
    ItemGroupTable::get_Instance()->StoreGroups(&group, 1);
    // The icons and frames as the demo data draws them: the item's icon "icon_7", the empty
    // slot's "slot_item_empty", the grades' frames.
    GameSpriteNumbers numbers;
    numbers.abilityIcons = {kItemIcon};
    const DrawnGameSprites drawn(numbers);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = 1;
    row.byteA = 1;
    row.byteD = 1;
    row.pair[1] = 250;
    player->SetItemRow(0, row);
    EntryRecord entries[2] = {};
    entries[0].id = 13;
    entries[0].kind = 5;
    entries[0].nameTextId = kOwnerNameText;
    entries[1].id = 14;
    entries[1].kind = 1;
    LineupTables::get_Instance()->StoreEntries(entries, 2);
    for (uint8_t unit = 3; unit <= 4; ++unit)
    {
        PlayerRow owner{};
        owner.dataId = static_cast<uint16_t>(10 + unit);
        owner.valueA = 30;
        player->StoreUnit(unit, owner);
    }

    ASSERT_TRUE(bench->Open(SlotItemTrainingLayout::kWindowId, {0}));
    SlotItemTrainingWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(SlotItemTrainingLayout::kWindowId, window));
    // The server answers: slot number 1 holds unit 3 with row 0 on option 2, slot number 2
    // nothing; no end times.
    LoopbackGameServer& server = bench->Server();
    for (int32_t i = 0; i < 60 && window->GetQueryAll() != 0; ++i)
    {
        bench->Frames(1);
        for (const auto& request : bench->Requests())
        {
            if (request.group == 4 && request.subtype == 52 && !request.body.empty())
            {
                const bool first = request.body[0] == 1;
                server.SendFrame(4, 52, {1, static_cast<uint8_t>(first ? 3 : 255), static_cast<uint8_t>(first ? 0 : 0xFF),
                                         static_cast<uint8_t>(first ? 0 : 0xFF), 0, 0, 0, 0, 0, static_cast<uint8_t>(first ? 2 : 0)});
            }
            else if (request.group == 4 && request.subtype == 130 && !request.body.empty())
            {
                // Each asked key with the end time 0 (eight zero bytes).
                std::vector<uint8_t> answer = {request.body[0]};
                for (size_t key = 1; key < request.body.size(); ++key)
                {
                    answer.push_back(request.body[key]);
                    answer.insert(answer.end(), 8, 0);
                }
                server.SendFrame(4, 130, answer);
            }
        }
    }
    ASSERT_EQ(window->GetQueryAll(), 0) << "both slots answered";
    const TrainingSlotView& finished = window->GetView(0);
    const TrainingSlotView& empty = window->GetView(1);
    EXPECT_EQ(finished.state, 2);
    EXPECT_EQ(TrainingShown(finished.ownerName), "Brann");
    EXPECT_EQ(TrainingShown(finished.experience), "250/1000");
    EXPECT_EQ(TrainingShown(finished.itemName), "Ember Charm");
    EXPECT_EQ(TrainingShown(finished.countdown), "Time left 00:00:00");
    EXPECT_EQ(TrainingShown(empty.ownerName), "No owner");
    EXPECT_EQ(TrainingShown(empty.itemName), "No item");
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Slot0OwnerName", "Slot0ItemName", "Slot0ItemLevel", "Slot0Experience", "Slot0Countdown", "Slot0MainLabel",
                              "Slot1OwnerName", "Slot1ItemName", "Slot1MainLabel"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(finished.itemIcon->get_sprite(), drawn.Find("icon_7"));
    EXPECT_EQ(empty.itemIcon->get_sprite(), drawn.Find(SlotItemTrainingWindow::kNoItemIcon));
    EXPECT_EQ(FrameRows(28), "");
    const std::string png = (std::filesystem::current_path() / "window-028.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // Slot 0's main button collects: 4/51 {1}; the answer's code 2 gains 780.
    bench->Requests();
    float x = 0, y = 0;
    ASSERT_TRUE(CentreOf("Slot0MainLabel", x, y));
    bench->Tap(x, y);
    bench->Frames(2);
    const auto collects = Sent(4, 51);
    ASSERT_EQ(collects.size(), 1u);
    CollectRequest collect{};
    ASSERT_TRUE(WindowBench::Decode(collects[0], collect));
    EXPECT_EQ(collect.slotNumber, 1);
    ASSERT_TRUE(server.SendFrame(4, 51, {1, 2}));
    for (int32_t i = 0; i < 30 && window->GetLastGain() == 0; ++i)
        bench->Frames(1);
    EXPECT_EQ(window->GetLastGain(), 780);

    // Unit 4 picked into slot 1, which is given row 0: its main button opens the panel, whose
    // option 2 performs action 99 (its price known, and paid by the player's resource 3).
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    paid->SetEntry(98, 3, 100, 0, 0);
    paid->SetEntry(99, 3, 400, 0, 0);
    paid->SetEntry(100, 3, 900, 0, 0);
    player->SetResourceAmount(3, 400);
    LineupMgr::get_Instance()->SetItemSlotState(1, 4);
    LineupMgr::get_Instance()->SetSelectedSlot(1);
    LineupMgr::get_Instance()->AssignCandidateToSelectedSlot(0);
    window->RefreshSlot(1);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    ASSERT_TRUE(CentreOf("Slot1MainLabel", x, y));
    bench->Tap(x, y);
    bench->Frames(2);
    ASSERT_TRUE(window->IsPanelShown());
    EXPECT_EQ(TrainingShown(window->GetOptionLabel(2)), "4\n500\n400\n");
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("OptionLabel2")) << bench->TextPixelsIn("OptionLabel2");
    bench->Requests();
    ASSERT_TRUE(CentreOf("OptionLabel2", x, y));
    bench->Tap(x, y);
    bench->Frames(2);
    const auto performed = Sent(3, 31);
    ASSERT_EQ(performed.size(), 1u);
    TrainingRequest training{};
    ASSERT_TRUE(WindowBench::Decode(performed[0], training));
    EXPECT_EQ(training.action, 99);
    EXPECT_EQ(training.parameter, 0);
    EXPECT_EQ(training.owner, 4);
    EXPECT_EQ(training.slotNumber, 2);
    EXPECT_EQ(training.itemRow, 0);
}

// The slot item windows on the window bench from their layouts, over item, item group and slot
// rows and the player's item rows: window 29 shows its entry's group, level, experience and
// attribute lines in the shipped font, and a tap on a cell then on the confirm button sends 4/8
// with the current lineup and the cell's item row, read back by the record codec; window 31 asks
// the price of action 106 (3/30) first, its material button asks both item slots (4/52), the
// loopback server's two replies open window 29 in mode 2, and with the picked material the
// confirm performs action 106 (3/31) with target and material; window 39 shown with {2, id, 7}
// draws its name, level, category and value lines on the tall background. The frames are
// written as "window-029.png", "window-031.png" and "window-039.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotDetailWindow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/PlaceholderSources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/TableFixtures.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/SlotItemLayouts.h"
#include "tools/windows/SlotItemTrainingLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// 4/8: the lineup and the item row attached to it.
struct AttachItemBody
{
    uint8_t lineup;
    // An index into the player's item rows, so the test compares it with a candidate's rosterIndex
    // and not with the candidate's place in the list.
    uint16_t row;
    static void RegisterClass(Runtime::ClassBuilder<AttachItemBody>& builder)
    {
        builder.Field("lineup", &AttachItemBody::lineup, Runtime::kFieldPublic);
        builder.Field("row", &AttachItemBody::row, Runtime::kFieldPublic);
    }
};

// 4/52 asked by the stage-up window: the slot number and the mode.
struct SlotQueryBody
{
    uint8_t slot;
    // Signed, unlike the slot number. The stage-up window sends 1 here, and the answers the test
    // sends back start with the same 1.
    int8_t mode;
    static void RegisterClass(Runtime::ClassBuilder<SlotQueryBody>& builder)
    {
        builder.Field("slot", &SlotQueryBody::slot, Runtime::kFieldPublic);
        builder.Field("mode", &SlotQueryBody::mode, Runtime::kFieldPublic);
    }
};

// 3/31 of action 106: the action, its parameter, the target and the material rows.
struct StageUpActionBody
{
    uint8_t action;
    uint16_t parameter;
    // Target and material are both indexes into the player's item rows. Two copies of one item
    // share an id, so only the row tells them apart.
    uint16_t target;
    uint16_t material;
    static void RegisterClass(Runtime::ClassBuilder<StageUpActionBody>& builder)
    {
        builder.Field("action", &StageUpActionBody::action, Runtime::kFieldPublic);
        builder.Field("parameter", &StageUpActionBody::parameter, Runtime::kFieldPublic);
        builder.Field("target", &StageUpActionBody::target, Runtime::kFieldPublic);
        builder.Field("material", &StageUpActionBody::material, Runtime::kFieldPublic);
    }
};

// Fixture for the three window tests. Each test calls Start itself, and the destructor takes down
// the process-wide managers that Start and the tests fill, so that no test sees the rows of the
// one before.
class SlotItemWindowsFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~SlotItemWindowsFrameGLESTest() override
    {
        // The bench is a base class member and would otherwise outlive this body. Releasing it
        // first lets it shut down while the managers destroyed below still exist.
        bench.reset();
        // All three ids are passed whichever test ran, so DestroyUI is also called for windows
        // that the test never opened.
        for (int32_t id : {SlotItemLayout::kPickWindowId, SlotItemLayout::kStageUpWindowId, SlotItemLayout::kDetailWindowId})
            DestroyUI(id);
        LineupMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        ItemGroupTable::DestroyInstance();
        AffinityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The resolver is global to TextUtil, so it is cleared here and does not carry over into
        // the next test.
        TextUtil::SetValueResolver(nullptr);
    }

    // Registers the classes, starts the bench with the added layouts and then stores the table and
    // player rows. It uses ASSERT, which only returns from this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Start()
    {
        InstallPlaceholderSources();
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        RegisterSlotItemTrainingClasses();
        RegisterSlotItemStageUpClasses();
        RegisterSlotDetailClasses();
        // Start runs once per test, but the image and the three body types are registered only on
        // the first call in the process. The flag relies on the registry keeping them from one
        // test to the next.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
            Runtime::RegisterValueType<AttachItemBody>(game, "", "SlotItemTestAttachBody");
            Runtime::RegisterValueType<SlotQueryBody>(game, "", "SlotItemTestQueryBody");
            Runtime::RegisterValueType<StageUpActionBody>(game, "", "SlotItemTestStageUpBody");
        }
        WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
        fixtures.layouts.push_back(SlotItemPickWindowLayout());
        fixtures.layouts.push_back(SlotItemStageUpWindowLayout());
        fixtures.layouts.push_back(SlotDetailWindowLayout());
        // The specs are moved out of the returned container, which is right only as long as that
        // function builds a new one for each call.
        for (UISpriteSpec& sprite : SlotItemTrainingSpriteSpecs())
            fixtures.sprites.push_back(std::move(sprite));
        for (auto& row : SlotItemTextRows())
            fixtures.texts.push_back(row);
        std::string error;
        ASSERT_TRUE(bench->Start(fixtures, error)) << error;
        LineupHandlers::Register();

        // Items 1 (quality 3, group 5) and 2 (quality 2, group 7); four rows of item 1 and one of
        // item 2, sorted for window 31 as rows 1, 3, 0, 4 and 2.
        ScannedRows<ItemRow> items;
        // Both items get the attachable kind and the same description text, so they differ only in
        // id and grade.
        for (const auto& [id, grade] : std::vector<std::pair<uint16_t, uint8_t>>{{1, 3}, {2, 2}})
        {
            ItemRow row{};
            row.Init(0);
            row.id = id;
            row.type = LineupMgr::kAttachableKind;
            row.grade = grade;
            row.descriptionText = 9001;
            items.push_back(row);
        }
        auto* array = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            array->At(static_cast<int32_t>(i)) = items[i];
        DataMgr::get_Instance()->StoreItemRows(array);
        // Item id to group key: item 1 leads to group 5 and so to name text 5005, which the picker
        // test expects to read "Ember Charm". The count passed below must match the length of this
        // array.
        const ItemGroupKeyRow keys[] = {{1, 5}, {2, 7}};
        AffinityTables::get_Instance()->StoreItemGroupKeys(keys, 2);
        ItemGroupRecord five{};
        five.key = 5;
        five.nameTextId = 5005;
        five.attributes[0] = ItemAttribute{1, 5, 10, 3};
        five.attributes[1] = ItemAttribute{2, 30, 15, 3};
        // Group 7 gets a key and a name only. Its attributes stay zeroed, so attribute lines can
        // come only from item 1's group.
        ItemGroupRecord seven{};
        seven.key = 7;
        seven.nameTextId = 7007;
        const ItemGroupRecord groups[] = {five, seven};
        ItemGroupTable::get_Instance()->StoreGroups(groups, 2);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // Row 2 is the only one holding item 2, which leaves rows 0, 1, 3 and 4 as copies of item
        // 1. The loop bound must match the length of this list.
        const uint16_t ids[] = {1, 1, 2, 1, 1};
        for (int32_t i = 0; i < 5; ++i)
        {
            PlayerRowRecord row = PlayerRowRecord::NewRow();
            row.id = ids[i];
            // The remainders and the factor make the copies of item 1 differ: row 3, for example,
            // gets byteD 0, pair[0] 1 and experience 60, while row 4 gets 1, 0 and 80. Rows 1 and
            // 3, the two with pair[0] 1, are the ones that lead the sorted order given above.
            row.byteD = static_cast<uint8_t>(i % 3);
            row.pair[0] = static_cast<uint16_t>(i % 2);
            row.pair[1] = static_cast<uint16_t>(20 * i);
            player->SetItemRow(i, row);
        }
    }

    // The centre of a label as a window point.
    void TapLabel(const char* label)
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // If the label has no rectangle, this records a failure and returns before the tap. The
        // calling test then carries on to its own checks.
        ASSERT_TRUE(bench->LabelRect(label, x0, y0, x1, y1)) << label;
        // LabelRect measures y from the bottom and Tap from the top, hence the flip. On a window
        // 640 high, a label from 100 to 140 has its centre at 120 and is tapped at 520.
        bench->Tap((x0 + x1) * 0.5f, WindowBench::kHeight - (y0 + y1) * 0.5f);
        // The frames let the window handle the tap, so callers can read its effects and the
        // requests it sent straight afterwards.
        bench->Frames(3);
    }

    // Decodes the first frame with this group and subtype. Further matches are ignored without a
    // failure, so a test that cares about the number counts them itself. With no match the test
    // fails but goes on with a zeroed body, since ASSERT cannot be used in a function that returns
    // a value.
    template <class Body>
    static Body Only(const std::vector<LoopbackGameServer::ReceivedFrame>& frames, uint8_t group, uint8_t subtype)
    {
        Body body{};
        const auto found = std::find_if(frames.begin(), frames.end(),
                                        [&](const auto& frame) { return frame.group == group && frame.subtype == subtype; });
        // The casts make the message print numbers; a uint8_t would be streamed as a character.
        EXPECT_NE(found, frames.end()) << int(group) << "/" << int(subtype);
        // EXPECT_NE does not stop the function, so this check keeps the end iterator from being
        // dereferenced.
        if (found != frames.end())
        {
            EXPECT_TRUE(WindowBench::Decode(*found, body));
        }
        return body;
    }

    // Writes into the process's working directory. The tests call Draw before this, so the picture
    // has a current frame to show.
    void WritePng(const char* name)
    {
        std::string error;
        const std::string png = (std::filesystem::current_path() / name).string();
        ASSERT_TRUE(bench->WritePng(png, error)) << error;
    }
};
} // namespace

TEST_F(SlotItemWindowsFrameGLESTest, ThePickerShowsItsEntryAndATappedCellIsAttachedWith4_8)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->SetCurrentLineup(1);
    // The list is built before the window opens, because the picker takes its cells from the
    // candidates held by LineupMgr.
    lineups->BuildCandidates();
    ASSERT_TRUE(bench->Open(SlotItemLayout::kPickWindowId, {0, SlotItemPickWindow::kModeEquip}));
    bench->Frames(3);
    SlotItemPickWindow* picker = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(SlotItemLayout::kPickWindowId, picker));
    EXPECT_EQ(System::String::ToUtf8(picker->GetNameText()->get_text()), "Ember Charm");
    // Only row 0 has 0 experience (20 x 0), so this text also shows which row the picker opened
    // on. The maximum comes from the window's own function, which keeps the test free of a fixed
    // figure.
    EXPECT_EQ(System::String::ToUtf8(picker->GetExperienceText()->get_text()), "0 / " + std::to_string(SlotItemPickWindow::GetMaxExp(1, 3)));
    ASSERT_TRUE(bench->Draw());
    // (The attribute lines draw in their own colours, not the text's.)
    for (const char* label : {SlotItemPickWindow::kNameName, SlotItemPickWindow::kLevelName, SlotItemPickWindow::kExperienceName,
                              "Cell1/Stage", "Cell2/Stage"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    ASSERT_NO_FATAL_FAILURE(WritePng("window-029.png"));

    // Called to drop the requests received so far, so that the search below sees only what the two
    // taps send.
    bench->Requests();
    TapLabel("Cell2/Stage");
    // Cells are named from 1 and the selection counts from 0, so tapping Cell2 selects index 1.
    EXPECT_EQ(picker->GetSelectedIndex(), 1) << "the second cell selected";
    TapLabel("Confirm/Label");
    const AttachItemBody sent = Only<AttachItemBody>(bench->Requests(), 4, 8);
    EXPECT_EQ(sent.lineup, 1);
    EXPECT_EQ(sent.row, lineups->GetCandidate(1).rosterIndex);
    EXPECT_FALSE(picker->IsShown());
}

TEST_F(SlotItemWindowsFrameGLESTest, TheStageUpAsksThePriceThenBothSlotsAndPerformsAction106WithTargetAndMaterial)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(bench->Open(SlotItemLayout::kStageUpWindowId));
    bench->Frames(3);
    SlotItemStageUpWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(SlotItemLayout::kStageUpWindowId, window));
    std::vector<LoopbackGameServer::ReceivedFrame> sent = bench->Requests();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& f) { return f.group == 3 && f.subtype == 30; }), 1)
        << "the price of action 106 asked on show";
    // With no arguments given, the window takes the first row of the sorted order 1, 3, 0, 4, 2 as
    // its target.
    EXPECT_EQ(window->GetTargetRow(), 1);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {SlotItemStageUpWindow::kTargetNameName, SlotItemStageUpWindow::kTargetExpName, "Attribute1/State", "Stage",
                              SlotItemStageUpWindow::kTargetStageName})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    ASSERT_NO_FATAL_FAILURE(WritePng("window-031.png"));

    // Kept so that the test can check later that picking a material leaves the target as it was.
    const uint16_t target = window->GetTargetRow();
    TapLabel("MaterialButton/MaterialName");
    sent = bench->Requests();
    // Both queries are counted before the test sends any answer, so the second does not wait for
    // the reply to the first.
    ASSERT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& f) { return f.group == 4 && f.subtype == 52; }), 2);
    // Two frames match here and Only takes the earlier one, so this checks the query for slot 1.
    const SlotQueryBody first = Only<SlotQueryBody>(sent, 4, 52);
    EXPECT_EQ(first.slot, 1);
    EXPECT_EQ(first.mode, 1);
    // Both slots answer empty (mode 1, no owner, item row 255, then a byte, an int and a byte): the
    // target's other copies are left to pick.
    const std::vector<uint8_t> empty = {1, 255, 255, 0, 0, 0, 0, 0, 0, 0};
    // The same answer serves both slots. Its fields take 1 + 1 + 2 + 1 + 4 + 1 = 10 bytes, and the
    // item row is the pair 255, 0 with the low byte first, which gives 255.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(bench->Server().SendFrame(4, 52, empty));
    SlotItemPickWindow* picker = nullptr;
    // The replies cross the loopback server's thread: the wait is bounded by time, not by a
    // count of frames a busy machine runs before they arrive (the time a guard against a hang).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The pointer stays null until the window can be found, so it is tested before IsShown. If the
    // time runs out, the loop just ends and the two assertions after it report the failure.
    while ((picker == nullptr || !picker->IsShown()) && std::chrono::steady_clock::now() < deadline)
    {
        bench->Frames(1);
        bench->GetUI()->TryGetWindow(SlotItemLayout::kPickWindowId, picker);
    }
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsShown()) << "window 29 after exactly two replies";
    EXPECT_EQ(picker->GetMode(), SlotItemPickWindow::kModeMaterial);
    // Item 1 is held by rows 0, 1, 3 and 4. Row 1 is the target and row 2 holds the other item,
    // which leaves three.
    EXPECT_EQ(LineupMgr::get_Instance()->CandidateCount(), 3) << "only the target's other copies: rows 0, 3 and 4";
    EXPECT_EQ(picker->GetGrid()->GetLineCount(), 1);
    // Read before Confirm, while the picker's selection and the candidate list still belong
    // together.
    const uint16_t material = LineupMgr::get_Instance()->GetCandidate(picker->GetSelectedIndex()).rosterIndex;
    picker->Confirm();
    EXPECT_EQ(window->GetMaterialRow(), material);
    EXPECT_EQ(window->GetTargetRow(), target);

    // The test never answers the 3/30 query, so the price is stored by hand: 300 of resource 1.
    // The 1000 given to the player below cover it.
    PaidActionMgr::get_Instance()->SetEntry(SlotItemStageUpWindow::kStageUpAction, 1, 300, 0, 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 1000);
    bench->Frames(2);
    TapLabel("Confirm/Label");
    const StageUpActionBody action = Only<StageUpActionBody>(bench->Requests(), 3, 31);
    EXPECT_EQ(action.action, SlotItemStageUpWindow::kStageUpAction);
    EXPECT_EQ(action.parameter, 0);
    EXPECT_EQ(action.target, target);
    EXPECT_EQ(action.material, material);
}

TEST_F(SlotItemWindowsFrameGLESTest, TheSlotDetailDrawsItsRecordOnTheTallBackground)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ScannedRows<SkillRow> skills;
    // Two records with the same category and value but different texts. The window is opened for
    // id 12, whose name text is 1012 and whose extra text is 2012.
    for (uint16_t id : {1, 12})
    {
        SkillRow skill{};
        skill.Init(0);
        skill.id = id;
        skill.nameText = 1000u + id;
        skill.extraText = 2000u + id;
        skill.category = 3;
        skill.value10 = 6;
        skills.push_back(skill);
    }
    auto* rows = System::ArrayOf<SkillRow>::New(static_cast<int32_t>(skills.size()));
    for (size_t i = 0; i < skills.size(); ++i)
        rows->At(static_cast<int32_t>(i)) = skills[i];
    DataMgr::get_Instance()->StoreSkillRows(rows);
    ASSERT_TRUE(bench->Open(SlotItemLayout::kDetailWindowId, {2, 12, 7}));
    bench->Frames(3);
    SlotDetailWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(SlotItemLayout::kDetailWindowId, window));
    // 401.4 has no exact binary form, so the height is compared with the float tolerance and not
    // for equality.
    EXPECT_FLOAT_EQ(window->GetBackground()->get_sizeDelta().y, 401.4f);
    EXPECT_EQ(System::String::ToUtf8(window->GetLevelText()->get_text()), "7");
    EXPECT_EQ(System::String::ToUtf8(window->GetValueText()->get_text()), "Power 6");
    ASSERT_TRUE(bench->Draw());
    // This checks that something is drawn inside each label. Only the level and the value are also
    // compared as strings, above.
    for (const char* label : {SlotDetailWindow::kNameName, SlotDetailWindow::kLevelName, SlotDetailWindow::kCategoryName,
                              SlotDetailWindow::kValueName})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    ASSERT_NO_FATAL_FAILURE(WritePng("window-039.png"));
}

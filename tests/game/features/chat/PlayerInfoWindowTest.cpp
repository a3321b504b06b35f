// Window 14 against the loopback game server: the profile's name, level percentage, id and stage
// line; the rename dialog opened once the cost is known, its names checked before the paid action
// carries them; the profile texts' bounds before 4/132; the replies that refresh the loaded window;
// the main unit's model asked of the installed hook.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "game/features/profile/views/PlayerInfoWindow.h"

#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
struct ModelLoad
{
    int32_t slot;
    NuvraEngine::Transform* parent;
    uint16_t unitType;
};
std::vector<ModelLoad> s_ModelLoads;

class PlayerInfoWindowTest : public ChatTest
{
protected:
    PlayerInfoWindowTest()
    {
        PaidActionMgr::DestroyInstance();
        RegisterPlayerInfoWindowClasses();
        PaidActionMgr::RegisterHandlers();
        PlayerDataHandlers::Register();
        PlayerReplyHandlers::Register();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Info");
        window = root->AddComponent<PlayerInfoWindow>();
        for (UIText** text : {&window->nameText, &window->levelText, &window->idText, &window->classText, &window->stageText,
                              &window->dialogMessage, &window->dialogTitle, &window->nameLabel, &window->secondLabel,
                              &window->confirmCaption})
            *text = NewObject("Text", root)->AddComponent<UIText>();
        window->editDialog = NewObject("Dialog", root);
        window->costRow = NewObject("Cost", window->editDialog);
        window->input1 = Input("Input1");
        window->input2 = Input("Input2");
        EXPECT_TRUE(ui->RegisterWindow(PlayerInfoWindow::kWindowId, window));
        texts.Set(PlayerInfoWindow::kLevelText, "Lv{0} {1}%");
        texts.Set(PlayerInfoWindow::kRenameMessageText, "cost {0} of {1}");

        PlayerRow main{};
        main.dataId = 3;
        main.valueA = 10;
        main.valueB = 450;
        PlayerDataMgr::get_Instance()->StoreUnit(0, main);
        StoreLevel(10, 1000);
    }
    ~PlayerInfoWindowTest() override
    {
        PlayerInfoWindow::SetModelHooks({});
        PaidActionMgr::DestroyInstance();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
    }

    static void StoreLevel(uint16_t level, uint32_t requirement)
    {
        auto* rows = System::ArrayOf<PlayerLevelRow>::New(1);
        rows->At(0).level = level;
        rows->At(0).value2 = requirement;
        rows->At(0).pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
        DataMgr::get_Instance()->StorePlayerLevelRows(rows);
    }
    NuvraEngine::UI::InputField* Input(const char* name)
    {
        GameObject* object = NewObject(name, window->editDialog);
        auto* input = object->AddComponent<NuvraEngine::UI::InputField>();
        input->set_labelText(NewObject("Text", object)->AddComponent<UIText>());
        return input;
    }
    static std::string Of(UIText* text) { return Shown(text->get_text()); }
    static void Type(NuvraEngine::UI::InputField* input, const std::u16string& text)
    {
        input->set_characterLimit(0);
        input->set_text(System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size())));
    }
    // The rename dialog, the cost of action 81 known (30 of resource 1, of which the player holds
    // held).
    void OpenRename(uint32_t held)
    {
        PaidActionMgr::get_Instance()->SetEntry(PlayerInfoWindow::kRenameAction, 1, 30, 0, 0);
        PlayerDataMgr::get_Instance()->SetResourceAmount(1, held);
        window->RequestRenameCost();
    }
    void Deliver4(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        ASSERT_TRUE(server.SendFrame(4, subtype, body));
        ASSERT_TRUE(NetTest::WaitForAvailable(static_cast<int32_t>(body.size() + FrameWriter::kHeaderSize)));
        NetTest::PumpOnce();
        NetTest::PumpOnce();
    }

    UIMgr* ui = nullptr;
    PlayerInfoWindow* window = nullptr;
};
} // namespace

// Level 10 with 450 of 1000 shows 45, 999 of 1000 shows 99 (truncated); a level without a
// requirement shows 0. The name reads no markup, and the refresh hides the dialog.
TEST_F(PlayerInfoWindowTest, TheRefreshShowsTheNameTheTruncatedPercentageAndTheId)
{
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("<b>Ayla</b>"));
    window->editDialog->SetActive(true);
    window->OnVisible(true);
    EXPECT_EQ(Of(window->nameText), "<b>Ayla</b>");
    EXPECT_FALSE(window->nameText->get_richText());
    EXPECT_EQ(Of(window->levelText), "Lv10 45%");
    EXPECT_EQ(Of(window->idText), "1000");
    EXPECT_FALSE(window->editDialog->get_activeSelf());

    struct Case
    {
        uint32_t experience, requirement;
        int32_t percent;
    };
    for (const Case& c : {Case{450, 1000, 45}, Case{999, 1000, 99}, Case{1000, 1000, 100}, Case{0, 1000, 0},
                          Case{5, 0, 0}, Case{0, 0, 0}})
        EXPECT_EQ(PlayerInfoWindow::ExperiencePercent(c.experience, c.requirement), c.percent)
            << c.experience << " of " << c.requirement;
}

// The login's base record names the player and gives its class (its first attribute byte): the
// class line is text 20189 + the class.
TEST_F(PlayerInfoWindowTest, TheLoginRecordGivesTheNameAndTheClassLine)
{
    texts.Set(20189, "Knight");
    texts.Set(20191, "Sage");
    PlayerBaseRecord record{};
    record.Clear();
    record.name = System::String::NewUtf16(u"Ayla\0\0", 6);
    record.byte1 = 2;
    record.byte2 = 1;
    PlayerDataMgr::get_Instance()->SetBaseRecord(record);
    window->OnVisible(true);
    EXPECT_EQ(Of(window->nameText), "Ayla");
    EXPECT_EQ(Of(window->classText), "Sage") << "class 2, not the second byte";
    record.byte1 = 0;
    PlayerDataMgr::get_Instance()->SetBaseRecord(record);
    window->Refresh();
    EXPECT_EQ(Of(window->classText), "Knight");
}

// The stage line names the main unit's title by its stage record's name text; a unit without a
// title (0) shows the no-title text, and title 1 (the first step) its own record's name.
TEST_F(PlayerInfoWindowTest, TheStageLineNamesTheMainUnitsTitle)
{
    texts.Set(PlayerInfoWindow::kNoStageText, "no title");
    texts.Set(7001, "Squire");
    texts.Set(7005, "Warden");
    StageRecord stages[2]{};
    stages[0].stage = 1;
    stages[0].nameTextId = 7001;
    stages[1].stage = 5;
    stages[1].nameTextId = 7005;
    EntryRuleTables::get_Instance()->StoreStages(stages, 2);
    for (const auto& [title, shown] : {std::pair<uint16_t, const char*>{0, "no title"}, {1, "Squire"}, {5, "Warden"}})
    {
        PlayerRow main = PlayerDataMgr::get_Instance()->GetUnitRow(0);
        main.valuesB[3] = title;
        PlayerDataMgr::get_Instance()->StoreUnit(0, main);
        window->Refresh();
        EXPECT_EQ(Of(window->stageText), shown) << title;
    }
    EntryRuleTables::get_Instance()->StoreStages(nullptr, 0);
}

// The rename dialog opens once the cost is known, with the cost and the player's amount; a name
// of 7 characters goes out as the paid action's payload; 8 characters (tip 28079), an empty name
// and punctuation (tip 28080) never leave the client.
TEST_F(PlayerInfoWindowTest, RenamingChecksTheNameBeforeThePaidActionCarriesIt)
{
    OpenRename(100);
    ASSERT_TRUE(window->editDialog->get_activeSelf());
    EXPECT_EQ(window->dialogMode, 1);
    EXPECT_EQ(Of(window->dialogTitle), "t21329");
    EXPECT_EQ(Of(window->dialogMessage), "cost 30 of 100");
    EXPECT_EQ(Of(window->confirmCaption), "t21330");
    EXPECT_EQ(Of(window->nameLabel), "Ayla");
    EXPECT_EQ(window->input1->get_characterLimit(), PlayerInfoWindow::kNameLimit);
    EXPECT_FALSE(window->input2->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(window->costRow->get_activeSelf());

    struct Case
    {
        std::u16string name;
        const char* tip;
    };
    for (const Case& c : {Case{u"Abcdefgh", "7:t28079"}, Case{u"", "7:t28080"}, Case{u"Ab cd", "7:t28080"},
                          Case{u"Ab<i>", "7:t28080"}})
    {
        Tips().clear();
        Type(window->input1, c.name);
        window->OnConfirm();
        EXPECT_EQ(Tips(), std::vector<std::string>{c.tip}) << Shown(System::String::NewUtf16(c.name.data(), int32_t(c.name.size())));
    }
    EXPECT_EQ(NextSent(), "none");

    Type(window->input1, u"Abcdefg");
    window->OnConfirm();
    // 3/31: action 81, parameter 0, then the name (a 16-bit count and UTF-16LE).
    EXPECT_EQ(NextSent(), "3/31: 51 00 00 07 00 41 00 62 00 63 00 64 00 65 00 66 00 67 00");
}

// Too little of the cost's resource: the paid action refuses and nothing is sent.
TEST_F(PlayerInfoWindowTest, ARenameThePlayerCannotPayIsNotSent)
{
    OpenRename(10);
    Type(window->input1, u"Abcdefg");
    window->OnConfirm();
    EXPECT_EQ(NextSent(), "none");
}

// Profile texts: both 1 to 20 characters go out in 4/132; an empty second text or a 21st
// character gives tip 21486 and no request.
TEST_F(PlayerInfoWindowTest, ProfileTextsAreBoundedBeforeTheyAreSent)
{
    PlayerDataMgr::get_Instance()->SetTexts(System::String::NewUtf8("hello"), System::String::NewUtf8("there"));
    window->OpenProfileDialog();
    EXPECT_EQ(window->dialogMode, 0);
    EXPECT_EQ(Of(window->dialogTitle), "t20821");
    EXPECT_EQ(Shown(window->input1->get_text()), "hello");
    EXPECT_EQ(Shown(window->input2->get_text()), "there");
    EXPECT_EQ(window->input1->get_characterLimit(), PlayerInfoWindow::kProfileTextLimit);
    EXPECT_TRUE(window->input2->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(window->costRow->get_activeSelf());
    EXPECT_EQ(Of(window->nameLabel), "");

    const std::u16string twenty(20, u'a');
    struct Case
    {
        std::u16string first, second;
        bool sent;
    };
    for (const Case& c : {Case{u"a", u"", false}, Case{u"", u"b", false}, Case{twenty + u"a", u"b", false},
                          Case{twenty, twenty, true}})
    {
        Tips().clear();
        Type(window->input1, c.first);
        Type(window->input2, c.second);
        window->OnConfirm();
        if (c.sent)
        {
            const std::string frame = NextSent();
            EXPECT_EQ(frame.substr(0, 15), "4/132: 14 00 61");
            EXPECT_EQ(frame.size(), std::string("4/132:").size() + 3 * (2 + 40 + 2 + 40));
            EXPECT_TRUE(Tips().empty());
        }
        else
            EXPECT_EQ(Tips(), std::vector<std::string>{"7:t21486"});
    }
    EXPECT_EQ(NextSent(), "none");
}

// An accepted 4/132 and a 4/134 refresh the loaded window (the dialog hidden, the new name
// shown); a rejected 4/132 leaves the dialog open.
TEST_F(PlayerInfoWindowTest, TheRepliesRefreshTheLoadedWindow)
{
    window->OpenProfileDialog();
    Deliver4(132, {2});
    EXPECT_TRUE(window->editDialog->get_activeSelf());
    Deliver4(132, {1});
    EXPECT_FALSE(window->editDialog->get_activeSelf());

    OpenRename(100);
    ASSERT_TRUE(window->editDialog->get_activeSelf());
    FrameWriter name;
    name.PutText(u"Bryn");
    Deliver4(134, name.Body());
    EXPECT_EQ(Of(window->nameText), "Bryn");
    EXPECT_FALSE(window->editDialog->get_activeSelf());
}

// Slot 0 under the anchor is asked for the main unit's type, after a change of the main unit its
// new type; without a hook or an anchor nothing is asked.
TEST_F(PlayerInfoWindowTest, TheRefreshAsksTheHookForTheMainUnitsModel)
{
    window->modelAnchor = NewObject("Anchor")->get_transform();
    s_ModelLoads.clear();
    window->Refresh();
    EXPECT_TRUE(s_ModelLoads.empty());

    PlayerInfoWindow::SetModelHooks({[](int32_t slot, NuvraEngine::Transform* parent, uint16_t unitType) {
        s_ModelLoads.push_back({slot, parent, unitType});
        return static_cast<System::Collections::IEnumerator*>(nullptr);
    }});
    window->Refresh();
    PlayerRow other{};
    other.dataId = 4;
    PlayerDataMgr::get_Instance()->StoreUnit(0, other);
    window->Refresh();
    ASSERT_EQ(s_ModelLoads.size(), 2u);
    for (const ModelLoad& load : s_ModelLoads)
    {
        EXPECT_EQ(load.slot, PlayerInfoWindow::kPreviewSlot);
        EXPECT_EQ(load.parent, window->modelAnchor);
    }
    EXPECT_EQ(s_ModelLoads[0].unitType, 3);
    EXPECT_EQ(s_ModelLoads[1].unitType, 4);

    window->modelAnchor = nullptr;
    window->Refresh();
    EXPECT_EQ(s_ModelLoads.size(), 2u);
}

// The chat's shares (their wire form and refusals), the selection of lines and conversations, the
// conversation filter, the display form of emoticon codes, the microphone's priming and the
// record control without a microphone, the inspection of a picked actor's player, and the share
// page's list of the player's entries by grade.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/events/SceneTarget.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/features/items/ItemFixtures.h"

#include <tuple>
#include <vector>

namespace
{
PlayerSummary Named(int32_t id, const char* name)
{
    PlayerSummary brief;
    brief.Clear();
    brief.id = id;
    brief.name = System::String::NewUtf8(name);
    return brief;
}
} // namespace

TEST_F(ChatTest, EmoticonCodesBecomeMarkersUpToTheLastEmoticon)
{
    texts.Set(ChatMgr::kEmoticonMarkerText, "<e{0}>");
    const std::pair<const char*, const char*> cases[] = {
        {"#3 hi", "<e03>  hi"},
        {"#21", "<e21> "},
        // A code past the last emoticon stays where it is; the next one is replaced in its own place.
        {"#25#3", "#25<e03> "},
        {"a#123", "a<e12> 3"},
        {"# #x", "# #x"},
        {"no code at all", "no code at all"},
        {"", ""},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(Shown(ChatMgr::FormatEmoticons(System::String::NewUtf8(typed))), shown) << typed;
    EXPECT_EQ(Shown(ChatMgr::FormatEmoticons(nullptr)), "");
}

TEST_F(ChatTest, SharesSendTheLineAndTheRow)
{
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 0x0102;
    items->At(0).nameText = 900;
    DataMgr::get_Instance()->StoreItemRows(items);
    PlayerRowRecord item = PlayerRowRecord::NewRow();
    item.id = 0x0102;
    item.value = 7;
    // Tab 0 stays wire channel 0 for a share; the player's own name is the target.
    Chat()->ShareItem(0, 0, item, System::String::NewUtf8("Rhea"), true);
    std::string sent = NextSent();
    ASSERT_EQ(sent.rfind("8/1: 00 ", 0), 0u) << sent;
    // Head: channel, the own name (4 characters), kind 4; then the item's name and the 54 row bytes.
    const std::string head = " 04 00 41 00 79 00 6c 00 61 00 04 04 00 74 00 39 00 30 00 30 00";
    EXPECT_EQ(sent.substr(7, head.size()), head);
    EXPECT_EQ(sent.substr(sent.size() - 54 * 3, 9), " 02 01 00");

    // A private share names the partner; entries go as kind 5 with text 28106.
    texts.Set(ChatMgr::kEntryShareText, "{0} x{1}");
    Chat()->ShareEntry(5, 44, item, System::String::NewUtf8("Rh"), true);
    sent = NextSent();
    // "t900 x7"
    EXPECT_EQ(sent.rfind("8/1: 04 02 00 52 00 68 00 05 07 00 74 00 39 00 30 00 30 00 20 00 78 00 37 00", 0), 0u) << sent;

    // Refusals: a blocked target, no legion on tab 3; nothing is sent.
    Chat()->ApplyBlockChange(44, true);
    Chat()->ShareItem(5, 44, item, System::String::NewUtf8("Rh"), true);
    PlayerDataMgr::get_Instance()->SetLegionId(0);
    Chat()->ShareEntry(3, 0, item, nullptr, true);
    EXPECT_EQ(NextSent(), "none");
    ASSERT_EQ(Tips().size(), 2u);
    EXPECT_EQ(Tips()[0], "7:t220090");
    EXPECT_EQ(Tips()[1], "7:t220005");
}

TEST_F(ChatTest, SelectingLinesAndConversationsAsksForTheSender)
{
    Chat()->AddMessage(MakeLine(2, 77, 0, "hello", kNoon));
    Chat()->AddMessage(MakeLine(2, kOwnId, 0, "mine", kNoon + 1));
    Chat()->SetCurrentTab(ChatMgr::kAllTab);
    Chat()->SelectMessage(0);
    EXPECT_EQ(Shown(Chat()->GetSelectedMessage().text), "mine");
    EXPECT_EQ(NextSent(), "none");
    Chat()->SelectMessage(1);
    EXPECT_EQ(NextSent(), "1/5: 67 01 4d 00 00 00");
    EXPECT_EQ(Chat()->GetPendingQuery(), 1);
    EXPECT_EQ(Chat()->GetPartnerId(), 77u);
    // Outside the list: the empty line, nothing asked.
    Chat()->SelectMessage(9);
    EXPECT_EQ(Shown(Chat()->GetSelectedMessage().text), "");
    EXPECT_EQ(NextSent(), "none");

    // A conversation's partner: asked for while unknown (255 is the first), taken when known.
    Chat()->AddMessage(MakeLine(5, kOwnId, 90, "psst", kNoon + 2));
    Chat()->SelectConversation(255);
    EXPECT_EQ(NextSent(), "1/5: 67 01 5a 00 00 00");
    EXPECT_EQ(Chat()->GetPendingQuery(), 2);
    Chat()->OnPlayerBrief(Named(90, "Brann"), 90);
    Chat()->SelectConversation(0);
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(Shown(Chat()->GetPartnerBrief().name), "Brann");
    // A line from no one (sender 0) makes a conversation without a partner: nothing is asked.
    Chat()->AddMessage(MakeLine(5, 0, kOwnId, "ghost", kNoon + 2.5));
    Chat()->SelectConversation(0);
    EXPECT_EQ(NextSent(), "none");

    // On a channel tab, 30 conversations refuse the selection.
    for (uint32_t partner = 100; partner < 130; ++partner)
        Chat()->AddMessage(MakeLine(5, partner, kOwnId, "x", kNoon + 3));
    Chat()->SetCurrentTab(2);
    Chat()->SelectMessage(0);
    EXPECT_EQ(Tips().back(), "7:t220006");
}

TEST_F(ChatTest, ConversationFilterMatchesPartnerNamesIgnoringCase)
{
    // 90's summary comes with its line; 91's from the query; 92 is unknown.
    ChatMessage fromRhea = MakeLine(5, 90, kOwnId, "a", kNoon);
    fromRhea.sender = Named(90, "Rhea");
    Chat()->AddMessage(fromRhea);
    Chat()->AddMessage(MakeLine(5, kOwnId, 91, "b", kNoon + 1));
    Chat()->AddMessage(MakeLine(5, kOwnId, 92, "c", kNoon + 2));
    Chat()->OnPlayerBrief(Named(91, "Brann"), 91);
    // The partner 92 has no summary: asked for, and kept only by the empty filter.
    EXPECT_EQ(Chat()->FilterConversations(System::String::NewUtf8(""))->GetLength(), 3);
    EXPECT_EQ(NextSent(), "1/5: 67 01 5c 00 00 00");
    auto* found = Chat()->FilterConversations(System::String::NewUtf8("rH"));
    ASSERT_EQ(found->GetLength(), 1);
    EXPECT_EQ(found->At(0)->Get(0).senderId, 90u);
    ASSERT_EQ(Chat()->FilterConversations(System::String::NewUtf8("ANN"))->GetLength(), 1);
    EXPECT_EQ(Chat()->FilterConversations(System::String::NewUtf8("zz"))->GetLength(), 0);
    EXPECT_EQ(Chat()->CountConversations(), 3);
}

TEST_F(ChatTest, PrimingAndTheRecordControlWithoutAMicrophone)
{
    // The record control not pressed: nothing starts, nothing is shown.
    Chat()->SetVoiceState(1);
    Chat()->TryStartRecording();
    EXPECT_TRUE(Tips().empty());
    // Priming without a device only logs, once.
    ASSERT_TRUE(Chat()->IsPrimePending());
    Chat()->PrimeMicrophone();
    EXPECT_FALSE(Chat()->IsPrimePending());
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(Chat()->GetVoiceData(), nullptr);
    // Pressed: the recording is tried, and the missing device is shown.
    Chat()->SetVoiceState(2);
    Chat()->TryStartRecording();
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips()[0], "7:t220229");
}

// A scene object's player actor through the lookup the world installs: mode 2 and event 2 ask
// for the actor's player, other modes and events, dead objects and objects without an actor not.
TEST_F(ChatTest, InspectingAPickedActorAsksForItsPlayer)
{
    PlayerInfoMgr::DestroyInstance();
    ASSERT_NE(PlayerInfoMgr::get_Instance()->GetPickedTarget(), nullptr);
    EXPECT_FALSE(PlayerInfoMgr::get_Instance()->GetPickedTarget()->IsValid());
    NuvraEngine::GameObject* actor = NewObject("Actor");
    NuvraEngine::GameObject* stone = NewObject("Stone");
    static NuvraEngine::GameObject* s_Actor = nullptr;
    s_Actor = actor;
    // Without the world's lookup nothing is asked.
    PlayerInfoMgr::InspectTarget(2, actor);
    EXPECT_EQ(NextSent(), "none");
    PlayerInfoMgr::SetActorPlayerIdLookup([](NuvraEngine::GameObject* object, uint32_t& id) {
        id = 0x2a;
        return object == s_Actor;
    });
    PlayerInfoMgr::InspectTarget(1, actor);
    PlayerInfoMgr::OnSceneObjectEvent(3, actor);
    PlayerInfoMgr::InspectTarget(2, stone);
    PlayerInfoMgr::InspectTarget(2, nullptr);
    EXPECT_EQ(NextSent(), "none");
    PlayerInfoMgr::InspectTarget(2, actor);
    EXPECT_EQ(NextSent(), "1/5: 6c 01 2a 00 00 00");
    PlayerInfoMgr::OnSceneObjectEvent(2, actor);
    EXPECT_EQ(NextSent(), "1/5: 6c 01 2a 00 00 00");
    NuvraEngine::Object::DestroyImmediate(actor);
    PlayerInfoMgr::InspectTarget(2, actor);
    EXPECT_EQ(NextSent(), "none");
    PlayerInfoMgr::SetActorPlayerIdLookup(nullptr);
}

TEST_F(ChatTest, ShareListTakesTheKindsOfItsPageByGradeHighestFirst)
{
    BagMgr::DestroyInstance();
    PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    // (id, kind, grade); ids 6 and 7 lie outside every page but kind 5's 151-254 takes 6.
    const std::vector<std::tuple<uint16_t, uint8_t, uint8_t>> rows = {
        {1, 101, 2}, {2, 115, 5}, {3, 116, 3}, {4, 151, 1}, {5, 254, 4}, {6, 200, 6}, {7, 50, 9}, {8, 100, 7}};
    ScannedRows<ItemRow> items;
    for (const auto& [id, kind, grade] : rows)
        items.push_back(ItemFixtures::Row(id, kind, grade));
    ItemFixtures::Store(items);
    TextUtil::SetTextSource(&texts);
    for (const auto& row : rows)
        BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(std::get<0>(row)), static_cast<uint16_t>(10 + std::get<0>(row)));
    auto ids = [] {
        std::vector<uint16_t> shown;
        System::ArrayOf<TableEntryRecord*>* list = Chat()->GetShareList();
        for (int32_t i = 0; list != nullptr && i < list->GetLength(); ++i)
            shown.push_back(list->At(i)->get_Id());
        return shown;
    };
    const std::pair<int32_t, std::vector<uint16_t>> cases[] = {
        {3, {2, 1}}, {4, {3}}, {5, {6, 5, 4}}, {7, {6, 5, 4}} /* other kinds keep the list */};
    for (const auto& [kind, expected] : cases)
    {
        Chat()->BuildShareList(kind);
        EXPECT_EQ(ids(), expected) << kind;
    }
    BagMgr::DestroyInstance();
    DataMgr::DestroyInstance();
    SetClock(kNoon);
}

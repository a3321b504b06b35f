// The player card (window 108) as the client meets it: a summary from the loopback game server
// through the client's dispatch fills it, its buttons send their requests back to the server, and
// the guild, contact and chat managers reach it when their lists change.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/TextTable.h"
#include "game/net/NetClient.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/GuildRecords.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The target and the player differ by default. The test about acting on oneself gives the player
// this id as well.
constexpr int32_t kTargetId = 4242;
constexpr int32_t kOwnId = 77;

std::string CardText(NuvraEngine::UI::Text* text)
{
    return text == nullptr ? "<none>" : System::String::ToUtf8(text->get_text());
}

// Several requests carry nothing but the target's id, so this is their whole expected body: 4242
// is 0x1092 and goes out as 92 10 00 00.
std::vector<uint8_t> IdBytes(uint32_t id)
{
    FrameWriter w;
    w.PutUInt32(id);
    return w.Body();
}

// Sets up the card, the windows around it and a loopback server with a live connection. A test can
// then send a summary in, press buttons by kind and read back the frames that the client sent.
class PlayerCardWindowTest : public ApiTest
{
protected:
    PlayerCardWindowTest()
    {
        RegisterPlayerCardClasses();
        const std::pair<uint32_t, const char*> texts[] = {
            {20184, "Class"},       {20816, "Title"},       {20966, "Tier"},        {20976, "Guild"},
            {20950, "Tier three"},  {21461, "None"},        {20967, "Add friend"},  {21260, "Waiting"},
            {21261, "Answer"},      {20703, "Friends"},     {20968, "Whisper"},     {20969, "Details"},
            {20970, "Block"},       {20971, "Unblock"},     {20680, "Join party"},  {20681, "Invite"},
            {20972, "Guild invite"}, {21262, "Duel"},       {20974, "Unused"},      {210194, "Expel"},
            {210193, "Rank"},       {220232, "Self friend"}, {220224, "Self chat"}, {220233, "Self block"},
            {220230, "Self party"}, {220231, "Self duel"},  {220090, "Blocked chat"}, {220006, "Too many chats"},
            {220070, "Too many blocked"}, {20882, "Invite sent"}, {210041, "No right"}, {20467, "Warden"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        // The array's length is taken from the list above, so a text added there needs no other
        // change.
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        // Class 2 without a head icon shows character 3, of class kind 4.
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0) = CharacterRow{};
        characters->At(0).id = 3;
        characters->At(0).classKind = 4;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
        // The managers are shared between tests, so their old instances go first. Mode and source
        // are set through the class and not through an instance, which is why they get a reset of
        // their own.
        PlayerInfoMgr::DestroyInstance();
        PlayerInfoMgr::SetMode(0);
        PlayerInfoMgr::SetSource(0);
        ChatMgr::DestroyInstance();
        ContactMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
        PartyMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // This has to follow the DestroyInstance above it, since the new instance would not know
        // an id given to the old one.
        PlayerDataMgr::get_Instance()->SetPlayerId(kOwnId);
        // The UI manager comes before the windows because Register enters each of them in it.
        ui = UIMgr::Attach(NewObject("UIMgr"));
        tip = Register<TipWindow>(TipWindow::kWindowId);
        // The main, chat and contact windows are plain WindowBase objects: the tests look only at
        // whether the card's actions show or hide them.
        mainWindow = Register<WindowBase>(2);
        chatWindow = Register<WindowBase>(103);
        contactWindow = Register<WindowBase>(105);
        card = Register<PlayerCardWindow>(PlayerCardWindow::kWindowId);
        BuildCard();
        // The server must be listening before the client connects to it.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    // The client's connection is closed before the server it talks to is stopped. The other
    // managers are dropped at the start of the next fixture.
    ~PlayerCardWindowTest() override
    {
        NetClient::Close();
        server.Stop();
        DataMgr::DestroyInstance();
    }

    // Makes a window on an object of its own and enters it under its id. The object is inactive
    // before the window is added, so the window starts out hidden and a later IsShown means that
    // something showed it.
    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    // The card's prefab: a button template (button; children 3 icon, 4 label) and a row template
    // (children 1 label, 2 value) in their lists, the texts, the rank panel and the placeholder.
    void BuildCard()
    {
        NuvraEngine::GameObject* root = card->get_gameObject();
        NuvraEngine::GameObject* cardObject = NewObject("Card", root);
        NuvraEngine::GameObject* buttonList = NewObject("Buttons", cardObject);
        NuvraEngine::GameObject* buttonTemplate = NewObject("Button", buttonList);
        Add<NuvraEngine::UI::Image>(buttonTemplate);
        Add<NuvraEngine::UI::Button>(buttonTemplate);
        // The card finds a template's parts by child index. Children 0 to 2 carry nothing here and
        // just keep the icon at 3 and the label at 4.
        for (int32_t i = 0; i < 5; ++i)
        {
            NuvraEngine::GameObject* child = NewObject("Part", buttonTemplate);
            if (i == 3)
            {
                // The icon needs a RectTransform because the card sizes and turns icons by their
                // kind, which the first test reads back from it.
                child->AddComponent<NuvraEngine::RectTransform>();
                Add<NuvraEngine::UI::Image>(child);
            }
            else if (i == 4)
                Add<NuvraEngine::UI::Text>(child);
        }
        NuvraEngine::GameObject* rowList = NewObject("Rows", cardObject);
        NuvraEngine::GameObject* rowTemplate = NewObject("Row", rowList);
        // Child 0 again only holds its place, so that the label is child 1 and the value child 2.
        for (int32_t i = 0; i < 3; ++i)
        {
            NuvraEngine::GameObject* child = NewObject("Part", rowTemplate);
            if (i > 0)
                Add<NuvraEngine::UI::Text>(child);
        }
        rankPanel = NewObject("Rank", cardObject);
        placeholder = NewObject("Placeholder", cardObject);
        name = Add<NuvraEngine::UI::Text>(NewObject("Name", cardObject));
        level = Add<NuvraEngine::UI::Text>(NewObject("Level", cardObject));
        number = Add<NuvraEngine::UI::Text>(NewObject("Number", cardObject));
        // Hands the card its templates and widgets in one call, where the two templates are the
        // patterns for its buttons and rows.
        card->SetWidgets(buttonTemplate, rowTemplate, cardObject->get_transform(), rankPanel,
                         Add<NuvraEngine::UI::Image>(NewObject("Head", cardObject)), name, level, number, placeholder);
    }

    // A summary of the target as the server lays it out: class 2, level 37, no head icon, tier 3,
    // the guild's name, the number 98765 and the flag word.
    std::vector<uint8_t> TargetSummary(const std::u16string& guild, uint16_t flagWord)
    {
        FrameWriter w;
        // The fields follow the 86-byte summary record: this line lays out 4+32+1+2+2+2 = 43
        // bytes, and the next two add 1+1+32+4+1+1+1+2 = 43 more.
        w.PutInt32(kTargetId).PutFixedText(u"Brin", 16).PutByte(2).PutUInt16(37).PutUInt16(0).PutUInt16(0);
        w.PutByte(3).PutByte(0).PutFixedText(guild, 16).PutUInt32(98765).PutByte(0).PutByte(0).PutByte(0);
        w.PutUInt16(flagWord);
        return w.Body();
    }

    // Sends a summary of kind 108 and a 1/99 marker, pumping until the marker was dispatched.
    void DeliverSummary(const std::u16string& guild, uint16_t flagWord)
    {
        // Works by the order of frames: the marker is sent after the summary, so once its dispatch
        // has cleared the state flag, the summary has been handled too. A failed ASSERT leaves
        // just this helper, which is why callers go on to check that the card is shown.
        FrameWriter w;
        w.PutByte(108).PutByte(1).PutBytes(TargetSummary(guild, flagWord));
        // The flag is raised before anything is sent. If it were still 0, the pump's condition
        // would hold at once and the summary might not have arrived.
        NetClient::SetStateFlag(1);
        ASSERT_TRUE(server.SendFrame(1, 5, w.Body()));
        FrameWriter marker;
        marker.PutDouble(std::numeric_limits<double>::max());
        ASSERT_TRUE(server.SendFrame(1, 99, marker.Body()));
        EXPECT_TRUE(NetTest::PumpUntil([] { return NetClient::GetStateFlag() == 0; }));
    }

    // The guild window's way in: a member's cleared summary, the card shown in mode 1.
    void OpenGuildCard(int32_t targetId = kTargetId)
    {
        // Apart from the id the summary stays cleared, so a card opened this way has no name,
        // level or guild to show.
        PlayerSummary target;
        target.Clear();
        target.id = targetId;
        PlayerInfoMgr::get_Instance()->SetPlayer(target);
        auto* args = System::ArrayOf<int32_t>::New(3);
        // The first argument is the mode and the second the window to return to. The tests find
        // 137 again in GetReturnWindow.
        args->At(0) = 1;
        args->At(1) = 137;
        args->At(2) = 1;
        ui->ShowWindow(PlayerCardWindow::kWindowId, args);
    }
    // Looks the button up by its kind, not its place, and invokes the click event directly. That
    // runs the action even when the button is disabled, and some tests depend on it to reach the
    // refusal behind a disabled button.
    void Click(uint8_t kind)
    {
        PlayerCardButton* button = card->FindButton(kind);
        ASSERT_NE(button, nullptr) << int(kind);
        button->button->get_onClick()->Invoke();
    }
    std::string Label(uint8_t kind)
    {
        PlayerCardButton* button = card->FindButton(kind);
        return button == nullptr ? "<none>" : CardText(button->label);
    }
    // Gives false for a missing button as well as for a disabled one. Where the difference
    // matters, check FindButton or the label too.
    bool Enabled(uint8_t kind)
    {
        PlayerCardButton* button = card->FindButton(kind);
        return button != nullptr && button->button->get_interactable();
    }
    // An empty string stands for no tip so far. The text stays until the next tip replaces it, so
    // a check proves something new only if the expected text differs from the last one.
    std::string Tip() { return tip->GetTipText() == nullptr ? "" : System::String::ToUtf8(tip->GetTipText()); }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
    WindowBase* mainWindow = nullptr;
    WindowBase* chatWindow = nullptr;
    WindowBase* contactWindow = nullptr;
    PlayerCardWindow* card = nullptr;
    NuvraEngine::GameObject* rankPanel = nullptr;
    NuvraEngine::GameObject* placeholder = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* level = nullptr;
    NuvraEngine::UI::Text* number = nullptr;
};
} // namespace

TEST_F(PlayerCardWindowTest, AServersSummaryFillsTheCardOverTheMainScreen)
{
    // The main screen is shown first so that its hiding by the card, and its return at the end,
    // can be seen.
    mainWindow->Show(System::ArrayOf<int32_t>::New(0));
    // The flag word is 1 here, which makes the party button read "Join party". The later summary
    // with 0 turns the same button to "Invite".
    DeliverSummary(u"Oaks", 1);
    ASSERT_TRUE(card->IsShown());
    PlayerInfoMgr* info = PlayerInfoMgr::get_Instance();
    EXPECT_TRUE(info->IsCardOpen());
    EXPECT_EQ(info->GetTargetId(), static_cast<uint32_t>(kTargetId));
    EXPECT_FALSE(mainWindow->IsShown());
    EXPECT_FALSE(placeholder->get_activeSelf());
    EXPECT_FALSE(rankPanel->get_activeSelf());
    EXPECT_EQ(CardText(name), "Brin");
    EXPECT_EQ(CardText(level), "37");
    EXPECT_EQ(CardText(number), "98765");
    const std::pair<const char*, const char*> rows[] = {{"Class", "Warden"}, {"Title", ""}, {"Tier", "Tier three"}, {"Guild", "Oaks"}};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(CardText(card->GetRow(i)->label), rows[i].first) << i;
        EXPECT_EQ(CardText(card->GetRow(i)->value), rows[i].second) << i;
    }
    // The general card's eight buttons: the flag word names the party button, kind 8 is always
    // off, the guild invite is off for a target with a guild.
    const std::pair<uint8_t, const char*> labels[] = {{1, "Add friend"}, {2, "Whisper"}, {3, "Details"}, {4, "Block"},
                                                      {5, "Join party"}, {6, "Guild invite"}, {7, "Duel"}, {8, "Unused"}};
    for (const auto& [kind, label] : labels)
        EXPECT_EQ(Label(kind), label) << int(kind);
    // The icons take their kind's size; the private chat's lies on its side.
    const std::pair<uint8_t, NuvraEngine::Vector2> sizes[] = {{1, {80, 80}}, {2, {49, 61}}, {4, {70, 70}}, {5, {87, 87}}};
    // The sizes are compared per kind because the buttons are made from one template, so a size
    // other than the template's must have been set for the kind.
    for (const auto& [kind, size] : sizes)
    {
        NuvraEngine::RectTransform* icon = card->FindButton(kind)->icon->get_rectTransform();
        EXPECT_EQ(icon->get_sizeDelta().x, size.x) << int(kind);
        EXPECT_EQ(icon->get_sizeDelta().y, size.y) << int(kind);
    }
    EXPECT_NEAR(card->FindButton(2)->icon->get_rectTransform()->get_localEulerAngles().z, 90.0f, 0.01f);
    EXPECT_FALSE(Enabled(8));
    EXPECT_FALSE(Enabled(6));
    EXPECT_FALSE(Enabled(7)) << "no scene allows a duel";

    // A target without a guild can be invited by a player in one; the empty name reads "None".
    PlayerDataMgr::get_Instance()->SetLegionId(5);
    DeliverSummary(u"", 0);
    // The card was still open when this summary arrived, so these checks also show that a second
    // summary refreshes it in place.
    EXPECT_EQ(CardText(card->GetRow(3)->value), "None");
    EXPECT_EQ(Label(5), "Invite");
    EXPECT_TRUE(Enabled(6));

    // The duel follows the scene's map type rule 12, outside a battle.
    MapSceneRow scene{};
    // Rules count from one, so rule 12 is bit 11: 1 << 11 allows the duel, while 1 << 12 is the
    // neighbouring rule and leaves the button off.
    for (const auto& [rules, duel] : {std::pair<uint32_t, bool>{0u, false}, {1u << 11, true}, {1u << 12, false}})
    {
        scene.sceneFlags = rules;
        SceneMgr::get_Instance()->SetMapTypeRecord(scene);
        // The summary is sent again after the scene changes, so that the card is filled anew and
        // its duel button follows the new flags.
        DeliverSummary(u"", 0);
        EXPECT_EQ(Enabled(7), duel) << rules;
    }
    // The fixture does not reset the scene manager, so the map record must be dropped here or
    // later tests would start with it.
    SceneMgr::DestroyInstance();

    // Closing gives the main screen back.
    card->Present(0);
    EXPECT_FALSE(card->IsShown());
    EXPECT_FALSE(info->IsCardOpen());
    EXPECT_TRUE(mainWindow->IsShown());
}

TEST_F(PlayerCardWindowTest, TheGuildMembersCardHidesTheLastButtonsAndFollowsTheRights)
{
    // No server frame is involved in this test: the target comes from SetPlayer and the card from
    // ShowWindow with its three arguments.
    OpenGuildCard();
    ASSERT_TRUE(card->IsShown());
    EXPECT_EQ(PlayerInfoMgr::get_Instance()->GetReturnWindow(), 137);
    EXPECT_EQ(ChatMgr::get_Instance()->GetReturnWindow(), 137);
    // The kinds stand in the order of the card's eight places. Rank (10) and expel (9) take the
    // fifth and sixth, and the two zeros are places without a button. Blocking, kind 4, is not
    // offered, so FindButton gives null for it.
    const uint8_t kinds[] = {1, 2, 3, 5, 10, 9, 0, 0};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(card->GetActionKinds()->At(i), kinds[i]) << i;
    EXPECT_EQ(card->FindButton(4), nullptr);
    EXPECT_EQ(Label(10), "Rank");
    EXPECT_EQ(Label(9), "Expel");
    // Without a guild the player holds neither right.
    EXPECT_FALSE(Enabled(10));
    EXPECT_FALSE(Enabled(9));

    // One argument keeps the return window and shows the general card.
    auto* one = System::ArrayOf<int32_t>::New(1);
    // With a single argument the 2 does not become the mode: the mode ends as 0, and 137 from the
    // earlier open stays as the return window.
    one->At(0) = 2;
    card->Open(one);
    EXPECT_EQ(PlayerInfoMgr::get_Instance()->GetReturnWindow(), 137);
    EXPECT_EQ(PlayerInfoMgr::GetMode(), 0);
    // The last place was 0 on the guild card and holds kind 8 again, so the list of kinds was
    // rebuilt.
    EXPECT_EQ(card->GetActionKinds()->At(7), 8);
}

TEST_F(PlayerCardWindowTest, TheButtonsSendTheirRequestsToTheServer)
{
    DeliverSummary(u"Oaks", 0);
    ASSERT_TRUE(card->IsShown());
    // One request per row: the button, the frame's group and subtype, its exact body, and whether
    // the action closes the card.
    struct Case
    {
        uint8_t kind;
        uint8_t group;
        uint8_t subtype;
        std::vector<uint8_t> body;
        bool closes;
    };
    // The friend request is a 1 followed by the id, five bytes in all: 01 92 10 00 00.
    std::vector<uint8_t> friendRequest = {1};
    const std::vector<uint8_t> id = IdBytes(kTargetId);
    friendRequest.insert(friendRequest.end(), id.begin(), id.end());
    // The block request has two leading bytes before the id, so its body is 01 01 92 10 00 00.
    std::vector<uint8_t> block = {1, 1};
    block.insert(block.end(), id.begin(), id.end());
    const Case cases[] = {
        {1, 8, 12, friendRequest, false}, {4, 8, 54, block, false}, {3, 4, 150, id, true},
        {5, 7, 1, id, true},              {7, 5, 3, id, true},
    };
    for (const Case& c : cases)
    {
        // A case may have closed the card and brought the main screen back. Hiding the one and
        // presenting the other gives the next case the same start, so the checks below speak for
        // that case alone.
        mainWindow->SetVisible(false);
        card->Present(1);
        Click(c.kind);
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
        ASSERT_TRUE(frame.has_value()) << int(c.kind);
        EXPECT_EQ(frame->group, c.group) << int(c.kind);
        EXPECT_EQ(frame->subtype, c.subtype) << int(c.kind);
        EXPECT_EQ(frame->body, c.body) << int(c.kind);
        // The card and the main screen are opposites here: an action that closes the card gives
        // the main screen back, and one that keeps it open leaves the main screen hidden.
        EXPECT_EQ(PlayerInfoMgr::get_Instance()->IsCardOpen(), !c.closes) << int(c.kind);
        EXPECT_EQ(mainWindow->IsShown(), c.closes) << int(c.kind);
    }
    EXPECT_EQ(ChatMgr::get_Instance()->GetPartnerId(), static_cast<uint32_t>(kTargetId));
    EXPECT_EQ(Tip(), "Invite sent");
    // The guild invite needs a guild and its right.
    card->Present(1);
    // The target's guild has this button disabled, but the direct click still runs the action,
    // which stops at the player's missing right.
    Click(6);
    EXPECT_EQ(Tip(), "No right");
    // Kind 8 does nothing.
    card->Present(1);
    Click(8);
    // Frames queue up until they are read, so an empty result here also shows that the refused
    // guild invite sent nothing.
    EXPECT_FALSE(server.ReadFrame(50).has_value());
}

TEST_F(PlayerCardWindowTest, ActingOnOneselfOnlyShowsTheActionsText)
{
    // The player takes the target's id before the summary arrives, so the card is filled for the
    // player's own record.
    PlayerDataMgr::get_Instance()->SetPlayerId(kTargetId);
    DeliverSummary(u"Oaks", 0);
    ASSERT_TRUE(card->IsShown());
    // The duel is in the list although no scene allows one. The direct click passes the disabled
    // button, and the text about oneself is the one shown.
    const std::pair<uint8_t, const char*> cases[] = {
        {1, "Self friend"}, {2, "Self chat"}, {4, "Self block"}, {5, "Self party"}, {7, "Self duel"}};
    for (const auto& [kind, text] : cases)
    {
        Click(kind);
        EXPECT_EQ(Tip(), text) << int(kind);
        EXPECT_TRUE(card->IsShown()) << int(kind);
    }
    // One read after the loop is enough for the five clicks, since a frame from one of them would
    // still be waiting.
    EXPECT_FALSE(server.ReadFrame(50).has_value());
}

TEST_F(PlayerCardWindowTest, TheGuildContactsAndChatReachTheCard)
{
    DeliverSummary(u"Oaks", 0);
    ASSERT_TRUE(card->IsShown());

    // A waiting relation disables the button; a confirmed one greys it.
    ContactMgr::get_Instance()->OnAdded(kTargetId, 1);
    // No new summary is sent in this part. The label changes because the contact manager reaches
    // the open card when its own list changes.
    EXPECT_EQ(Label(1), "Waiting");
    EXPECT_FALSE(Enabled(1));
    ContactMgr::get_Instance()->OnConfirmed(kTargetId);
    EXPECT_EQ(Label(1), "Friends");
    EXPECT_FALSE(Enabled(1));
    // The button is disabled now, yet its action still answers with the label's text when run
    // directly.
    Click(1);
    EXPECT_EQ(Tip(), "Friends");
    ContactMgr::get_Instance()->OnRemoved(kTargetId);
    EXPECT_EQ(Label(1), "Add friend");
    EXPECT_TRUE(Enabled(1));

    // The block the server accepted turns the label; a private chat is then refused.
    Click(4);
    // Reading the frame takes the request off the queue. The loopback server does not answer by
    // itself, so the test passes the accepted result to the chat manager next, and that is what
    // turns the label.
    ASSERT_TRUE(server.ReadFrame(1000).has_value());
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = kTargetId;
    ChatMgr::get_Instance()->OnBlockChangeResult(0, ids);
    EXPECT_EQ(Label(4), "Unblock");
    Click(2);
    EXPECT_EQ(Tip(), "Blocked chat");

    // The guild's expel closes the card back to the chat window it was opened from.
    auto* args = System::ArrayOf<int32_t>::New(2);
    // Two arguments are enough to set both the mode and the return window, here the chat window
    // 103.
    args->At(0) = 1;
    args->At(1) = 103;
    card->Open(args);
    GuildMgr::ExpelMember(kTargetId);
    EXPECT_FALSE(card->IsShown());
    EXPECT_TRUE(chatWindow->IsShown());
    // The return window is used up by the close: 103 was shown, and the stored id is back at 0, so
    // a later close does not lead there again.
    EXPECT_EQ(PlayerInfoMgr::get_Instance()->GetReturnWindow(), 0);
    EXPECT_FALSE(contactWindow->IsShown());
}

TEST_F(PlayerCardWindowTest, TheRankSelectorSendsTheNewRankAndClosesTheCard)
{
    // The guild and its members must be known before the card opens, because the rights that
    // enable its rank and expel buttons are worked out from them.
    GuildInfo guildInfo{};
    guildInfo.id = 9;
    GuildMgr* guild = GuildMgr::get_Instance();
    guild->SetGuildInfo(guildInfo);
    auto* members = System::ArrayOf<GuildMember>::New(2);
    // The last value is the member's rank. The player has rank 0, the leader's, and the target
    // rank 2, which the selector must start from.
    members->At(0) = GuildMember{0, static_cast<uint32_t>(kOwnId), System::String::NewUtf8("Me"), 0};
    members->At(1) = GuildMember{0, static_cast<uint32_t>(kTargetId), System::String::NewUtf8("Brin"), 2};
    guild->OnMembers(members);
    NuvraEngine::GameObject* bar = NewObject("Tabs", card->get_gameObject());
    // Four tabs stand at x = 0, 10, 20 and 30. The marker's x therefore tells which rank it points
    // at: rank 2 is at 20.
    for (int32_t i = 0; i < 4; ++i)
    {
        NuvraEngine::GameObject* tab = NewObject("Tab", bar);
        Add<NuvraEngine::UI::Image>(tab);
        Add<NuvraEngine::UI::Button>(tab);
        tab->get_transform()->set_localPosition(NuvraEngine::Vector3{10.0f * static_cast<float>(i), 5.0f, 0.0f});
    }
    // The selector's tabs and marker are not part of SetWidgets, so the test fills them in itself
    // before the card is opened.
    PlayerCardRankSelector* selector = card->GetRankSelector();
    selector->tabs = Add<TabGroup>(bar);
    selector->marker = NewObject("Marker", card->get_gameObject())->get_transform();
    ASSERT_NE(selector->tabs, nullptr);

    OpenGuildCard();
    ASSERT_TRUE(card->IsShown());
    // The leader holds both rights.
    EXPECT_TRUE(Enabled(10));
    EXPECT_TRUE(Enabled(9));
    EXPECT_FALSE(rankPanel->get_activeSelf());

    // The leader's guild invite goes to the server.
    card->OnAction(PlayerCardWindow::kGuildInvite);
    // The guild card has no button of this kind, so the action was called directly instead of
    // through Click. The frame is read here so that it does not get in the way of the rank frame
    // later.
    std::optional<LoopbackGameServer::ReceivedFrame> invite = server.ReadFrame(1000);
    ASSERT_TRUE(invite.has_value());
    EXPECT_EQ(invite->group, 10);
    EXPECT_EQ(invite->subtype, 9);
    EXPECT_EQ(invite->body, IdBytes(kTargetId));

    // Pressing the rank button sends nothing yet. It switches to mode 2 and opens the panel with
    // the marker on the member's present rank, at 2 * 10 = 20.
    Click(10);
    EXPECT_EQ(PlayerInfoMgr::GetMode(), 2);
    EXPECT_TRUE(rankPanel->get_activeSelf());
    EXPECT_EQ(selector->GetTargetRank(), 2);
    EXPECT_EQ(selector->marker->get_transform()->get_localPosition().x, 20.0f);
    card->OnRankTabChanged(1);
    EXPECT_EQ(selector->marker->get_transform()->get_localPosition().x, 10.0f);
    // The tabs run from 0 to 3, so index 4 has no position to move to and the marker stays at 10.
    card->OnRankTabChanged(4);
    EXPECT_EQ(selector->marker->get_transform()->get_localPosition().x, 10.0f);

    // The unchanged rank sends nothing; a new one goes to the server and closes the card.
    card->ConfirmRank();
    // The calls to OnRankTabChanged moved the marker but did not choose a rank, so the confirm
    // still finds the member's own rank 2.
    EXPECT_FALSE(server.ReadFrame(50).has_value());
    EXPECT_TRUE(card->IsShown());
    // Selecting in the tab group itself is what changes the rank that ConfirmRank reads.
    selector->tabs->Select(1);
    card->ConfirmRank();
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 10);
    EXPECT_EQ(frame->subtype, 18);
    std::vector<uint8_t> body = IdBytes(kTargetId);
    // The rank follows the id as a single byte, so the body is 92 10 00 00 01.
    body.push_back(1);
    EXPECT_EQ(frame->body, body);
    EXPECT_FALSE(card->IsShown());
    EXPECT_TRUE(mainWindow->IsShown());
    EXPECT_FALSE(contactWindow->IsShown());

    // The card of a player who is no member any more: its rank selector keeps nothing of the
    // member before, so a confirm changes no one's rank.
    OpenGuildCard(kTargetId + 1);
    ASSERT_TRUE(card->IsShown());
    Click(10);
    // Rank 3 differs from both earlier ranks, 2 and 1. If the selector still held the member
    // before, this confirm would count as a change and send a frame.
    selector->tabs->Select(3);
    card->ConfirmRank();
    EXPECT_FALSE(server.ReadFrame(50).has_value());
}

TEST_F(PlayerCardWindowTest, APrivateChatOpensTheConversationAndKeepsTheOthers)
{
    // A conversation with another player, held before the card opens.
    ChatMgr* chat = ChatMgr::get_Instance();
    ChatMessage earlier = ChatMessage::Empty();
    earlier.channel = ChatMgr::kPrivateChannel;
    // The sender's id is set in the message and in the sender's brief. With the player as the
    // receiver, 9001 is the other party and so names the conversation.
    earlier.senderId = 9001;
    earlier.sender.id = 9001;
    earlier.receiverId = kOwnId;
    earlier.text = System::String::NewUtf8("hello");
    // The scene is marked ready just for AddMessage. The manager is dropped right afterwards, so
    // the rest of the test runs without a scene.
    SceneMgr::get_Instance()->SetSceneReady(true);
    chat->AddMessage(earlier);
    SceneMgr::DestroyInstance();
    ASSERT_EQ(chat->CountConversations(), 1);

    // Opened from the chat window: the legion and contact windows go away, the chat's targets
    // name the card's player, and the chat panel opens on its private tab.
    NuvraEngine::GameObject* holder = NewObject("Window");
    holder->SetActive(false);
    // The fixture does not register the guild window, so it is added here and shown, as is the
    // contact window, to make their hiding visible.
    WindowBase* guildWindow = holder->AddComponent<WindowBase>();
    ASSERT_TRUE(ui->RegisterWindow(PlayerCardWindow::kGuildWindowId, guildWindow));
    guildWindow->Show(System::ArrayOf<int32_t>::New(0));
    contactWindow->Show(System::ArrayOf<int32_t>::New(0));
    DeliverSummary(u"Oaks", 0);
    ASSERT_TRUE(card->IsShown());
    // Set after the summary so that the click finds the chat window as the place the card was
    // opened from.
    PlayerInfoMgr::get_Instance()->SetReturnWindow(PlayerCardWindow::kChatWindowId);
    Click(2);
    EXPECT_FALSE(guildWindow->IsShown());
    EXPECT_FALSE(contactWindow->IsShown());
    EXPECT_TRUE(chatWindow->IsShown());
    EXPECT_TRUE(PlayerInfoMgr::get_Instance()->IsPrivateChatOpened());
    EXPECT_EQ(chat->GetPartnerId(), static_cast<uint32_t>(kTargetId));
    EXPECT_EQ(chat->GetLastPrivateTarget(), static_cast<uint32_t>(kTargetId));
    EXPECT_EQ(System::String::ToUtf8(chat->GetPendingTargetName()), "Brin");
    ASSERT_EQ(chat->CountConversations(), 2) << "the earlier conversation is kept";
    // The conversation just opened comes first, at index 0, which moves the earlier one with
    // player 9001 to index 1.
    const ChatMessage opened = chat->GetPrivateMessage(0, 0);
    EXPECT_EQ(ChatMgr::GetConversationPartner(opened), static_cast<uint32_t>(kTargetId));
    EXPECT_EQ(ChatMgr::OtherPartyBrief(opened).id, kTargetId);
    // The 37 is the level from the delivered summary, so the conversation was opened with the
    // target's details and not with a bare id.
    EXPECT_EQ(ChatMgr::OtherPartyBrief(opened).value1, 37) << "the conversation names the card's player";
    EXPECT_FALSE(chat->IsConversationUnread(0));
    EXPECT_EQ(ChatMgr::GetConversationPartner(chat->GetPrivateMessage(1, 0)), 9001u);
    PlayerSummary brief;
    // The chat manager can now look the target up by id, as it keeps the brief along with the
    // conversation.
    EXPECT_TRUE(chat->TryGetBrief(kTargetId, brief));

    // Again, from the contact window: that window goes away, the conversation is not doubled.
    contactWindow->Show(System::ArrayOf<int32_t>::New(0));
    PlayerInfoMgr::get_Instance()->SetReturnWindow(PlayerCardWindow::kContactWindowId);
    // Presents the card again so that the second click starts from an open card, this time with
    // the contact window as its origin.
    card->Present(1);
    Click(2);
    EXPECT_FALSE(contactWindow->IsShown());
    // The target already has a conversation, so it is used again and the count stays at 2.
    EXPECT_EQ(chat->CountConversations(), 2);
    EXPECT_FALSE(server.ReadFrame(50).has_value()) << "opening a private chat sends nothing";
}

TEST_F(PlayerCardWindowTest, TheThirtyEntryListsRefuseTheChatAndTheBlockAndSendNothing)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    // Fills the conversation list to its limit. The player is the sender throughout and the
    // receivers run upwards from 5000, so each record has another partner and opens a conversation
    // of its own. None of them is the card's target.
    for (uint32_t i = 0; i < static_cast<uint32_t>(PlayerCardWindow::kMostConversations); ++i)
    {
        ChatMessage record = ChatMessage::Empty();
        record.channel = ChatMgr::kPrivateChannel;
        record.senderId = static_cast<uint32_t>(kOwnId);
        record.sender.id = kOwnId;
        record.receiverId = 5000 + i;
        record.receiver.id = static_cast<int32_t>(5000 + i);
        chat->OpenConversation(record);
    }
    ASSERT_EQ(chat->CountConversations(), PlayerCardWindow::kMostConversations);
    auto* ids = System::ArrayOf<uint32_t>::New(PlayerCardWindow::kMostBlocked);
    // The blocked ids start at 6000, apart from the target's 4242, so the later refusal comes from
    // the full list and not from the target being blocked already.
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        ids->At(i) = 6000 + static_cast<uint32_t>(i);
    chat->OnBlockChangeResult(0, ids);
    ASSERT_EQ(chat->GetBlockCount(), PlayerCardWindow::kMostBlocked);
    // The blocked players' summaries were asked for.
    while (server.ReadFrame(100).has_value())
    {
    }

    DeliverSummary(u"Oaks", 0);
    ASSERT_TRUE(card->IsShown());
    // Each button carries its kind's icon entry; the guild card's rank takes the fifth place.
    EXPECT_EQ(System::String::ToUtf8(card->GetIconEntry(1).sprite), PlayerCardWindow::IconSprite(2));
    // GetIconEntry takes the place on the card and IconSprite takes the kind: place 1 holds kind
    // 2, the private chat.
    EXPECT_EQ(System::String::ToUtf8(card->GetIconEntry(1).caption), "Whisper");
    const std::pair<uint8_t, const char*> cases[] = {{2, "Too many chats"}, {4, "Too many blocked"}};
    for (const auto& [kind, text] : cases)
    {
        // Both refusals come before anything changes: the card stays open, no block request goes
        // out and the number of conversations is the same afterwards.
        Click(kind);
        EXPECT_EQ(Tip(), text) << int(kind);
        EXPECT_TRUE(card->IsShown()) << int(kind);
    }
    EXPECT_FALSE(server.ReadFrame(50).has_value());
    EXPECT_EQ(chat->CountConversations(), PlayerCardWindow::kMostConversations);

    OpenGuildCard();
    // Opening the guild card rebuilds the icon entries: place 4 now holds kind 10, the rank.
    EXPECT_EQ(System::String::ToUtf8(card->GetIconEntry(4).sprite), PlayerCardWindow::IconSprite(10));
    EXPECT_EQ(System::String::ToUtf8(card->GetIconEntry(4).caption), "Rank");
}

TEST_F(PlayerCardWindowTest, TheLeadersKickIsAskedFirstThenSentAndClosesTheCard)
{
    GuildInfo guildInfo{};
    guildInfo.id = 9;
    // As in the rank test, the player is the guild's rank 0 member, which gives the right to
    // expel. Without it the click could not lead to the question.
    GuildMgr::get_Instance()->SetGuildInfo(guildInfo);
    auto* members = System::ArrayOf<GuildMember>::New(2);
    members->At(0) = GuildMember{0, static_cast<uint32_t>(kOwnId), System::String::NewUtf8("Me"), 0};
    members->At(1) = GuildMember{0, static_cast<uint32_t>(kTargetId), System::String::NewUtf8("Brin"), 2};
    GuildMgr::get_Instance()->OnMembers(members);
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    // The question appears in the dialog window, which the fixture does not register, so it has to
    // be in the UI manager before the expel button is pressed.
    auto* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));

    OpenGuildCard();
    Click(PlayerCardWindow::kGuildExpel);
    EXPECT_FALSE(server.ReadFrame(50).has_value()) << "the kick is asked for first";
    EXPECT_TRUE(card->IsShown());
    // Button 2 is the one that confirms. Just this press sends the request, whose body is the
    // target's id alone, and closes the card.
    dialog->PressMessageButton(2);
    std::optional<LoopbackGameServer::ReceivedFrame> kick = server.ReadFrame(1000);
    ASSERT_TRUE(kick.has_value());
    EXPECT_EQ(kick->group, 10);
    EXPECT_EQ(kick->subtype, 7);
    EXPECT_EQ(kick->body, IdBytes(kTargetId));
    EXPECT_FALSE(card->IsShown());
}

// Window 35 over the party manager: group-7 replies of the loopback world, through the client's
// handler table, fill the candidate list and the member cards; the cards by kind and status; the
// leader's and a member's buttons; the window's handlers send the party's requests, read back at
// the loopback game server.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/party/PartyHandlers.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/team/views/TeamWindow.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using TeamText = NuvraEngine::UI::Text;

namespace
{
// The tests run a team window between a party manager and a loopback server. Replies come in two
// ways: from a LoopbackGameWorld over the connection, which needs pumping, or built by hand and
// passed straight to a party handler by Deliver. Either way they change PartyMgr and the window's
// cards, while the card buttons, options and marks are brought up to date by the window's Update,
// so tests call it before reading them. In the other direction, pressing a handler sends a frame
// that is read back at the server. Results are compared as short strings made by Rows, Card and
// Tips.
constexpr uint32_t kTeamOwnId = 7001;

// The tip handler captures nothing and writes to this list, which lasts for the whole program; the
// fixture therefore empties it for each test.
std::vector<std::string>& TeamTips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Answers the window's question whether a main actor exists. A test sets it to false to hold back
// the refresh, and the constructor returns it to true.
bool s_TeamMainActor = true;

std::string Showing(TeamText* text)
{
    return text != nullptr && text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
}

// Looks at the object's own flag, not at its parents: a widget switched on inside a hidden panel
// still counts as active. Null counts as inactive.
bool Active(GameObject* object)
{
    return object != nullptr && object->get_activeSelf();
}

template <class T>
bool ActivePart(T* part)
{
    return part != nullptr && part->get_gameObject()->get_activeSelf();
}

// Two results look alike but differ: "-" is a missing or hidden button, while an empty string is a
// visible button without any text. Card strings such as "[t20700,]" and "[t20699,-]" rely on this.
std::string Label(Button* button)
{
    if (button == nullptr || !button->get_gameObject()->get_activeSelf())
        return "-";
    GameObject* label = FindNamedChild(button->get_gameObject(), System::String::NewUtf8("Label"));
    return Showing(label != nullptr ? label->GetComponent<TeamText>() : nullptr);
}

class TeamWindowTest : public UIScriptTest
{
protected:
    // Managers are recreated first so that no party, player or chat state comes in from an earlier
    // test. The text source, tip handler and main actor source are in place before the window is
    // built, and the window is registered before InitAfterLoad runs.
    TeamWindowTest()
    {
        for (void (*destroy)() : {&PartyMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &ChatMgr::DestroyInstance,
                                  &DataMgr::DestroyInstance})
            destroy();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        RegisterTeamWindowClasses();
        PlayerDataMgr::get_Instance()->SetPlayerId(kTeamOwnId);
        PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ayla"));
        TextUtil::SetTextSource(&texts);
        // These texts take an argument, so they get a template: level 14 under id 20008 reads
        // "t20008 14". All other ids are echoed without one.
        for (uint32_t id : {TeamWindow::kKind1NameText, TeamWindow::kKind2NameText, TeamWindow::kNameText,
                            TeamWindow::kLevelText, TeamWindow::kCounterText})
            texts.Set(id, "t" + std::to_string(id) + " {0}");
        TeamTips().clear();
        // A tip is stored as its style and text, for example "7:t20882".
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            TeamTips().push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
        });
        s_TeamMainActor = true;
        TeamWindow::SetMainActorSource([] { return s_TeamMainActor; });
        InstallScriptFieldSerialization();
        for (Runtime::Class* klass : {Runtime::ClassOf<TeamCandidateRow>(), Runtime::ClassOf<Button>(),
                                      Runtime::ClassOf<TeamText>(), Runtime::ClassOf<Image>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
        NetClient::Init();
        PartyHandlers::Register();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        ui = UIMgr::Attach(NewObject("UIMgr"));
        canvas = MakeCanvas("Canvas");
        window = BuildWindow();
        EXPECT_TRUE(ui->RegisterWindow(TeamWindow::kWindowId, window));
        window->InitAfterLoad();
    }

    // The handlers and sources set by the constructor are taken out again, since they are global
    // and the text source is a member of this fixture. The client is shut down before its server
    // stops.
    ~TeamWindowTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TeamWindow::SetMainActorSource(nullptr);
        UIMgr::ResetStatics();
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        for (void (*destroy)() : {&PartyMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &ChatMgr::DestroyInstance,
                                  &DataMgr::DestroyInstance})
            destroy();
    }

    GameObject* Element(const std::string& name, GameObject* parent) { return MakeElement(name.c_str(), parent, 0, 0, 50, 20); }
    TeamText* TextAt(const std::string& name, GameObject* parent) { return Element(name, parent)->AddComponent<TeamText>(); }
    // The Image is added before the Button because it is handed to it in the next step. The child
    // must be called "Label", the name by which the Label helper finds the text.
    GameObject* ButtonAt(const std::string& name, GameObject* parent)
    {
        GameObject* button = Element(name, parent);
        button->AddComponent<Image>();
        button->AddComponent<Button>()->set_image(button->GetComponent<Image>());
        TextAt("Label", button);
        Element("Icon", button)->AddComponent<Image>();
        return button;
    }

    // The window receives no widget references from the test, so the object names and their
    // nesting are what connects it to this tree. Renaming or moving an element here means changing
    // what the window looks for as well. The component itself is added last, when the tree is
    // complete.
    TeamWindow* BuildWindow()
    {
        GameObject* root = MakeElement(TeamWindow::kName, canvas, 0, 0, 400, 400);
        GameObject* slots = Element("SlotsPanel", root);
        TextAt("Title", slots);
        // The names count from 1 but GetCard counts from 0: "Card1" is card 0, and a slot number 1
        // in a packet also means card 0.
        for (int32_t i = 1; i <= 3; ++i)
        {
            GameObject* card = Element("Card" + std::to_string(i), slots);
            Element("Icon", card)->AddComponent<Image>();
            Element("IconFrame", card);
            for (const char* name : {"Name", "SecondLine", "Level", "Status"})
                TextAt(name, card);
            Element("Frame", card)->AddComponent<Image>();
            Element("Overlay", card);
            ButtonAt("Button0", card);
            ButtonAt("Button1", card);
        }
        for (int32_t i = 1; i <= 3; ++i)
        {
            // The three options stand at x 10, 20 and 30. The option test uses these distances to
            // see that a chosen option moves to the first place.
            ButtonAt("Option" + std::to_string(i), slots)->get_transform()->set_localPosition({10.0f * i, 0, 0});
            GameObject* counter = Element("Counter" + std::to_string(i), slots);
            counter->AddComponent<Image>();
            TextAt("Text", counter);
        }
        TextAt("LeaderText", slots);
        Element("FlagMark", slots);
        GameObject* candidates = Element("CandidatePanel", root);
        ButtonAt("CandidateButton1", candidates);
        ButtonAt("CandidateButton2", candidates);
        TextAt("ModeText", candidates);
        GameObject* modes = Element("ModeGroup", candidates);
        modes->AddComponent<TabGroup>();
        for (int32_t i = 0; i < 2; ++i)
            ButtonAt("Mode" + std::to_string(i), modes);
        GameObject* list = Element("CandidateList", candidates);
        GameObject* row = Element("Row", list);
        row->AddComponent<TeamCandidateRow>();
        Element("Portrait", row)->AddComponent<Image>();
        for (const char* name : {"Marker", "Name", "Level", "Info", "Kind"})
            TextAt(name, row);
        ButtonAt("Button", row);
        // The row is filled with all its parts before it is given to the list as the template for
        // its rows.
        list->AddComponent<LoopScrollList>()->Configure(row, 3);
        TextAt("HintText", root);
        return root->AddComponent<TeamWindow>();
    }

    // The candidate rows as "name level kind label[/disabled]" for every shown row.
    std::string Rows()
    {
        std::string text;
        LoopScrollList* list = window->GetCandidateList();
        for (int32_t p = 0; p < list->GetPoolSize(); ++p)
        {
            GameObject* item = list->GetRow(p);
            // The pool may hold more rows than there are candidates; the unused ones are inactive
            // and are left out, so an empty list gives an empty string.
            if (!Active(item))
                continue;
            auto* row = item->GetComponent<TeamCandidateRow>();
            // A row whose button can't be pressed ends in "/off", as in "Brin t20008 14 t20687
            // t20695/off".
            text += (text.empty() ? "" : "|") + Showing(row->nameText) + " " + Showing(row->levelText) + " " +
                    Showing(row->kindText) + " " + Showing(row->buttonLabel) + (row->button->get_interactable() ? "" : "/off");
        }
        return text;
    }

    // The cards as "name line|level|status" and the two button labels ('-' hidden).
    std::string Card(int32_t slot)
    {
        const TeamMemberCard* card = window->GetCard(slot);
        // The card's title field is where the level text is shown, so a full card reads "t21631
        // Ayla|t20008 12|- [t20699,-]". A hidden status gives "-"; the first two parts are read
        // even when hidden. An empty slot comes out as "||- [t20694,-]".
        return Showing(card->nameLine) + "|" + Showing(card->title) + "|" +
               (ActivePart(card->statusText) ? Showing(card->statusText) : std::string("-")) + " [" + Label(card->button0) +
               "," + Label(card->button1) + "]";
    }

    // Reading also empties the list, so a second call reports only the tips shown since the first.
    std::string Tips()
    {
        std::string text;
        for (const std::string& tip : TeamTips())
            text += (text.empty() ? "" : ",") + tip;
        TeamTips().clear();
        return text;
    }

    // Calls the handler at once with the body alone, without the connection or the handler table.
    // The effect is complete on return and needs no pumping, unlike replies from the loopback
    // world.
    static void Deliver(void (*handler)(Packet&), const FrameWriter& w)
    {
        Packet packet = HandlerPacket(PartyHandlers::kGroup, 0, w.Body());
        handler(packet);
    }

    // A whole party (7/3) of (slot number, id, kind, status) members.
    static FrameWriter PartyOf(const std::vector<std::vector<uint32_t>>& members, uint8_t state = 1)
    {
        FrameWriter w;
        w.PutByte(0).PutByte(static_cast<uint8_t>(members.size()));
        for (const std::vector<uint32_t>& m : members)
        {
            w.PutByte(static_cast<uint8_t>(m[0])).PutUInt32(m[1]).PutFixedText(u"M" + std::u16string(1, char16_t(u'0' + m[0])), 16);
            // Status first, then the kind.
            w.PutByte(static_cast<uint8_t>(m[3])).PutUInt16(0).PutByte(static_cast<uint8_t>(m[2])).PutUInt16(100).PutUInt16(12).PutUInt16(0);
            w.PutByte(0).PutDouble(46000.0);
        }
        w.PutByte(0).PutByte(state);
        return w;
    }

    // With false the body bytes come out in decimal, so id 9002 (35 * 256 + 42) reads "42 35 0 0",
    // lowest byte first.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    EchoTextSource texts{"t"};
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    GameObject* canvas = nullptr;
    TeamWindow* window = nullptr;
    std::vector<int32_t> scripts;
};
} // namespace

// The loopback world's party search and invitations: the list reaches the candidate panel, a
// row's press invites and marks the row, the world's 7/3 fills the cards and returns to the slots
// panel, the leader removes a member and the card empties.
TEST_F(TeamWindowTest, WorldRepliesFillTheCandidatesAndTheCards)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    window->Show(nullptr);
    EXPECT_TRUE(Active(window->GetSlotsPanel()));
    EXPECT_EQ(Showing(window->GetTitle()), "t20698");
    EXPECT_EQ(Showing(window->GetHintText()), "t220175");

    // Outside list mode 1 each row's info line names the player's own map.
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0) = MapRow{};
    maps->At(0).id = 5;
    maps->At(0).nameText = 777;
    DataMgr::get_Instance()->StoreMapRows(maps);
    PlayerDataMgr::get_Instance()->SetMapId(5);
    window->OnRequestCandidates(2);
    PartyMgr* party = PartyMgr::get_Instance();
    // The reply arrives over the connection, so the test pumps until both candidates are stored;
    // ASSERT stops it here, because the loop below reads two rows.
    ASSERT_TRUE(NetTest::PumpUntil([party] { return party->GetCandidateCount() == 2; }));
    for (int32_t r = 0; r < 2; ++r)
        EXPECT_EQ(Showing(window->GetCandidateList()->GetRow(r)->GetComponent<TeamCandidateRow>()->infoText), "t777");
    EXPECT_TRUE(Active(window->GetCandidatePanel()));
    EXPECT_FALSE(Active(window->GetSlotsPanel()));
    EXPECT_FALSE(ActivePart(window->GetModeText())) << "a list with candidates hides the mode text";
    EXPECT_EQ(Showing(window->GetModeText()), "t21463");
    // Modes are numbered from 1 and tabs from 0, so the request for kind 2 selects tab 1.
    EXPECT_EQ(window->GetModeGroup()->GetSelected(), 1);
    EXPECT_EQ(Rows(), "Brin t20008 14 t20687 t20681|Cato t20008 9 t20687 t20681");

    // The first row's press: 7/1 for Brin, the row pending at once, then the world's party.
    window->GetCandidateList()->GetRow(0)->GetComponent<TeamCandidateRow>()->button->get_onClick()->Invoke();
    // Read before anything is pumped: the pressed row changes its label and locks its button on
    // the press itself, without waiting for the server, and the other row stays as it was.
    EXPECT_EQ(Rows(), "Brin t20008 14 t20687 t20695/off|Cato t20008 9 t20687 t20681");
    ASSERT_TRUE(NetTest::PumpUntil([party] { return party->CountMembers() == 2; }));
    EXPECT_TRUE(Active(window->GetSlotsPanel()));
    window->Update();
    // The world's members: status 1 (the second line shows, a member's button 1), kind 2.
    EXPECT_EQ(Card(0), "t21631 Ayla|t20008 12|- [t20699,-]");
    EXPECT_EQ(Card(1), "t21631 Brin|t20008 14|- [t20700,]");
    // The third slot is free, so its button 0 carries the text of a search instead of leaving
    // (t20699) or removing a member (t20700).
    EXPECT_EQ(Card(2), "||- [t20694,-]");
    EXPECT_TRUE(window->GetOption(0)->get_interactable()) << "the leader picks the option";
    EXPECT_EQ(Showing(window->GetLeaderText()), "t220102");
    EXPECT_TRUE(Active(window->GetFlagMark()));

    window->OnCardAction(1);
    ASSERT_TRUE(NetTest::PumpUntil([party] { return party->CountMembers() == 1; }));
    // The reply wipes the name and level at once, but the labels still belong to the removed
    // member until Update runs. The check after Update sees the free slot's label.
    EXPECT_EQ(Card(1), "||- [t20700,]") << "cleared; the buttons wait for the next refresh";
    window->Update();
    EXPECT_EQ(Card(1), "||- [t20694,-]");
    EXPECT_EQ(world.GetLog(), (std::vector<std::string>{"7/6 candidates of kind 2: 2 players", "7/1 invite Brin: joined",
                                                        "7/5 leave 7101: left"}));
}

// A card by the member's kind and status; a slot outside the cards changes nothing.
TEST_F(TeamWindowTest, CardsFollowTheMembersKindAndStatus)
{
    window->Show(nullptr);
    struct Case
    {
        int32_t slot;
        uint8_t kind;
        uint8_t status;
        const char* card;
        float x;
        bool frame;
        bool secondLine;
        bool overlay;
    } cases[] = {
        {0, 0, 0, "t21303 N|t20008 9|-", -55.0f, false, false, false},
        {1, 2, 1, "t21631 N|t20008 9|-", -28.0f, true, true, false},
        {2, 1, 2, "t21630 N|t20008 9|t20693", -28.0f, true, false, true},
        {2, 3, 3, "t21303 N|t20008 9|t220101", -28.0f, true, false, true},
    };
    for (const Case& c : cases)
    {
        PartyMemberRecord record{};
        record.playerId = 9000;
        // A record's slot index starts at 0, unlike the slot number in a packet.
        record.slotIndex = c.slot;
        record.name = System::String::NewUtf8("N");
        record.titleText = System::String::NewUtf8("second");
        record.level = 9;
        // The status goes into byteA and the kind into byteB; swapping them would still compile
        // and mix up the cases.
        record.byteA = c.status;
        record.byteB = c.kind;
        window->FillCard(record);
        const TeamMemberCard* card = window->GetCard(c.slot);
        const std::string shown = Card(c.slot);
        // Cuts off the button labels, which this test doesn't compare. For "t21303 N|t20008 9|- ["
        // the first bar is at 8, so the search starts at 18, behind the spaces in the name and
        // level, and finds the one before the bracket.
        EXPECT_EQ(shown.substr(0, shown.find(' ', shown.find('|') + 10)), c.card) << int(c.kind) << "/" << int(c.status);
        EXPECT_EQ(RectOf(card->nameLine->get_gameObject())->get_anchoredPosition().x, c.x);
        EXPECT_EQ(ActivePart(card->frame), c.frame);
        EXPECT_EQ(ActivePart(card->secondLine), c.secondLine);
        EXPECT_EQ(Active(card->overlay), c.overlay);
        if (c.overlay)
        {
            // The status text is dimmed along with the overlay; red stands for the whole colour
            // here.
            EXPECT_EQ(card->statusText->get_color().r, 0.6f);
        }
    }
    // One index past the end and one below zero: both must be refused before a card is looked up.
    // The cards keep id 9000, and 9001 appears in none of those checked.
    PartyMemberRecord outside{};
    outside.playerId = 9001;
    outside.slotIndex = 3;
    window->FillCard(outside);
    outside.slotIndex = -1;
    window->FillCard(outside);
    EXPECT_EQ(window->GetCard(0)->memberId, 9000u);
    EXPECT_EQ(window->GetCard(2)->memberId, 9000u);
}

// The handlers' requests, as a leader and as a member, read back at the server.
TEST_F(TeamWindowTest, HandlersSendThePartysRequests)
{
    window->Show(nullptr);
    // The player is in slot 1 and so leads the party; its state starts at 0, which is why the
    // toggle below asks for 1.
    Deliver(&PartyHandlers::OnParty, PartyOf({{1, kTeamOwnId, 0, 0}, {2, 9002, 0, 1}}, 0));
    window->Update();
    EXPECT_EQ(Card(1), "t21303 M2|t20008 12|- [t20700,]") << "a status-1 member has button 1";
    EXPECT_EQ(Showing(window->GetLeaderText()), "t220099");
    struct Case
    {
        const char* what;
        void (*press)(TeamWindow*);
        const char* sent;
    } cases[] = {
        {"remove a member", [](TeamWindow* w) { w->OnCardAction(1); }, "7/5: 2 42 35 0 0"},
        {"an empty slot searches", [](TeamWindow* w) { w->OnCardAction(2); }, "7/6: 2"},
        {"a member's info", [](TeamWindow* w) { w->OnMemberInfo(1); }, "7/8: 42 35 0 0"},
        {"an empty slot's info sends nothing", [](TeamWindow* w) { w->OnMemberInfo(2); }, "none"},
        {"the leader toggles the state", [](TeamWindow* w) { w->OnFlagToggle(); }, "7/15: 1"},
        {"options closed: a click sends nothing", [](TeamWindow* w) { w->OnOptionClick(2); }, "none"},
        {"options open: another option is asked", [](TeamWindow* w) { w->Close(1); w->OnOptionClick(2); }, "7/13: 2"},
        {"search kind 3 sends nothing", [](TeamWindow* w) { w->OnRequestCandidates(3); }, "none"},
        {"leave", [](TeamWindow* w) { w->OnCardAction(0); }, "7/5: 1 89 27 0 0"},
    };
    for (const Case& c : cases)
    {
        c.press(window);
        EXPECT_EQ(NextSent(), c.sent) << c.what;
    }
    window->OnRecruit();
    // Only the channel is compared; the first 7 characters end with the space after it, and the
    // text of the post follows.
    EXPECT_EQ(NextSent().substr(0, 7), "8/1: 2 ") << "the leader's recruit post on channel 2";
    EXPECT_EQ(Tips(), "7:t20882");

    // The server's option and counter replies.
    EXPECT_TRUE(window->AreOptionsExpanded());
    Deliver(&PartyHandlers::OnOption, FrameWriter().PutByte(0).PutByte(2));
    EXPECT_EQ(window->GetCurrentOption(), 2);
    EXPECT_FALSE(ActivePart(window->GetOption(0)));
    EXPECT_TRUE(ActivePart(window->GetOption(2)));
    // The last option stood at x 30 when the window was built and now takes the first one's place
    // at 10.
    EXPECT_EQ(window->GetOption(2)->get_transform()->get_localPosition().x, 10.0f) << "moved to the first place";
    Deliver(&PartyHandlers::OnOptionNotice, FrameWriter().PutByte(5));
    EXPECT_EQ(Showing(window->GetCounterText(0)), "t20706 5");
    window->SetCounter(2, 5);
    EXPECT_EQ(Showing(window->GetCounterText(2)), "t20706 5");

    // A member: only the own card's button 0, no options, no toggle, no recruit post.
    Deliver(&PartyHandlers::OnParty, PartyOf({{1, 9001, 0, 0}, {2, kTeamOwnId, 0, 1}}, 1));
    // Without a main actor, Update must keep the cards marked as dirty and not drop the refresh;
    // the next Update with one then draws them.
    s_TeamMainActor = false;
    window->Update();
    EXPECT_TRUE(window->AreCardsDirty()) << "without the main actor the refresh waits";
    s_TeamMainActor = true;
    window->Update();
    EXPECT_EQ(Card(0), "t21303 M1|t20008 12|- [-,-]");
    EXPECT_EQ(Card(1), "t21303 M2|t20008 12|- [t20699,-]");
    EXPECT_FALSE(window->GetOption(0)->get_interactable());
    EXPECT_EQ(Showing(window->GetLeaderText()), "t220104");
    window->OnFlagToggle();
    window->OnRecruit();
    // Both calls are refused silently: nothing reaches the server, and the empty tip list shows
    // that the recruit tip isn't given either.
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(Tips(), "");

    // One slot (7/4) fills its card; the state's change (7/16) redraws the mark.
    FrameWriter third;
    // One member in the same field order as in PartyOf: slot number 3, id, name, status 0, kind 2,
    // then level 14. It lands on card 2, and kind 2 gives the name line its own text.
    third.PutByte(3).PutUInt32(9003).PutFixedText(u"Cato", 16).PutByte(0).PutUInt16(0).PutByte(2).PutUInt16(100);
    third.PutUInt16(14).PutUInt16(0).PutByte(0).PutDouble(46000.0);
    Deliver(&PartyHandlers::OnMember, third);
    EXPECT_EQ(window->GetCard(2)->memberId, 9003u);
    EXPECT_EQ(Showing(window->GetCard(2)->nameLine), "t21631 Cato");
    window->Update();
    EXPECT_TRUE(Active(window->GetFlagMark()));
    Deliver(&PartyHandlers::OnStateResult, FrameWriter().PutByte(1).PutByte(0));
    window->Update();
    EXPECT_FALSE(Active(window->GetFlagMark()));

    // The player's departure clears every card and the option.
    Deliver(&PartyHandlers::OnDeparture, FrameWriter().PutByte(1).PutByte(1).PutUInt32(kTeamOwnId).PutText(u"Ayla"));
    // Read without an Update in between, so the cards are emptied by the departure itself. The id
    // in the packet is the player's own, which is why 9001 and 9003 go as well.
    EXPECT_EQ(window->GetCard(0)->memberId, 0u);
    EXPECT_EQ(window->GetCard(1)->memberId, 0u);
    EXPECT_EQ(window->GetCurrentOption(), 0);
}

// Opened first with {1}: the candidate panel; an empty list shows the mode text. A later plain
// show leaves the cards to the party's updates.
TEST_F(TeamWindowTest, OpeningWithOneShowsTheCandidatePanel)
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 1;
    window->Show(args);
    EXPECT_TRUE(Active(window->GetCandidatePanel()));
    EXPECT_FALSE(Active(window->GetSlotsPanel()));
    // The counterpart of the search test: there two candidates hid the mode text, here the list is
    // empty and it stays visible.
    EXPECT_TRUE(ActivePart(window->GetModeText()));
    EXPECT_EQ(window->GetCandidateCount(), 0);
    // Every other field is zero, so the record belongs to slot 0, and card 0 is the one that would
    // change.
    PartyMemberRecord own{};
    own.playerId = kTeamOwnId;
    // The member goes into the manager directly and not through a packet, so showing the window
    // again is the only thing left that could fill the card.
    PartyMgr::get_Instance()->SetMember(own, false);
    window->SetVisible(false);
    window->Show(nullptr);
    EXPECT_TRUE(Active(window->GetSlotsPanel()));
    EXPECT_EQ(window->GetCard(0)->memberId, 0u) << "no second fill of every card";
}

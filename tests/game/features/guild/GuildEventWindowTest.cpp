// Window 118 over the territories (TerritoryMgr, the window's GuildEventMgr): what the sign-up
// button does for each standing of the legion (a message, the sign-up at once or a dialog naming
// the two territories), the texts of the selected territory, the requests 15/5, 15/29 and 15/30
// read back at a loopback server, and the window shown: the claimed territory's reply selects
// it, its rows select or tell a locked one, the claimants open the pop-up and the entry button
// needs a claimed territory.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/records/LinkRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/guild/views/GuildEventWindow.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/GuildRecords.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using Step = GuildEventWindow::SignUpStep;

// The tips live in a function-local static because the tip handler is a lambda without captures
// and can't reach the fixture's members. The list outlives a test, so the fixture's constructor
// clears it.
std::vector<std::string>& EventTips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Territories 501 (scene 300), 502 (scene 301) and 503 (scene 302), then one without its
// definition (locked); scene 300 is held by legion 7, 301 by legion 9.
void StoreTerritories()
{
    // Builds one definition row. Value 2 is the name's text id, so id 501 stores 7501 and the
    // window shows "#7501". Value 6 is the scene, the number under which SetHolder records who
    // holds the territory.
    auto def = [](uint8_t key, uint16_t id, uint16_t linkId, uint16_t scene) {
        ActivityDef row{};
        row.Init(0);
        row.key = key;
        row.id = id;
        row.linkId = linkId;
        row.values->At(2) = static_cast<uint16_t>(7000 + id);
        row.values->At(6) = scene;
        return row;
    };
    auto* defs = System::ArrayOf<ActivityDef>::New(4);
    // The territories hang together by keys: this row's linkId 9 finds the link row with key 9,
    // and that row's items name the definitions by their keys 60 to 63. Changing a key on one side
    // alone drops a territory from the list.
    defs->At(0) = def(TerritoryMgr::kActivityKey, 58, 9, 0);
    defs->At(1) = def(60, 501, 0, 300);
    defs->At(2) = def(61, 502, 0, 301);
    defs->At(3) = def(62, 503, 0, 302);
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).Init(0);
    links->At(0).key = 9;
    // Item i carries the title text 8000 + i, the reward set 900 + i and the definition key 60 +
    // i. For i = 3 the key is 63, which no definition above has, and that is what makes the fourth
    // row the locked one.
    for (int32_t i = 0; i < 4; ++i)
        links->At(0).items->At(i) = LinkItem{11u + i, 8000u + i, static_cast<uint16_t>(900 + i), static_cast<uint16_t>(60 + i)};
    ActivityTables::get_Instance()->StoreLinkRows(links);
    TerritoryMgr* territories = TerritoryMgr::get_Instance();
    // Scene 302 gets no holder on purpose: territory 503 is the one nobody holds, which the text
    // cases and the "holds none" branches rely on.
    territories->SetHolder(300, 1, 7, System::String::NewUtf8("Wardens"));
    territories->SetHolder(301, 1, 9, System::String::NewUtf8("Rooks"));
}

// Hands a reply to the handler registered for its group and subtype, so a test drives the reading
// of the body and the window's reaction without a server. The handler is called unchecked, so one
// must be registered; the tests that deliver call NetClient::Init first.
void Deliver(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet = HandlerPacket(group, subtype, body);
    NetClient::GetHandler(group, subtype)(packet);
}

// Each test starts from fresh managers holding the same four territories. No legion is set by
// default, so the own legion is 0 until a test calls SetLegion. Network, UIMgr and RequestWaitMgr
// are left to the tests that use them.
class GuildEventWindowTest : public ApiTest
{
protected:
    GuildEventWindowTest()
    {
        RegisterGuildEventWindowClasses(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"));
        // Must come before StoreTerritories, which fills two of the managers destroyed here, and
        // before the territories pointer is taken, which would otherwise point at a destroyed
        // instance.
        Reset();
        EventTips().clear();
        savedTexts = TextUtil::GetTextSource();
        savedTips = TextUtil::GetTipHandler();
        TextUtil::SetTextSource(&texts);
        // Keeps the text and drops the style, so the expected tips are plain text ids such as
        // "#21331".
        TextUtil::SetTipHandler([](int32_t, System::String* text) { EventTips().push_back(System::String::ToUtf8(text)); });
        StoreTerritories();
        territories = TerritoryMgr::get_Instance();
    }
    ~GuildEventWindowTest() override
    {
        // TextUtil holds the address of the member texts, so the earlier source has to be back in
        // place before the fixture's members are destroyed.
        TextUtil::SetTipHandler(savedTips);
        TextUtil::SetTextSource(savedTexts);
        Reset();
    }
    static void Reset()
    {
        TerritoryMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        GuildMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // Stores guild data in which the id alone is set and the rest is zero. Id 7 makes the player's
    // legion the holder of territory 501, id 9 that of 502.
    static void SetLegion(uint16_t id)
    {
        GuildInfo info{};
        info.id = id;
        GuildMgr::get_Instance()->SetGuildInfo(info);
    }
    // Wires by hand the parts that Refresh and the pop-up write to. The reward cells and the
    // picture stay unset here; the tests that look at them attach their own.
    GuildEventWindow* MakeWindow()
    {
        GameObject* root = NewObject("UI118GuildEvent");
        auto* window = root->AddComponent<GuildEventWindow>();
        auto text = [&](const char* name, GameObject* parent) {
            return NewObject(name, parent)->AddComponent<NuvraEngine::UI::Text>();
        };
        window->nameText = text("Name", root);
        window->ownerText = text("Owner", root);
        window->secondText = text("Second", root);
        window->statusText = text("Status", root);
        window->countText = text("Count", root);
        window->popup = NewObject("Popup", root);
        window->popupCountText = text("PopupCount", window->popup);
        for (int32_t i = 0; i < GuildEventWindow::kRowCount; ++i)
        {
            GameObject* button = NewObject("Row", root);
            // A reference, so the assignments land in the window's own array; a copy of the row
            // would leave the window unwired.
            TerritoryEntryRow& row = window->rows->At(i);
            row.image = button->AddComponent<NuvraEngine::UI::Image>();
            row.button = button->AddComponent<NuvraEngine::UI::Button>();
            row.text = text("Title", button);
            row.lockMarker = NewObject("Lock", button);
        }
        return window;
    }
    // Joins the five texts as name|holder|title|status|count. A window with nothing to show
    // therefore reads "||||": four separators between five empty texts.
    static std::string Shown(GuildEventWindow* window)
    {
        std::string line = window->nameText->get_text()->ToUtf8();
        for (NuvraEngine::UI::Text* t : {window->ownerText, window->secondText, window->statusText, window->countText})
            line += "|" + t->get_text()->ToUtf8();
        return line;
    }

    // Answers a text id with "#" and the id, so an expectation names the text chosen and not its
    // wording; a test can replace a single text with Set.
    EchoTextSource texts{"#"};
    TextSource* savedTexts = nullptr;
    TextUtil::TipHandler savedTips = nullptr;
    TerritoryMgr* territories = nullptr;
};
} // namespace

TEST_F(GuildEventWindowTest, TheSignUpButtonFollowsTheLegionsStanding)
{
    struct Case
    {
        const char* what;
        int32_t selected;
        uint16_t claimed, ownLegion;
        bool mayManage;
        Step::Kind kind;
        uint32_t text;
        uint16_t second;
    };
    // The cases pin the order of the checks: the selection first, then a claim on the selected
    // territory, then the right to manage, and last what the legion holds or has claimed
    // elsewhere. That is why a claimed territory gives the signed-up message even without the
    // right.
    for (const Case& c : {
             Case{"nothing selected", -1, 0, 7, true, Step::Nothing, 0, 0},
             Case{"already claimed", 1, 502, 7, true, Step::Message, GuildEventWindow::kSignedUpText, 0},
             Case{"claimed, even without the right", 1, 502, 7, false, Step::Message, GuildEventWindow::kSignedUpText, 0},
             Case{"no right", 2, 0, 7, false, Step::Message, GuildEventWindow::kNoPermissionText, 0},
             Case{"holds it, nothing claimed", 0, 0, 7, true, Step::Confirm, 0, 0},
             Case{"holds it, claimed another", 0, 503, 7, true, Step::Ask, GuildEventWindow::kMoveOwnedText, 503},
             Case{"holds another", 2, 0, 7, true, Step::Ask, GuildEventWindow::kGiveUpOwnedText, 501},
             Case{"holds another, claimed elsewhere", 2, 502, 7, true, Step::Ask, GuildEventWindow::kGiveUpOwnedText, 501},
             Case{"holds none, nothing claimed", 1, 0, 5, true, Step::Confirm, 0, 0},
             Case{"holds none, claimed elsewhere", 1, 503, 5, true, Step::Ask, GuildEventWindow::kMoveSignUpText, 503},
             Case{"no legion", 0, 0, 0, true, Step::Confirm, 0, 0},
         })
    {
        territories->Select(c.selected);
        territories->SetClaimedId(c.claimed);
        // The decision takes the right and the legion as arguments, so no window and no guild data
        // are needed for these cases.
        const Step step = GuildEventWindow::DecideSignUp(*territories, c.mayManage, c.ownLegion);
        EXPECT_EQ(step.kind, c.kind) << c.what;
        EXPECT_EQ(step.textId, c.text) << c.what;
        // The two territories matter for a dialog alone, and they are named differently: the first
        // by its index in the list, the second by its id. For "holds another" these are index 2
        // and id 501.
        if (c.kind == Step::Ask)
        {
            EXPECT_EQ(step.firstIndex, c.selected) << c.what;
            EXPECT_EQ(step.secondId, c.second) << c.what;
        }
    }
}

// The selected territory's texts: one nobody holds shows text 21461 for its holder and title, the
// status names the claim first, then the legion's own territory; no selection empties every text
// and hides the rows.
TEST_F(GuildEventWindowTest, TheTextsShowTheSelectedTerritoryAndItsStatus)
{
    // Legion 7 holds 501, so selecting it gives status 100477 without a claim and 210477 once it
    // is claimed; the other territories give 100476.
    SetLegion(7);
    GuildEventWindow* window = MakeWindow();
    struct Case
    {
        int32_t selected;
        uint16_t claimed;
        const char* line;
    };
    for (const Case& c : {Case{0, 0, "#7501|Wardens|#8000|#100477|#100478"},
                          Case{0, 501, "#7501|Wardens|#8000|#210477|#100478"},
                          Case{1, 0, "#7502|Rooks|#8001|#100476|#100478"},
                          Case{2, 0, "#7503|#21461|#21461|#100476|#100478"},
                          Case{-1, 0, "||||"}})
    {
        territories->Select(c.selected);
        territories->SetClaimedId(c.claimed);
        // The window was never shown through UIMgr in this test, so the refresh is called directly
        // after the selection changes.
        window->Refresh();
        EXPECT_EQ(Shown(window), c.line) << c.selected;
    }
    // Relies on the last case above being the one without a selection; a case added after it would
    // show the rows again.
    EXPECT_FALSE(window->rows->At(0).button->get_gameObject()->get_activeSelf());
}

// The confirmed sign-up sends 15/5 with the selected territory's id (only for the answer 1); the
// claimants are asked with 15/30; nothing goes without a selection; a show asks for the claimed
// territory with 15/29.
TEST_F(GuildEventWindowTest, TheRequestsCarryTheSelectedTerritorysId)
{
    NetClient::Init();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    GuildEventWindow* window = MakeWindow();
    territories->Select(2);
    // The answer 0 sends nothing, so the single frame comes from the answer 1. Its body is the id
    // in two bytes, low byte first: 247 + 1 * 256 = 503, the territory at index 2.
    EXPECT_EQ(SentFrames(server, [&] { window->OnConfirm(0); window->OnConfirm(1); }, 250, 1),
              std::vector<std::string>{"15/5 247 1"});
    EXPECT_EQ(SentFrames(server, [&] { window->SendSelected(); }, 250, 1), std::vector<std::string>{"15/30 247 1"});
    territories->Select(-1);
    EXPECT_TRUE(SentFrames(server, [&] { window->SendSelected(); window->OnConfirm(1); }, 250, 1).empty())
        << "no selection: nothing sent";
    // Without a legion nothing is held and no right is held: the button only tells so.
    territories->Select(0);
    EXPECT_TRUE(SentFrames(server, [&] { window->SignUp(); }, 250, 1).empty());
    // A new object is active, so finding it inactive after Reload shows that Reload hid the
    // picture.
    window->picture = NewObject("Picture", window->get_gameObject())->AddComponent<NuvraEngine::UI::RawImage>();
    EXPECT_EQ(SentFrames(server, [&] { window->Reload(); }, 250, 1), std::vector<std::string>{"15/29"});
    EXPECT_FALSE(window->picture->get_gameObject()->get_activeSelf());
    NetClient::Shutdown();
    // The fixture's Reset does not touch RequestWaitMgr, so waits left by these requests are
    // cleared here and don't carry over into the next test.
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}

// Shown as window 118: the 15/29 reply selects the claimed territory and the window refreshes
// with its rows (the selected one white, the others grey, the locked one marked); a click on the
// locked row tells text 21331, a click on another selects it; the claimants of 15/30 open the
// pop-up with their count; the entry button without a claimed territory tells text 100530. Hidden,
// the window follows no more.
TEST_F(GuildEventWindowTest, ShownTheWindowFollowsTheTerritoriesRepliesAndItsRowsAndButtons)
{
    // No server is started: the replies are handed in through Deliver, and Init is called for the
    // handlers.
    NetClient::Init();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    GuildEventWindow* window = MakeWindow();
    // Starts inactive, so that it is ShowWindow that brings the window up and not its creation.
    window->get_gameObject()->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(GuildEventWindow::kWindowId, window));
    ui->ShowWindow(GuildEventWindow::kWindowId, nullptr);
    EXPECT_EQ(Shown(window), "||||");
    // The last two bytes are the claimed id, low byte first: 0x01F6 = 502, which sits at index 1.
    // The texts change without a call to Refresh, which shows that the window follows the manager.
    Deliver(15, 29, {1, 0xF6, 0x01});
    EXPECT_EQ(territories->GetSelectedIndex(), 1);
    EXPECT_EQ(Shown(window), "#7502|Rooks|#8001|#210477|#100478");
    const NuvraEngine::Color grey = window->rows->At(0).image->get_color();
    EXPECT_LT(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(window->rows->At(1).image->get_color().r, 1.0f);
    // The title comes from the link item and not from the definition, so the locked row still has
    // one.
    EXPECT_EQ(window->rows->At(3).text->get_text()->ToUtf8(), "#8003");
    EXPECT_TRUE(window->rows->At(3).lockMarker->get_activeSelf());
    EXPECT_FALSE(window->rows->At(0).lockMarker->get_activeSelf());

    window->rows->At(3).button->get_onClick()->Invoke();
    EXPECT_EQ(EventTips(), std::vector<std::string>{"#21331"});
    EXPECT_EQ(territories->GetSelectedIndex(), 1);
    window->rows->At(0).button->get_onClick()->Invoke();
    EXPECT_EQ(territories->GetSelectedIndex(), 0);
    EXPECT_EQ(window->nameText->get_text()->ToUtf8(), "#7501");

    EXPECT_FALSE(window->popup->get_activeSelf());
    // The echoed id alone would not show the count, so this text gets a placeholder for it; the
    // two claimants below then read "2 rivals".
    texts.Set(GuildEventWindow::kPopupCountText, "%112&0% rivals");
    FrameWriter claimants;
    // After the two leading bytes, the second of which matches the number of claimants, each
    // claimant is a 16-bit number, a name and three bytes. The last of the three is the standing
    // that a claimant line shows.
    claimants.PutByte(1).PutByte(2).PutUInt16(4).PutText(u"Ayla").PutByte(1).PutByte(2).PutByte(3);
    claimants.PutUInt16(5).PutText(u"Bren").PutByte(1).PutByte(2).PutByte(4);
    Deliver(15, 30, claimants.Body());
    EXPECT_TRUE(window->popup->get_activeSelf());
    EXPECT_EQ(window->popupCountText->get_text()->ToUtf8(), "2 rivals");

    // The reply above left 502 claimed, so the claim is taken back to reach the branch without
    // one. The locked row's tip is already in the list, hence the look at the last entry.
    territories->SetClaimedId(0);
    window->UseAction();
    EXPECT_EQ(EventTips().back(), "#100530");

    ui->HideWindow(GuildEventWindow::kWindowId, false);
    // A window still listening would now read "#7503".
    territories->Select(2);
    EXPECT_EQ(window->nameText->get_text()->ToUtf8(), "#7501") << "hidden: no refresh";
    // UIMgr and its navigation stack are not part of Reset and would otherwise keep this test's
    // window for the tests that follow.
    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
}

// The reward cells follow the selection: territory 501's reward set (900: items 301, 302 and 303)
// fills three cells and hides the fourth; territory 502's (901: item 304 alone) leaves one cell,
// the others hidden rather than keeping 501's items. Without a
// selection every cell is hidden. The pop-up's lines show the claimants of 15/30 (name and
// standing), a line past them hidden.
TEST_F(GuildEventWindowTest, TheRewardCellsAndTheClaimantLinesFollowTheSelectedTerritory)
{
    NetClient::Init();
    DataMgr* data = DataMgr::get_Instance();
    auto* items = System::ArrayOf<ItemRow>::New(4);
    // The reward entries below refer to these rows by item id, 301 to 304.
    for (int32_t i = 0; i < 4; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(301 + i);
        items->At(i).type = 116;
    }
    data->StoreItemRows(items);
    // The array is exactly as long as the list given. Set 901 therefore has one entry, and the
    // three cells past it have nothing to show.
    auto reward = [](uint16_t id, std::vector<QuestRewardEntry> entries) {
        RewardRecord record{};
        record.id = id;
        record.entries = System::ArrayOf<QuestRewardEntry>::New(static_cast<int32_t>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i)
            record.entries->At(static_cast<int32_t>(i)) = entries[i];
        return record;
    };
    auto* rewards = System::ArrayOf<RewardRecord>::New(2);
    rewards->At(0) = reward(900, {{301, 5u, 0}, {302, 2u, 0}, {303, 1u, 0}});
    rewards->At(1) = reward(901, {{304, 7u, 0}});
    data->StoreRewardRecords(rewards);

    GuildEventWindow* window = MakeWindow();
    for (int32_t j = 0; j < GuildEventWindow::kRewardCellCount; ++j)
    {
        GameObject* cell = NewObject("Reward", window->get_gameObject());
        // The button's object is what gets shown or hidden, so the icon and the amount are placed
        // beneath it and disappear with it.
        TerritoryRewardSlot& slot = window->rewardCells->At(j);
        slot.button = cell->AddComponent<NuvraEngine::UI::Button>();
        slot.icon = NewObject("Icon", cell)->AddComponent<NuvraEngine::UI::Image>();
        slot.amount = NewObject("Amount", cell)->AddComponent<NuvraEngine::UI::Text>();
    }
    // Reads a hidden cell as "-" and a visible one as its amount, so set 900 with the amounts 5, 2
    // and 1 gives "5|2|1|-".
    auto shown = [&] {
        std::string line;
        for (int32_t j = 0; j < GuildEventWindow::kRewardCellCount; ++j)
        {
            const TerritoryRewardSlot& slot = window->rewardCells->At(j);
            line += slot.button->get_gameObject()->get_activeSelf() ? slot.amount->get_text()->ToUtf8() : "-";
            line += j + 1 < GuildEventWindow::kRewardCellCount ? "|" : "";
        }
        return line;
    };
    window->Refresh();
    EXPECT_EQ(shown(), "-|-|-|-") << "no selection";
    territories->Select(0);
    window->Refresh();
    EXPECT_EQ(shown(), "5|2|1|-");
    // Goes from three rewards to one, the direction in which cells filled earlier have to be
    // hidden again.
    territories->Select(1);
    window->Refresh();
    EXPECT_EQ(shown(), "7|-|-|-") << "no cell keeps an earlier territory's reward";

    FrameWriter claimants;
    claimants.PutByte(1).PutByte(2).PutUInt16(4).PutText(u"Ayla").PutByte(1).PutByte(2).PutByte(3);
    claimants.PutUInt16(5).PutText(u"Bren").PutByte(1).PutByte(2).PutByte(14);
    // Territory 502 is selected at this moment, and the claimants are kept for it; the last check
    // of this test depends on that.
    Deliver(15, 30, claimants.Body());
    GameObject* lineObject = NewObject("Line", window->get_gameObject());
    auto* line = lineObject->AddComponent<TerritoryClaimantLine>();
    line->nameText = NewObject("Name", lineObject)->AddComponent<NuvraEngine::UI::Text>();
    line->valueText = NewObject("Value", lineObject)->AddComponent<NuvraEngine::UI::Text>();
    // The index counts from 0, so 1 is the second claimant, Bren, whose last byte is 14. With two
    // claimants, index 2 is the first one past the end.
    line->Fill(1);
    EXPECT_TRUE(lineObject->get_activeSelf());
    EXPECT_EQ(line->nameText->get_text()->ToUtf8() + " " + line->valueText->get_text()->ToUtf8(), "Bren 14");
    line->Fill(2);
    EXPECT_FALSE(lineObject->get_activeSelf()) << "past the claimants";
    territories->Select(0);
    // Index 0 would be Ayla for territory 502, so a hidden line here shows that the claimants are
    // looked up by the selected territory and not taken from the latest reply.
    line->Fill(0);
    EXPECT_FALSE(lineObject->get_activeSelf()) << "another territory: its own claimants (none yet)";
    NetClient::Shutdown();
}

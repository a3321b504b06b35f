// Window 105's lists over the contact manager fed from the loopback server: the friend tab
// without the requests the player sent (their briefs asked for), two rows a line with the last
// one hidden, the claim tab, the empty tab's message, and the rows' texts: the request marker,
// the online state, the last-online spans and the class names; the delete question and the send-all.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/net/support/HandlerPacket.h"

#include <cstdio>

using NuvraEngine::GameObject;
using FriendText = NuvraEngine::UI::Text;

namespace
{
class FriendWindowTest : public ChatTest
{
protected:
    FriendWindowTest()
    {
        ContactMgr::DestroyInstance();
        HudBadgeMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Friends");
        window = root->AddComponent<FriendWindow>();
        window->friendList = NewObject("FriendList", root)->AddComponent<LoopScrollList>();
        window->claimList = NewObject("ClaimList", root)->AddComponent<LoopScrollList>();
        window->messageText = NewObject("Message", root)->AddComponent<FriendText>();
        window->sortLabel = NewObject("Sort", root)->AddComponent<FriendText>();
        EXPECT_TRUE(ui->RegisterWindow(FriendWindow::kWindowId, window));
        row = Row(root);
        GameObject* search = NewObject("Search", root);
        window->searchInput = search->AddComponent<NuvraEngine::UI::InputField>();
        window->searchInput->set_labelText(Label(search, "Text"));
        window->searchInput->set_emptyHint(Label(search, "Placeholder"));
        texts.Set(210218, "{0} months");
        texts.Set(21090, "{0} days");
        texts.Set(21089, "{0} hours");
        texts.Set(210217, "{0} minutes");
        texts.Set(20919, "{0} {1}");
    }
    ~FriendWindowTest() override
    {
        ContactMgr::DestroyInstance();
        HudBadgeMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }

    FriendText* Label(GameObject* parent, const char* name) { return NewObject(name, parent)->AddComponent<FriendText>(); }
    NuvraEngine::UI::Button* Button(GameObject* parent, const char* name)
    {
        GameObject* object = NewObject(name, parent);
        Label(object, "Label");
        return object->AddComponent<NuvraEngine::UI::Button>();
    }
    FriendRowView Row(GameObject* parent)
    {
        GameObject* item = NewObject("Row", parent);
        GameObject* status = NewObject("Status", item);
        Label(NewObject("Request", status), "Text");
        Label(NewObject("Online", status), "Text");
        return FriendRowView{Label(item, "Name"),   Label(item, "Info"),    Label(item, "Intimacy"),
                             Label(item, "State"),  NewObject("Head", item)->AddComponent<NuvraEngine::UI::Image>(),
                             item,                  Button(item, "A"),      Button(item, "B"),
                             Button(item, "C"),     Button(item, "Open"),   status->get_transform()};
    }
    // Contacts {state, id, status} of the 8/3 list.
    void DeliverContacts(std::initializer_list<std::tuple<uint8_t, int32_t, uint8_t>> entries)
    {
        FrameWriter w;
        w.PutByte(1).PutByte(static_cast<uint8_t>(entries.size()));
        for (const auto& [state, id, status] : entries)
            w.PutByte(state).PutInt32(id).PutUInt16(0).PutByte(status);
        Deliver(3, w.Body());
        // The list also asks for the two contact settings.
        while (server.ReadSentFrame(50))
        {
        }
    }
    struct BriefRow
    {
        uint32_t id;
        const char* name;
        uint8_t roleClass;
        bool online;
        double lastOnline;
    };
    static void Briefs(std::initializer_list<BriefRow> rows)
    {
        auto* infos = System::ArrayOf<ContactInfo>::New(static_cast<int32_t>(rows.size()));
        int32_t i = 0;
        for (const BriefRow& b : rows)
            infos->At(i++) = ContactInfo{b.id,     System::String::NewUtf8(b.name), 30, b.roleClass, 7, nullptr, nullptr,
                                         nullptr, b.online,                        b.lastOnline};
        ContactMgr::get_Instance()->OnInfoList(infos);
    }
    static std::string Of(FriendText* text) { return Shown(text->get_text()); }
    FriendText* StatusText(int32_t child)
    {
        return row.statusRoot->GetChild(child)->get_gameObject()->GetComponentInChildren<FriendText>();
    }

    UIMgr* ui = nullptr;
    FriendWindow* window = nullptr;
    FriendRowView row{};
};

TEST_F(FriendWindowTest, TheFriendTabLeavesOutSentRequestsAndFillsTwoRowsALine)
{
    DeliverContacts({{3, 21, 0}, {1, 22, 0}, {2, 23, 0}, {3, 24, 0}, {3, 25, 0}, {3, 26, 0}});
    // Showing the window rebuilds the lists on tab 1.
    window->mode = 3;
    window->OnVisible(true);
    EXPECT_EQ(window->mode, 1);
    ASSERT_EQ(window->GetFriendEntryCount(), 5);
    EXPECT_EQ(NextSent(), "8/12: 04 05 15 00 00 00 17 00 00 00 18 00 00 00 19 00 00 00 1a 00 00 00");
    window->mode = 1;
    window->Build();
    EXPECT_EQ(window->friendList->GetLineCount(), 3);
    EXPECT_EQ(Of(window->sortLabel), "t20918");
    EXPECT_TRUE(window->friendList->get_gameObject()->get_activeSelf());

    // Line 2: index 4 shown, index 5 past the five friends hidden.
    window->FillRow(2, 0, row);
    EXPECT_TRUE(row.itemRoot->get_activeSelf());
    window->FillRow(2, 1, row);
    EXPECT_FALSE(row.itemRoot->get_activeSelf());

    // The briefs' answer builds the shown window's tab again.
    window->friendList->SetLineCount(0);
    window->SetVisible(true);
    while (server.ReadSentFrame(50))
    {
    }
    FrameWriter briefs;
    briefs.PutByte(3).PutByte(1).PutUInt32(21).PutFixedText(u"Mira", ContactInfo::kNameLength).PutUInt16(30).PutByte(2);
    briefs.PutUInt16(7).PutText(u"").PutText(u"").PutText(u"").PutBool(true).PutInt64(0);
    Deliver(12, briefs.Body());
    EXPECT_EQ(window->friendList->GetLineCount(), 3);

    // Only requests the player sent: nothing to ask for, the friend tab with its empty message.
    DeliverContacts({{1, 31, 0}, {1, 32, 0}});
    window->RebuildFriendList();
    EXPECT_EQ(window->GetFriendEntryCount(), 0);
    EXPECT_EQ(window->mode, 1);
    EXPECT_EQ(Of(window->messageText), "t21092");
    EXPECT_FALSE(window->friendList->get_gameObject()->get_activeSelf());
    EXPECT_EQ(NextSent(), "none");
}

TEST_F(FriendWindowTest, RowsShowTheRequestMarkerOrTheOnlineStateAndTheClaimTabItsGifts)
{
    DeliverContacts({{2, 41, 0}, {3, 42, 40}, {3, 43, 3}});
    Briefs({{41, "Mira", 9, false, kNoon - 2}, {42, "Oskar", 2, true, kNoon}});
    window->RebuildFriendList();
    window->RebuildClaimList();
    window->mode = 1;
    window->FillRow(0, 0, row);
    EXPECT_EQ(Of(row.nameText), "Mira");
    EXPECT_EQ(Of(row.infoText), "t59001 30") << "class 9 is the name of id 59001";
    EXPECT_TRUE(row.statusRoot->GetChild(0)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(row.statusRoot->GetChild(1)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Of(StatusText(0)), "t20921");
    window->FillRow(0, 1, row);
    EXPECT_FALSE(row.statusRoot->GetChild(0)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Of(row.stateText), "t21091");
    EXPECT_EQ(Of(row.infoText), "t59003 30");

    // The claim tab: the confirmed contact whose status passed the fifth threshold.
    ASSERT_EQ(window->GetClaimEntryCount(), 1);
    window->mode = 2;
    window->FillRow(0, 0, row);
    EXPECT_EQ(Of(row.nameText), "Oskar");
    EXPECT_EQ(Of(row.stateText), "t21276");
    window->FillRow(0, 1, row);
    EXPECT_FALSE(row.itemRoot->get_activeSelf());
    EXPECT_EQ(FriendWindow::ClassLabel(0)->GetLength(), 0);

    // A status change told while the window shows (8/15) takes the claim tab's entries again.
    window->SetVisible(true);
    while (server.ReadSentFrame(50))
    {
    }
    Deliver(15, FrameWriter().PutInt32(43).PutByte(40).Body());
    EXPECT_EQ(window->GetClaimEntryCount(), 2);
}

// The claim tab's summary: the daily claim limit (setting 131) less the claims made today (8/12
// kind 13), as a byte; built with the tab, and again as kind 13 arrives while the window shows.
TEST_F(FriendWindowTest, TheClaimSummaryShowsTheGiftsLeftToClaimToday)
{
    texts.Set(FriendWindow::kClaimSummaryText, "left {0}");
    window->tabButtons = System::ArrayOf<FriendTabButton>::New(FriendWindow::kTabCount);
    window->tabButtons->At(1).actionRoot = NewObject("ClaimControls", window->get_gameObject());
    FriendText* summary = Label(window->tabButtons->At(1).actionRoot, FriendWindow::kClaimSummaryName);
    ContactMgr::get_Instance()->OnSettingReply(131, 5, 0);
    window->SetVisible(true);
    while (server.ReadSentFrame(50))
    {
    }
    window->SetTab(2);
    EXPECT_EQ(Of(summary), "left 5");
    Deliver(12, FrameWriter().PutByte(13).PutByte(1).Body());
    EXPECT_EQ(Of(summary), "left 4");
    Deliver(12, FrameWriter().PutByte(13).PutByte(6).Body());
    EXPECT_EQ(Of(summary), "left 255") << "the difference as a byte";
}

TEST_F(FriendWindowTest, TheLastOnlineTextCountsMonthsDaysHoursAndMinutes)
{
    constexpr double kDay = 1.0;
    constexpr double kMinute = 1.0 / 1440.0;
    const struct
    {
        double ago;
        const char* text;
    } cases[] = {
        {45 * kDay, "1 months"}, {30 * kDay, "1 months"}, {29 * kDay, "29 days"},    {1 * kDay, "1 days"},
        {3 * 60 * kMinute, "3 hours"}, {5 * kMinute, "5 minutes"}, {40.0 / 86400.0, "t21144"},
        // A time ahead of the server's counts as just now.
        {-kDay, "t21144"},
    };
    FriendText* text = Label(window->get_gameObject(), "Seen");
    for (const auto& c : cases)
    {
        FriendWindow::SetLastOnlineText(text, kNoon - c.ago);
        EXPECT_EQ(Of(text), c.text) << c.ago;
        const NuvraEngine::Color color = text->get_color();
        EXPECT_NEAR(color.r, 153.0f / 255.0f, 1e-4f);
    }
    // A time outside the calendar (another player's data through the server) names no span.
    FriendWindow::SetLastOnlineText(text, 1e12);
    EXPECT_EQ(Of(text), "");
}

TEST_F(FriendWindowTest, TheSearchRefusesEmptyOwnAndShortInputsAndSendsTheRest)
{
    const struct
    {
        bool byId;
        const char* input;
        const char* sent;
        const char* tip;
    } cases[] = {
        {true, "", nullptr, "7:t20888"},
        {true, "1000", nullptr, "7:t210148"},
        {true, "4711", nullptr, "7:t210583"},
        {true, "47110", "8/12: 01 06 b8 00 00", nullptr},
        {false, "", nullptr, "7:t20887"},
        {false, "Ayla", nullptr, "7:t210148"},
        {false, "Bren", "8/12: 02 04 00 42 00 72 00 65 00 6e 00", nullptr},
    };
    for (const auto& c : cases)
    {
        if ((window->searchById == 1) != c.byId)
            window->OnToggle(2);
        window->searchInput->set_text(System::String::NewUtf8(c.input));
        Tips().clear();
        window->OnSearch();
        EXPECT_EQ(NextSent(), c.sent != nullptr ? c.sent : "none") << c.input;
        EXPECT_EQ(Tips(), c.tip != nullptr ? std::vector<std::string>{c.tip} : std::vector<std::string>{}) << c.input;
        EXPECT_EQ(Of(Runtime::As<FriendText>(window->searchInput->get_emptyHint())), c.byId ? "t20888" : "t20887");
        EXPECT_EQ(Shown(window->searchInput->get_text()), "");
    }

    // The profile tab shows the three group names, their default texts while none is saved.
    NuvraEngine::UI::Text** names[] = {&window->profileText1, &window->profileText2, &window->profileText3};
    for (NuvraEngine::UI::Text** name : names)
        *name = Label(window->get_gameObject(), "Profile");
    window->SetTab(4);
    EXPECT_EQ(Of(window->profileText1), "t20898");
    EXPECT_EQ(Of(window->profileText3), "t20901");

    // The sort toggled twice is back where it started.
    const uint8_t start = window->sortMode;
    window->OnToggle(1);
    EXPECT_EQ(Of(window->sortLabel), start != 0 ? "t20917" : "t20918");
    window->OnToggle(1);
    EXPECT_EQ(window->sortMode, start);
}

TEST_F(FriendWindowTest, RowButtonsRejectGiftAddAndCancelForTheirRow)
{
    DeliverContacts({{2, 51, 0}, {3, 52, 0}, {3, 53, 1}});
    window->RebuildFriendList();
    NextSent();
    window->mode = 1;
    window->FillRow(0, 0, row);
    row.buttonB->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "8/13: 01 33 00 00 00");
    window->FillRow(0, 1, row);
    row.buttonC->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "8/12: 05 34 00 00 00");
    EXPECT_EQ(window->giftPending, 1);
    // A gift already sent: the button sends no second one.
    window->FillRow(1, 0, row);
    EXPECT_EQ(Of(row.buttonC->GetComponentInChildren<FriendText>()), "t20903");
    row.buttonC->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "none");

    // The search tab: add a stranger, cancel a request sent.
    DeliverContacts({{1, 61, 0}});
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    ids->Add(60);
    ids->Add(61);
    window->SetSearchIds(ids);
    window->mode = 3;
    window->FillRow(0, 0, row);
    EXPECT_TRUE(row.buttonC->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(row.buttonB->get_gameObject()->get_activeSelf());
    row.buttonC->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "8/12: 01 3c 00 00 00");
    window->FillRow(0, 1, row);
    EXPECT_FALSE(row.buttonC->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Of(row.buttonB->GetComponentInChildren<FriendText>()), "t210155");
    row.buttonB->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "8/13: 03 3d 00 00 00");
}

TEST_F(FriendWindowTest, TheDetailPanelShowsAFriendsIntimacyAndGroupNamesAndOthersAreAskedFor)
{
    GameObject* panel = NewObject("Detail", window->get_gameObject());
    for (const char* name : {"Title", "Name", "Level", "Progress", "Text1", "Text2", "Text3"})
        Label(panel, name);
    GameObject* barObject = NewObject("IntimacyBar", panel);
    auto* bar = barObject->AddComponent<NuvraEngine::UI::Slider>();
    GameObject* handle = NewObject("Handle", barObject);
    window->detailPanel = panel;
    window->detailModelRoot = NewObject("DetailModel", panel)->get_transform();
    window->profileModelRoot = NewObject("ProfileModel", window->get_gameObject())->get_transform();
    struct Load
    {
        int32_t slot;
        NuvraEngine::Transform* parent;
        uint16_t id;
    };
    static std::vector<Load> s_Loads;
    s_Loads.clear();
    FriendWindow::SetModelLoader([](int32_t slot, NuvraEngine::Transform* parent, uint16_t id) {
        s_Loads.push_back(Load{slot, parent, id});
        return static_cast<System::Collections::IEnumerator*>(nullptr);
    });
    texts.Set(20146, "{0}/{1}");
    auto* thresholds = System::ArrayOf<uint16_t>::New(2);
    thresholds->At(0) = 100;
    thresholds->At(1) = 200;
    ContactMgr::get_Instance()->SetThresholds(thresholds, 2);
    auto* entries = System::ArrayOf<ContactEntry>::New(3);
    entries->At(0) = ContactEntry{3, 71, 150, 0};
    entries->At(1) = ContactEntry{2, 72, 0, 0};
    entries->At(2) = ContactEntry{3, 73, 900, 0};
    ContactMgr::get_Instance()->OnContactList(entries);
    auto* infos = System::ArrayOf<ContactInfo>::New(2);
    infos->At(0) = ContactInfo{71, System::String::NewUtf8("Mira"), 30, 1, 7, System::String::NewUtf8("Crafters"),
                               System::String::GetEmpty(), nullptr, true, kNoon};
    infos->At(1) = ContactInfo{73, System::String::NewUtf8("Oskar"), 30, 1, 7, nullptr, nullptr, nullptr, true, kNoon};
    ContactMgr::get_Instance()->OnInfoList(infos);
    window->RebuildFriendList();
    // The settings the list asks for and the briefs of the friends.
    while (server.ReadSentFrame(50))
    {
    }
    window->mode = 1;
    auto text = [&](const char* name) {
        return Shown(panel->get_transform()->Find(System::String::NewUtf8(name))->GetComponent<FriendText>()->get_text());
    };

    window->FillRow(0, 0, row);
    row.rowButton->get_onClick()->Invoke();
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(text("Title"), "t20905");
    EXPECT_EQ(text("Name"), "Mira");
    EXPECT_EQ(text("Level"), "2");
    EXPECT_EQ(text("Progress"), "150/200");
    EXPECT_EQ(window->intimacyBar, bar);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.75f);
    // The friend's head character previewed in slot 0 under the panel's model root.
    ASSERT_EQ(s_Loads.size(), 1u);
    EXPECT_EQ(s_Loads[0].slot, 0);
    EXPECT_EQ(s_Loads[0].parent, window->detailModelRoot);
    EXPECT_EQ(s_Loads[0].id, 7);
    EXPECT_EQ(text("Text1"), "Crafters");
    EXPECT_EQ(text("Text2"), "t21256");
    EXPECT_EQ(text("Text3"), "t21257");
    // Past the last threshold the progress stops at it.
    window->FillRow(1, 0, row);
    row.rowButton->get_onClick()->Invoke();
    EXPECT_EQ(text("Progress"), "200/200");
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f);
    EXPECT_EQ(text("Text1"), "t21258");
    // No intimacy: an empty bar without its handle, which the next intimacy shows again.
    window->ShowIntimacy(0);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.0f);
    EXPECT_FALSE(handle->get_activeSelf());
    window->ShowIntimacy(50);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.5f);
    EXPECT_TRUE(handle->get_activeSelf());
    // The profile tab previews the player's own first character under its root.
    s_Loads.clear();
    window->SetTab(4);
    ASSERT_EQ(s_Loads.size(), 1u);
    EXPECT_EQ(s_Loads[0].parent, window->profileModelRoot);
    EXPECT_EQ(s_Loads[0].id, PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId);
    window->mode = 1;
    FriendWindow::SetModelLoader(nullptr);

    // A received request is no friend yet: its card is asked for, the panel stays as it was.
    window->ShowDetailPanel(false);
    window->FillRow(0, 1, row);
    row.rowButton->get_onClick()->Invoke();
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_EQ(NextSent(), "1/5: 69 01 48 00 00 00");
}
} // namespace

// Deleting a friend asks first and sends 8/13 op 2 only on the answer; send-all asks (leading to
// window 83) while feature 11 of the tier flags is closed, and once open gives to every friend not
// given one yet, in the list's order, then shows its notice.
TEST_F(FriendWindowTest, DeletingAsksFirstAndSendAllGivesToFriendsWithoutAGift)
{
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    DialogWindow* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    TierTableMgr::DestroyInstance();
    DeliverContacts({{2, 51, 0}, {3, 52, 0}, {3, 53, 1}, {3, 54, 0}});
    window->mode = 1;
    window->RebuildFriendList();
    NextSent();
    ASSERT_EQ(window->GetFriendEntryCount(), 4);

    window->selectedIndex = 1;
    window->RelationOperation(2);
    EXPECT_EQ(NextSent(), "none") << "nothing before the answer";
    EXPECT_EQ(Shown(dialog->GetTitle()), "t20905");
    EXPECT_EQ(Shown(dialog->GetText()), "t20908");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "t20001");
    EXPECT_EQ(dialog->GetButtonValue(2), 2);
    dialog->PressMessageButton(2);
    const uint32_t selected = static_cast<uint32_t>(window->friendEntries->Get(1).id);
    char expected[32];
    std::snprintf(expected, sizeof expected, "8/13: 02 %02x 00 00 00", selected);
    EXPECT_EQ(NextSent(), expected);

    window->GiftAll();
    EXPECT_EQ(NextSent(), "none") << "feature 11 closed";
    EXPECT_EQ(Shown(dialog->GetTitle()), "t20206");
    EXPECT_EQ(Shown(dialog->GetText()), "t210158");
    EXPECT_EQ(dialog->GetButtonValue(2), 4);

    FrameWriter mask;
    mask.PutUInt16(1 << 10);
    Packet packet = HandlerPacket(TierTableMgr::kMaskGroup, TierTableMgr::kMaskSubtype, mask.Body());
    TierTableMgr::OnFlagMaskMessage(packet);
    Tips().clear();
    window->GiftAll();
    std::vector<std::string> sent;
    for (std::string frame = NextSent(); frame != "none"; frame = NextSent())
        if (frame.rfind("8/12: 05", 0) == 0)
            sent.push_back(frame);
    std::vector<std::string> wanted;
    for (int32_t i = 0; i < window->GetFriendEntryCount(); ++i)
    {
        const ContactEntry entry = window->friendEntries->Get(i);
        if (entry.state == 3 && (entry.status & 1) == 0)
        {
            std::snprintf(expected, sizeof expected, "8/12: 05 %02x 00 00 00", static_cast<uint32_t>(entry.id));
            wanted.push_back(expected);
        }
    }
    EXPECT_EQ(wanted.size(), 2u) << "52 and 54: 53 was given one, 51 is no friend";
    EXPECT_EQ(sent, wanted);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"7:t20909t20009"}));
    TierTableMgr::DestroyInstance();
}

// The claims (8/12 kind 12, a count and the ids) keep to the day's limit: a row's claim sends its
// gift until the day's claims reach the limit (then text 210163 and nothing); the claim to all
// sends the first rows' gifts, as many as are left today, once feature 11 is open.
TEST_F(FriendWindowTest, ClaimsKeepToTheDaysLimit)
{
    TierTableMgr::DestroyInstance();
    DeliverContacts({{3, 42, 40}, {3, 43, 40}, {3, 44, 40}});
    ContactMgr::get_Instance()->OnSettingReply(131, 3, 0);
    Deliver(12, FrameWriter().PutByte(13).PutByte(1).Body());
    window->mode = 2;
    window->RebuildClaimList();
    ASSERT_EQ(window->GetClaimEntryCount(), 3);
    const auto id = [&](int32_t index) { return static_cast<uint32_t>(window->claimEntries->Get(index).id); };
    char expected[48];

    window->FillRow(0, 1, row);
    row.buttonA->get_onClick()->Invoke();
    std::snprintf(expected, sizeof expected, "8/12: 0c 01 %02x 00 00 00", id(1));
    EXPECT_EQ(NextSent(), expected) << "the row's button claims its gift";

    window->ClaimAll();
    EXPECT_EQ(NextSent(), "none") << "feature 11 closed";
    FrameWriter mask;
    mask.PutUInt16(1 << 10);
    Packet packet = HandlerPacket(TierTableMgr::kMaskGroup, TierTableMgr::kMaskSubtype, mask.Body());
    TierTableMgr::OnFlagMaskMessage(packet);
    Tips().clear();
    window->ClaimAll();
    std::snprintf(expected, sizeof expected, "8/12: 0c 02 %02x 00 00 00 %02x 00 00 00", id(0), id(1));
    EXPECT_EQ(NextSent(), expected) << "two of three left today";
    EXPECT_EQ(Tips(), (std::vector<std::string>{"7:t21273t20009"}));

    Deliver(12, FrameWriter().PutByte(13).PutByte(3).Body());
    Tips().clear();
    window->ClaimOne(0);
    window->ClaimAll();
    EXPECT_EQ(NextSent(), "none") << "the day's claims are used up";
    EXPECT_EQ(Tips(), (std::vector<std::string>{"7:t210163", "7:t210163"}));
    TierTableMgr::DestroyInstance();
}

// The suggestions (8/12 code 4) gather the search tab of the loaded window: the suggested ids,
// then the players the player asked; the briefs it lacks are asked for once (8/12 kind 4) and,
// while they are pending, opening the tab gathers again instead of asking for suggestions; with
// every brief known the tab is built without a request.
TEST_F(FriendWindowTest, SuggestionsGatherTheSearchTabAndAskForMissingBriefs)
{
    DeliverContacts({{1, 61, 0}, {3, 52, 0}});
    Briefs({{60, "Known", 1, true, 0.0}});
    window->searchList = NewObject("SearchList", window->get_gameObject())->AddComponent<LoopScrollList>();
    FrameWriter w;
    w.PutByte(4).PutUInt32(60).PutUInt32(62).PutUInt32(0).PutUInt32(0);
    Deliver(12, w.Body());
    ASSERT_EQ(window->searchIds->GetCount(), 3);
    EXPECT_EQ(window->searchIds->Get(0), 60u);
    EXPECT_EQ(window->searchIds->Get(1), 62u);
    EXPECT_EQ(window->searchIds->Get(2), 61u);
    EXPECT_EQ(NextSent(), "8/12: 04 02 3e 00 00 00 3d 00 00 00") << "62 and 61 lack briefs";
    EXPECT_EQ(window->detailsPending, 1);

    window->SetTab(3);
    EXPECT_EQ(NextSent(), "8/12: 04 02 3e 00 00 00 3d 00 00 00") << "still pending: gathered, not 8/12 kind 6";
    Briefs({{60, "Known", 1, true, 0.0}, {61, "Asked", 2, false, 0.0}, {62, "New", 3, true, 0.0}});
    // Left searching by id, the tab opens by name again: its label and the input's name hint.
    window->searchModeLabel = Label(window->get_gameObject(), "SearchMode");
    window->OnToggle(2);
    window->searchInput->set_text(System::String::NewUtf8("47110"));
    window->SetTab(3);
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(window->searchById, 0);
    EXPECT_EQ(Of(window->searchModeLabel), "t20886");
    EXPECT_EQ(Of(Runtime::As<FriendText>(window->searchInput->get_emptyHint())), "t20887");
    EXPECT_EQ(Shown(window->searchInput->get_text()), "");
    EXPECT_TRUE(window->searchList->get_gameObject()->get_activeSelf());
    EXPECT_EQ(window->searchList->GetLineCount(), 2);
}

// Window 105's line adapter: the friend list scrolled through 50 lines has both rows of each
// pooled line show the friends of their places (line x 2 + row; the 100th place, past the 99
// friends, hidden).
TEST_F(FriendWindowTest, Window105LinesScrolledThrough50LinesShowTheFriendsOfTheirRows)
{
    FrameWriter w;
    w.PutByte(1).PutByte(99);
    for (int32_t id = 100; id < 199; ++id)
        w.PutByte(3).PutInt32(id).PutUInt16(0).PutByte(0);
    Deliver(3, w.Body());
    while (server.ReadSentFrame(50))
    {
    }
    auto* infos = System::ArrayOf<ContactInfo>::New(99);
    for (int32_t i = 0; i < 99; ++i)
        infos->At(i) = ContactInfo{static_cast<uint32_t>(100 + i), System::String::NewUtf8(("n" + std::to_string(100 + i)).c_str()),
                                   30, 1, 7, nullptr, nullptr, nullptr, true, 0.0};
    ContactMgr::get_Instance()->OnInfoList(infos);

    LoopScrollList* list = window->friendList;
    GameObject* line = NewObject("Line", list->get_gameObject());
    line->AddComponent<Window105Line>();
    list->Configure(line, 4);
    list->EnsureInit();
    for (int32_t r = 0; r < list->GetRowCount(); ++r)
    {
        auto* adapter = list->GetRow(r)->GetComponent<Window105Line>();
        adapter->rows = System::ArrayOf<FriendRowView>::New(2);
        for (int32_t c = 0; c < 2; ++c)
            adapter->rows->At(c) = Row(list->GetRow(r));
    }
    window->OnVisible(true);
    while (server.ReadSentFrame(50))
    {
    }
    window->mode = 1;
    window->Build();
    ASSERT_EQ(window->GetFriendEntryCount(), 99);
    ASSERT_EQ(list->GetLineCount(), 50);
    auto view = [&](int32_t r, int32_t c) { return list->GetRow(r)->GetComponent<Window105Line>()->rows->At(c); };
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t r = 0; r < 4; ++r)
        {
            const int32_t shown = list->LineOfRow(r);
            ASSERT_EQ(shown, first + r);
            for (int32_t c = 0; c < 2; ++c)
            {
                const int32_t index = shown * 2 + c;
                ASSERT_EQ(view(r, c).itemRoot->get_activeSelf(), index < 99) << "place " << index;
                if (index < 99)
                {
                    ASSERT_EQ(Of(view(r, c).nameText), "n" + std::to_string(window->friendEntries->Get(index).id)) << "place " << index;
                }
            }
        }
    }
}

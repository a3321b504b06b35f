// The contacts (in the chat's test program: one process for the group-8 features): the list of
// 8/3 (an empty one keeps the lists but still asks for values 116 and 131), the confirmed count,
// confirmations, removals, suggestions, the brackets, the sort of window 105's views, the group
// names from the preferences, and counts of the bodies bounded by their bytes; what the manager
// reads and sets on window 105: the group names on its texts, a rename the server accepts taken
// from them, the gift mark of its second tab, the send-all and gift results.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
class ContactTest : public ChatTest
{
protected:
    ContactTest()
    {
        ContactMgr::DestroyInstance();
        HudBadgeMgr::DestroyInstance();
    }
    ~ContactTest() override
    {
        ContactMgr::DestroyInstance();
        HudBadgeMgr::DestroyInstance();
    }
    static ContactMgr* Contacts() { return ContactMgr::get_Instance(); }
    static std::vector<uint8_t> List(std::initializer_list<std::pair<uint8_t, int32_t>> entries, uint8_t claimed = 0)
    {
        FrameWriter w;
        w.PutByte(1).PutByte(claimed != 0 ? claimed : static_cast<uint8_t>(entries.size()));
        for (const auto& [state, id] : entries)
            w.PutByte(state).PutInt32(id).PutUInt16(0).PutByte(0);
        return w.Body();
    }
    void DeliverContacts(uint8_t subtype, const std::vector<uint8_t>& body) { Deliver(subtype, body); }
    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < Contacts()->GetContactCount(); ++i)
            ids.push_back(Contacts()->GetContact(i).id);
        return ids;
    }
};
} // namespace

TEST_F(ContactTest, ContactListCountsAndAsksForTheTwoSettings)
{
    DeliverContacts(3, List({{1, 11}, {3, 12}, {3, 13}, {2, 14}}));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{11, 12, 13, 14}));
    EXPECT_EQ(Contacts()->GetConfirmedCount(), 2);
    EXPECT_EQ(Contacts()->GetPendingCount(), 1);
    EXPECT_EQ(Contacts()->GetContactSetting(), 1);
    EXPECT_EQ(NextSent(), "4/106: 01 74");
    EXPECT_EQ(NextSent(), "4/106: 01 83");

    // An empty list asks again and keeps everything.
    DeliverContacts(3, List({}));
    EXPECT_EQ(Contacts()->GetContactCount(), 4);
    EXPECT_EQ(Contacts()->GetConfirmedCount(), 2);
    EXPECT_EQ(NextSent().substr(0, 5), "4/106");

    // A count past the body takes the entries that are there.
    DeliverContacts(3, List({{3, 21}}, 200));
    EXPECT_EQ(Ids(), std::vector<int32_t>{21});
}

TEST_F(ContactTest, ConfirmRemoveAndSuggestions)
{
    DeliverContacts(3, List({{1, 11}, {3, 12}}));
    FrameWriter w;
    w.PutByte(2).PutInt32(11);
    DeliverContacts(12, w.Body());
    EXPECT_EQ(Ids(), (std::vector<int32_t>{12, 11}));
    EXPECT_EQ(Contacts()->GetContact(1).state, 3);
    EXPECT_EQ(Contacts()->GetConfirmedCount(), 2);
    EXPECT_EQ(Contacts()->GetPendingCount(), 0);

    w.Clear();
    w.PutByte(4).PutUInt32(5).PutUInt32(12).PutUInt32(0).PutUInt32(9);
    DeliverContacts(12, w.Body());
    ASSERT_EQ(Contacts()->GetSuggestionCount(), 2);
    EXPECT_EQ(Contacts()->GetSuggestion(0), 5u);
    EXPECT_EQ(Contacts()->GetSuggestion(1), 9u);

    w.Clear();
    w.PutByte(0).PutInt32(12);
    DeliverContacts(13, w.Body());
    EXPECT_EQ(Ids(), std::vector<int32_t>{11});
    EXPECT_EQ(Contacts()->GetConfirmedCount(), 1);
    // Answers 1-4 are texts of their own; unknown ids change nothing.
    DeliverContacts(13, {2});
    ASSERT_EQ(Tips().size(), 1u);
    w.Clear();
    w.PutByte(0).PutInt32(77);
    DeliverContacts(13, w.Body());
    EXPECT_EQ(Contacts()->GetContactCount(), 1);

    // Kind 5 sets the count; kind 7 with flag 0 adds 16 to the status, kind 12 takes it back.
    w.Clear();
    w.PutByte(5).PutInt32(11).PutUInt16(40);
    DeliverContacts(12, w.Body());
    EXPECT_EQ(Contacts()->FindContact(11).count, 40);
    w.Clear();
    w.PutByte(7).PutByte(0).PutInt32(11);
    DeliverContacts(12, w.Body());
    EXPECT_EQ(Contacts()->FindContact(11).status, 16);
    w.Clear();
    w.PutByte(7).PutByte(0).PutInt32(11);
    DeliverContacts(12, w.Body());
    EXPECT_EQ(Contacts()->FindContact(11).status, 32);
    EXPECT_TRUE(HudBadgeMgr::get_Instance()->AnyFlagSet()) << "status at the fifth threshold marks the main screen";
    w.Clear();
    w.PutByte(12).PutInt32(11);
    DeliverContacts(12, w.Body());
    EXPECT_EQ(Contacts()->FindContact(11).status, 16);
    EXPECT_FALSE(HudBadgeMgr::get_Instance()->AnyFlagSet());
}

TEST_F(ContactTest, BracketsAndStatusTests)
{
    FrameWriter w;
    w.PutUInt16(10).PutUInt16(20).PutUInt16(30);
    for (int i = 3; i < 14; ++i)
        w.PutUInt16(0);
    w.PutByte(3);
    DeliverContacts(14, w.Body());
    const std::pair<uint16_t, uint8_t> cases[] = {{5, 1}, {10, 2}, {25, 3}, {31, 3}, {30, 1}};
    for (const auto& [value, bracket] : cases)
        EXPECT_EQ(Contacts()->BracketOf(value), bracket) << value;
    EXPECT_TRUE(ContactMgr::TestStatus(17, 1));
    EXPECT_FALSE(ContactMgr::TestStatus(16, 1));
    // A count past the thresholds sent is held to them.
    w.Clear();
    for (int i = 0; i < 14; ++i)
        w.PutUInt16(uint16_t(i * 10));
    w.PutByte(200);
    DeliverContacts(14, w.Body());
    EXPECT_EQ(Contacts()->BracketOf(500), 14);
}

TEST_F(ContactTest, ViewSortPutsStateTwoFirst)
{
    auto* shown = Runtime::New<ContactMgr::EntryList>();
    shown->Add(ContactEntry{1, 1, 5, 0});
    shown->Add(ContactEntry{2, 2, 1, 0});
    shown->Add(ContactEntry{2, 3, 9, 0});
    Contacts()->SortForView(1, shown);
    ASSERT_EQ(shown->GetCount(), 3);
    EXPECT_EQ((*shown)[0].id, 3);
    EXPECT_EQ((*shown)[1].id, 2);
    EXPECT_EQ((*shown)[2].id, 1);
}

TEST_F(ContactTest, GroupNamesFromThePreferences)
{
    Contacts()->LoadGroupNames();
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name1), "t20898");
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name2), "t20900");
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name3), "t20901");
    // A rename with the second name unchanged keeps it and saves all three under the player's key.
    Contacts()->OnGroupNamesAccepted(System::String::NewUtf8("Friends"), System::String::NewUtf8("t20900"),
                                     System::String::NewUtf8("Guild"));
    ASSERT_EQ(prefs.strings.count("ContactGroups1000"), 1u);
    ContactMgr::DestroyInstance();
    Contacts()->LoadGroupNames();
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name1), "Friends");
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name2), "t20900");
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name3), "Guild");
    // Damaged JSON gives the defaults.
    prefs.strings["ContactGroups1000"] = "{\"Name1\": [";
    Contacts()->LoadGroupNames();
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name1), "t20898");
    // A brief of the player's own id or 0 is not asked for.
    Contacts()->RequestBrief(0);
    Contacts()->RequestBrief(kOwnId);
    EXPECT_EQ(NextSent(), "none");
    Contacts()->RequestBrief(8);
    EXPECT_EQ(NextSent(), "1/5: 69 01 08 00 00 00");
}

TEST_F(ContactTest, Window105GroupNamesGiftMarkAndResults)
{
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* root = NewObject("Friends");
    auto* window = root->AddComponent<FriendWindow>();
    NuvraEngine::UI::Text** fields[] = {&window->profileText1, &window->profileText2, &window->profileText3};
    for (NuvraEngine::UI::Text** field : fields)
        *field = NewObject("Name", root)->AddComponent<NuvraEngine::UI::Text>();
    for (int32_t i = 0; i < FriendWindow::kTabCount; ++i)
        window->tabButtons->At(i).badge = NewObject("Badge", root)->AddComponent<NuvraEngine::UI::Image>();
    ASSERT_TRUE(ui->RegisterWindow(FriendWindow::kWindowId, window));
    window->SetVisible(true);
    // A window 105 the UI manager does not hold hears the contacts' changes but takes none.
    auto* loose = NewObject("Loose")->AddComponent<FriendWindow>();
    loose->profileText1 = NewObject("LooseName")->AddComponent<NuvraEngine::UI::Text>();

    // The names go onto the window's texts when saved; the player edits one and saves the
    // profile; the server's acceptance takes the changed name from the texts.
    Contacts()->LoadGroupNames();
    Contacts()->SaveGroupNames();
    EXPECT_EQ(Shown(window->profileText1->get_text()), "t20898");
    window->profileText2->set_text(System::String::NewUtf8("Mates"));
    window->SaveProfile();
    EXPECT_EQ(NetTest::NextSentFrame(server, false).substr(0, 7), "8/12: 9") << "kind 9 with the texts";
    Tips().clear();
    Deliver(12, {9, 0});
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name1), "t20898");
    EXPECT_EQ(Shown(Contacts()->GetGroupNames()->Name2), "Mates");
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t20895t21223t28112"});
    EXPECT_NE(prefs.strings["ContactGroups1000"].find("Mates"), std::string::npos);

    // No contact at the fifth bracket: the second tab's gift mark goes with the notice mark.
    window->ShowTabBadge(1, true);
    Deliver(3, List({{3, 11}}));
    EXPECT_FALSE(window->IsTabBadgeShown(1));
    EXPECT_EQ(HudBadgeMgr::get_Instance()->GetFlag(ContactMgr::kBadgeFlag), 0);

    // The send-all's result clears the window's busy flag; the gift's names the gift.
    window->bulkGiftBusy = 1;
    Tips().clear();
    Deliver(12, {10, 0});
    EXPECT_EQ(window->bulkGiftBusy, 0);
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t20909t20009"});
    // Placeholders "%1&n%" take argument n.
    TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args) {
        if (code != 1 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
            return false;
        value = args->At(parameter)->ToString();
        return true;
    });
    texts.Set(210159, "%1&0% x%1&1% (%1&2%)");
    window->giftItemName = System::String::NewUtf8("Rose");
    window->giftQuantity = 3;
    Tips().clear();
    Deliver(12, {11, 7, 0, 0, 0});
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:Rose x3 (0)"});
    // Hidden, nothing is shown; the rename then leaves the names as they are.
    window->SetVisible(false);
    Tips().clear();
    Deliver(12, {11, 7, 0, 0, 0});
    EXPECT_TRUE(Tips().empty());
    // Loaded though hidden, it still takes the names; the loose window never did.
    window->profileText1->set_text(System::String::NewUtf8("old"));
    Contacts()->SaveGroupNames();
    EXPECT_EQ(Shown(window->profileText1->get_text()), "t20898");
    EXPECT_EQ(Shown(loose->profileText1->get_text()), "");

    // Destroyed, the windows leave the contacts' changes and a result reaches no window.
    const int32_t listening = ContactMgr::Changes().GetListenerCount();
    NuvraEngine::Object::DestroyImmediate(window);
    NuvraEngine::Object::DestroyImmediate(loose);
    EXPECT_EQ(ContactMgr::Changes().GetListenerCount(), listening - 2);
    Tips().clear();
    Deliver(12, {10, 0});
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t20909t20009"});
    TextUtil::SetValueResolver(nullptr);
    UIMgr::ResetStatics();
    UIMgr::ClearNavigationStack();
    BagMgr::DestroyInstance();
}

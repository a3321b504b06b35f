// Window 127's pages over the collection manager: the member list by kind (tab lit, the grid's
// lines of four, the total), the slots' locks, purchase texts and markers by player level and
// flag, the purchase request, the set detail's member tints (missing members dimmed, a set longer
// than the page's widgets cut), the tabs and the set placing that sends nothing for a held set;
// the set list's lines (owned of total, captions, the buttons by completion and placing) and the
// bonus threshold lines.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/collection/views/CollectionListPage.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/CollectionSlotsPage.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "game/features/collection/views/SetLineCell.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
// A null widget and a widget whose text was never set both read as an empty string. An expectation
// of "" therefore passes for either, which is why tests that expect "" tend to check a
// neighbouring text as well.
std::string Shown(UIText* text)
{
    return text != nullptr && text->get_text() != nullptr ? System::String::ToUtf8(text->get_text()) : std::string();
}

// The added half rounds to the nearest byte before the cast cuts off the fraction. A tint of
// 245/255 that multiplies back to 244.99998 still reads as 245, where a bare cast would give 244.
int Channel(float value)
{
    return static_cast<int>(value * 255.0f + 0.5f);
}

// Fixture holding one window with hand-built pages, a small set of tables and a loopback server
// that records what the client sends. The managers are process-wide singletons, so state is torn
// down both before and after each test.
class CollectionWindowTest : public ApiTest
{
protected:
    CollectionWindowTest()
    {
        // Clears whatever an earlier test left in the singletons before the tables and the window
        // are set up on top of them.
        Reset();
        RegisterCollectionWindowClasses();
        // The text source is a pointer to a member of this fixture, so the destructor has to take
        // it back before that member is gone.
        TextUtil::SetTextSource(&texts);
        PlaceholderValues::Install();
        // The page's number replaces the %112&0% token, so a total of 0 reads "points 0". The
        // words around the token are made up here to make each text recognisable in an
        // expectation.
        texts.Set(CollectionListPage::kTotalText, "points %112&0%");
        texts.Set(CollectionSlotsPage::kLockedText, "from level %112&0%");
        texts.Set(CollectionSlotsPage::kBuyText, "buy for %112&0%");
        texts.Set(CollectionSlotsPage::kEmptyText, "empty %112&0%");
        StoreTables();
        UIMgr::ResetStatics();
        // These checks are EXPECT and not ASSERT because a fatal assertion returns from its
        // function, which a constructor does not allow.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* holder = NewObject("Window");
        window = holder->AddComponent<CollectionWindow>();
        EXPECT_TRUE(ui->RegisterWindow(CollectionWindow::kWindowId, window));
        // The pages get their widgets before OnInit runs, so the window is initialised with its
        // page fields already filled.
        BuildPages(holder);
        window->OnInit();
    }
    ~CollectionWindowTest() override
    {
        // The client side is closed before the server it is connected to stops.
        NetClient::Close();
        server.Stop();
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        Reset();
    }
    // Runs at both ends of a test. The collection manager is reset while the tables and player
    // data are still there, and is destroyed ahead of them.
    static void Reset()
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        // Asks first whether there is a manager, so that cleaning up does not call get_Instance
        // for one that no test has used.
        if (CollectionMgr::HasInstance())
            CollectionMgr::get_Instance()->Reset();
        CollectionMgr::DestroyInstance();
        CollectionTables::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // Entries 1-9 (kind 1 for odd ids, role 300 + id, owned by flag 100 + id); set 1 of entries
    // 1, 2 and 3 (title 7001, icon 12), set 2 of entry 4, set 3 of six entries 1-6.
    static void StoreTables()
    {
        // Ids run one ahead of the array index: index 0 is entry 1 with flag 101 and role 301,
        // index 8 is entry 9 with flag 109 and role 309.
        auto* entries = System::ArrayOf<CollectionEntryRecord>::New(9);
        for (int32_t i = 0; i < 9; ++i)
        {
            CollectionEntryRecord& entry = entries->At(i);
            entry = CollectionEntryRecord{};
            entry.id = static_cast<uint8_t>(i + 1);
            entry.order = static_cast<uint8_t>(i + 1);
            entry.ownedFlag = static_cast<uint16_t>(101 + i);
            // Gives kind 1 to entries 1, 3, 5, 7 and 9 and kind 0 to entries 2, 4, 6 and 8, so
            // filtering by kind 1 leaves five of the nine.
            entry.kind = static_cast<uint8_t>((i + 1) % 2);
            entry.roleId = static_cast<uint16_t>(301 + i);
            entry.quality = 2;
        }
        CollectionTables::get_Instance()->StoreEntries(entries);
        // One character row per entry, joined by role id. Entry 2 has role 302, whose row has name
        // text 8002, so its member name reads "t8002".
        auto* characters = System::ArrayOf<CharacterRow>::New(9);
        for (int32_t i = 0; i < 9; ++i)
        {
            characters->At(i) = CharacterRow{};
            characters->At(i).id = static_cast<uint16_t>(301 + i);
            characters->At(i).nameText = 8001u + static_cast<uint32_t>(i);
        }
        DataMgr::get_Instance()->StoreCharacterRows(characters);
        // The three sizes serve different tests: three members leave detail widgets unused, a
        // single member is completed by one flag, and six are one more than the five member
        // widgets built below.
        const std::vector<std::vector<uint16_t>> members = {{1, 2, 3}, {4}, {1, 2, 3, 4, 5, 6}};
        auto* sets = System::ArrayOf<CollectionSetRecord>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            CollectionSetRecord& set = sets->At(i);
            set = CollectionSetRecord{};
            set.id = static_cast<uint8_t>(i + 1);
            set.nameTextId = 7001u + static_cast<uint32_t>(i);
            set.descriptionTextId = 7101u + static_cast<uint32_t>(i);
            set.iconNumber = static_cast<uint16_t>(12 + i);
            // Each set gets its own member array of exactly its size, so the array length is the
            // member count, with no empty places among them.
            set.members = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(members[i].size()));
            for (size_t m = 0; m < members[i].size(); ++m)
                set.members->At(static_cast<int32_t>(m)) = members[i][m];
        }
        CollectionTables::get_Instance()->StoreSets(sets);
    }

    static void SetPlayerLevel(uint16_t level)
    {
        PlayerDataMgr::get_Instance()->SetMainLevel(level);
    }

    // Builds tabs with the background image on the tab object and the label on a child, so the
    // tests can read the two tints separately.
    System::ArrayOf<CollectionTabItem*>* Tabs(GameObject* parent, int32_t count)
    {
        auto* tabs = System::ArrayOf<CollectionTabItem*>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            auto* tab = Runtime::New<CollectionTabItem>();
            GameObject* object = NewObject("Tab", parent);
            tab->background = Add<Image>(object);
            tab->label = Add<UIText>(NewObject("Label", object));
            tabs->At(i) = tab;
        }
        return tabs;
    }

    void BuildPages(GameObject* holder)
    {
        CollectionListPage* list = window->GetListPage();
        list->root = NewObject("ListPage", holder);
        GameObject* grid = NewObject("Grid", list->root);
        // This child serves as the line template: it is fetched back through GetChild(0) below and
        // handed to Configure together with the four members per line.
        NewObject("Item0", grid);
        list->memberList = grid->AddComponent<LoopScrollList>();
        list->memberList->Configure(grid->get_transform()->GetChild(0)->get_gameObject(), 4);
        // Three tabs, the first for all kinds. Kind 1 lights index 2, one past its own number, so
        // a kind of 7 falls beyond the array.
        list->kindTabs = Tabs(list->root, 3);
        list->totalLabel = Add<UIText>(NewObject("Total", list->root));

        CollectionSlotsPage* slots = window->GetSlotsPage();
        slots->root = NewObject("SlotsPage", holder);
        slots->marker = NewObject("Marker", slots->root);
        slots->emptyHint = NewObject("Empty", slots->root);
        slots->filterTabs = Tabs(slots->root, 3);
        slots->slotWidgets = System::ArrayOf<CollectionSlotWidgets*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* widgets = Runtime::New<CollectionSlotWidgets>();
            GameObject* slot = NewObject("Slot", slots->root);
            GameObject* icon = NewObject("Icon", slot);
            // The slot test reads the icon's sizeDelta, which belongs to a RectTransform, so one
            // is added before the image.
            icon->AddComponent<NuvraEngine::RectTransform>();
            widgets->icon = Add<Image>(icon);
            widgets->name = Add<UIText>(NewObject("Name", slot));
            widgets->info = Add<UIText>(NewObject("Info", slot));
            widgets->decorations = System::ArrayOf<GameObject*>::New(3);
            for (int32_t d = 0; d < 3; ++d)
                widgets->decorations->At(d) = NewObject("Decoration", slot);
            slots->slotWidgets->At(i) = widgets;
        }

        SetDetailPage* detail = window->GetDetailPage();
        detail->root = NewObject("DetailPage", holder);
        detail->title = Add<UIText>(NewObject("Title", detail->root));
        detail->bonus = Add<UIText>(NewObject("Bonus", detail->root));
        detail->description = Add<UIText>(NewObject("Description", detail->root));
        // Five widgets against the six members of set 3, so that opening that set runs into the
        // limit.
        detail->members = System::ArrayOf<SetMemberWidgets*>::New(5);
        for (int32_t i = 0; i < 5; ++i)
        {
            auto* widgets = Runtime::New<SetMemberWidgets>();
            widgets->root = NewObject("Member", detail->root);
            widgets->icon = Add<Image>(NewObject("Icon", widgets->root));
            widgets->frame = Add<Image>(NewObject("Frame", widgets->root));
            widgets->name = Add<UIText>(NewObject("Name", widgets->root));
            detail->members->At(i) = widgets;
        }
    }

    // Red and Blue take the Graphic base, so the same helpers read a tab's image and its label,
    // rounded to bytes by Channel.
    static int Red(NuvraEngine::UI::Graphic* graphic) { return Channel(graphic->get_color().r); }
    static int Blue(NuvraEngine::UI::Graphic* graphic) { return Channel(graphic->get_color().b); }

    LoopbackGameServer server;
    // An id without a text of its own comes back as the prefix and its number, such as "t7001" for
    // 7001. Expectations can so name the text id a page asked for.
    EchoTextSource texts{"t"};
    // Plain pointers set in the constructor; the fixture does not delete them itself.
    UIMgr* ui = nullptr;
    CollectionWindow* window = nullptr;
};
} // namespace

TEST_F(CollectionWindowTest, TheMemberListLightsItsKindsTabAndListsFourToALine)
{
    // No page has been shown yet at this point, so the list still has its initial selection and
    // the tabs their untouched white.
    CollectionListPage* list = window->GetListPage();
    EXPECT_EQ(list->GetSelectedKind(), CollectionListPage::kAllKinds);
    list->Refresh(false);
    EXPECT_EQ(Shown(list->totalLabel), "") << "a refresh not shown changes nothing";
    EXPECT_EQ(Red(list->kindTabs->At(0)->background), 255);

    // Entry 1 becomes owned, yet the total stays at 0: its record has no steps here, and ownership
    // alone brings no points.
    PlayerDataMgr::get_Instance()->SetFlag(101, true);
    window->SetKind(CollectionListPage::kAllKinds);
    EXPECT_EQ(Shown(list->totalLabel), "points 0");
    // Swaps in a text with a {0} slot to run the other formatting path, then puts the token form
    // back for the calls that follow.
    texts.Set(CollectionListPage::kTotalText, "{0} points");
    window->SetKind(CollectionListPage::kAllKinds);
    EXPECT_EQ(Shown(list->totalLabel), "0 points") << "the composite form is formatted too";
    texts.Set(CollectionListPage::kTotalText, "points %112&0%");
    EXPECT_EQ(list->memberList->GetLineCount(), 3) << "nine members in three lines of four";
    // The lit tab's background has red 245 and its label blue 193; an unlit background has red
    // 153. Index 0 is the tab for all kinds.
    EXPECT_EQ(Red(list->kindTabs->At(0)->background), 245);
    EXPECT_EQ(Blue(list->kindTabs->At(0)->label), 193);
    EXPECT_EQ(Red(list->kindTabs->At(2)->background), 153);

    // Kind 1 (the odd entries): its tab at index 2 is lit, five members in two lines.
    window->SetKind(1);
    // Five odd entries at four to a line fill one line and start a second. The tab lit before must
    // also fall back to 153.
    EXPECT_EQ(list->memberList->GetLineCount(), 2);
    EXPECT_EQ(Red(list->kindTabs->At(0)->background), 153);
    EXPECT_EQ(Red(list->kindTabs->At(2)->background), 245);
    // A kind past the tabs lights none.
    window->SetKind(7);
    // None of the entries has kind 7, so the grid has no lines, and the tab lit for kind 1 has to
    // go dark too.
    EXPECT_EQ(list->memberList->GetLineCount(), 0);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Red(list->kindTabs->At(i)->background), 153) << i;
}

TEST_F(CollectionWindowTest, SlotsShowTheirLockPurchaseOrSetByLevelAndFlag)
{
    // Action 140 belongs to slot 1 and 141 to slot 2. Their prices differ, so a slot that looked
    // up the wrong action would show 900 in place of 500.
    PaidActionMgr::get_Instance()->SetEntry(140, 1, 500, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(141, 1, 900, 0, 0);
    // One row per state of slot 1. Levels 19 and 20 sit on either side of its threshold, and the
    // second row shows that the level lock wins even when the flag is held.
    struct Case
    {
        uint16_t level;
        bool flag142;
        const char* info;
        float iconSize;
        bool decorations;
    };
    // Slot 1 at each level, with and without its flag (set 1 placed there when open).
    const Case cases[] = {
        {19, false, "from level 20", 36.0f, true},
        {19, true, "from level 20", 36.0f, true},
        {20, false, "buy for 500", 36.0f, false},
        {20, true, "", 72.0f, false},
    };
    CollectionMgr* collection = CollectionMgr::get_Instance();
    for (const Case& c : cases)
    {
        // Level and flag are set before OpenSlots draws the page. The rows share one window, so
        // each row must also undo what the previous one left on the widgets.
        SetPlayerLevel(c.level);
        PlayerDataMgr::get_Instance()->SetFlag(142, c.flag142);
        // The last three bytes are the sets held in slots 0, 1 and 2, so this reply puts set 1
        // into slot 1 and leaves the others empty.
        Packet packet = HandlerPacket(3, 70, {3, 0, 0, 1, 0});
        CollectionMgr::OnReplyPacket(packet);
        // Stops the test if the reply did not reach slot 1, since the last row's title could not
        // be judged without it.
        ASSERT_EQ(collection->GetSlot(1), 1);
        window->OpenSlots();
        CollectionSlotWidgets* slot = window->GetSlotsPage()->slotWidgets->At(1);
        // An empty info text in a row means that the slot shows its set. The title is checked
        // along with it, as an untouched info text would read empty too.
        if (c.info[0] != '\0')
            EXPECT_EQ(Shown(slot->info), c.info) << c.level << c.flag142;
        else
        {
            EXPECT_EQ(Shown(slot->name), "t7001");
            EXPECT_EQ(Shown(slot->info), "");
        }
        // The icon is 36 wide while the slot is locked or for sale and 72 once it shows a set. The
        // decorations go with the level lock alone, so they are already off at level 20 without
        // the flag.
        EXPECT_EQ(slot->icon->get_rectTransform()->get_sizeDelta().x, c.iconSize) << c.level << c.flag142;
        EXPECT_EQ(slot->decorations->At(0)->get_activeSelf(), c.decorations) << c.level << c.flag142;
    }
    // Slot 2 reached and open without a set says so.
    SetPlayerLevel(50);
    // Flag 143 opens slot 2 as 142 opens slot 1. Every reply above gave slot 2 a zero, so it is
    // open but holds no set.
    PlayerDataMgr::get_Instance()->SetFlag(143, true);
    window->OpenSlots();
    EXPECT_EQ(Shown(window->GetSlotsPage()->slotWidgets->At(2)->info), "empty 50");
    EXPECT_FALSE(window->GetSlotsPage()->slotWidgets->At(2)->icon->get_gameObject()->get_activeSelf());
    // Covers the whole test: none of the redraws above may have sent a request.
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
}

TEST_F(CollectionWindowTest, SelectingASlotMarksItOrOffersItsPurchase)
{
    CollectionSlotsPage* slots = window->GetSlotsPage();
    // Level 60 with both flags opens slots 1 and 2; slot 0 is selected below without a flag of its
    // own.
    SetPlayerLevel(60);
    PlayerDataMgr::get_Instance()->SetFlag(142, true);
    PlayerDataMgr::get_Instance()->SetFlag(143, true);
    // Marker heights indexed by slot, 130 apart from the top slot downwards.
    const float heights[] = {112.0f, -18.0f, -148.0f};
    // The order jumps between slots and ends on slot 1, the selection that the refused calls
    // further down must leave in place.
    for (int32_t slot : {2, 0, 1})
    {
        window->SelectSlot(slot);
        EXPECT_EQ(slots->GetSelectedSlot(), slot);
        EXPECT_EQ(slots->marker->get_transform()->get_localPosition().y, heights[slot]) << slot;
    }
    // Below its level, or outside the three, a slot is not taken.
    SetPlayerLevel(19);
    // Flag 143 is still held here, so it is the level alone that refuses slot 2. Slots 3 and -1
    // lie just outside the valid range of 0 to 2.
    window->SelectSlot(2);
    window->SelectSlot(3);
    window->SelectSlot(-1);
    EXPECT_EQ(slots->GetSelectedSlot(), 1);

    // A closed slot is bought through its paid action (3/31: action, parameter 0, slot + 1); an
    // open slot, slot 0 or one below its level sends nothing.
    PaidActionMgr::get_Instance()->SetEntry(141, 1, 0, 0, 0);
    // Dropping the flag closes slot 2 again, which leaves the level as the reason for the first
    // refusal below and lets the purchase go through at level 50.
    PlayerDataMgr::get_Instance()->SetFlag(143, false);
    slots->UnlockSlot(2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none") << "level 19 is below slot 2's";
    SetPlayerLevel(50);
    // Slot 1 still has flag 142 from the start of the test, so it counts as open and there is
    // nothing to buy.
    slots->UnlockSlot(0);
    slots->UnlockSlot(1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    slots->UnlockSlot(2);
    // The frame starts with 8d, which is action 141 in hexadecimal, and ends with 03, slot 2
    // counted from one.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 8d 00 00 03");
}

TEST_F(CollectionWindowTest, TheSetDetailDimsTheMissingMembersAndKeepsToItsWidgets)
{
    // Flags 101 and 103 make entries 1 and 3 owned and leave entry 2 missing, the middle one of
    // set 1. That gives the tints 245, 80, 245 below.
    PlayerDataMgr::get_Instance()->SetFlag(101, true);
    PlayerDataMgr::get_Instance()->SetFlag(103, true);
    CollectionMgr::get_Instance()->Open(true);
    window->OpenSet(1);
    // The detail has a tab number of its own, but the slots page stays visible beside it, as the
    // two root checks show.
    EXPECT_EQ(window->GetCurrentTab(), 3);
    SetDetailPage* detail = window->GetDetailPage();
    EXPECT_TRUE(detail->root->get_activeSelf());
    EXPECT_TRUE(window->GetSlotsPage()->root->get_activeSelf());
    EXPECT_EQ(Shown(detail->title), "t7001");
    EXPECT_EQ(Shown(detail->description), "t7101");
    // Goes through three tables: member index 1 is entry 2, its role is 302, and that character's
    // name text is 8002.
    EXPECT_EQ(Shown(detail->members->At(1)->name), "t8002");
    const int tints[] = {245, 80, 245};
    for (int32_t i = 0; i < 3; ++i)
    {
        SetMemberWidgets* member = detail->members->At(i);
        EXPECT_TRUE(member->root->get_activeSelf()) << i;
        EXPECT_EQ(Red(member->icon), tints[i]) << i;
        EXPECT_EQ(Red(member->frame), tints[i]) << i;
    }
    EXPECT_FALSE(detail->members->At(3)->root->get_activeSelf()) << "past the set's members";

    // Six members on five widgets: the five are filled, the sixth left out; an unknown set and a
    // hide change nothing.
    {
        // Captures the log for this one call only, so messages from other steps cannot add to the
        // count.
        LogCapture log;
        window->OpenSet(3);
        // Matches part of the message, so its wording may change around "lists 6 members". The
        // count must be exactly one: neither silence nor a repeat passes.
        int32_t warnings = 0;
        for (const CapturedMessage& message : log.Messages())
            warnings += message.text.find("lists 6 members") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1);
    }
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(detail->members->At(i)->root->get_activeSelf()) << i;
    // Member 3 of set 3 is entry 4, whose flag 104 was never set. The widget was hidden for set 1
    // and must now be both visible and dimmed.
    EXPECT_EQ(Red(detail->members->At(3)->icon), 80);
    // Neither call may replace set 3. The hide passes set 1, a set that exists, so a page that
    // took the id while hiding would be noticed.
    window->OpenSet(99);
    detail->Show(false, 1);
    EXPECT_EQ(detail->GetShownSet(), 3);
    EXPECT_EQ(Shown(detail->title), "t7003");
}

TEST_F(CollectionWindowTest, TabsShowTheirPagesAndAHeldSetIsNotPlacedAgain)
{
    const struct
    {
        // Tab 3 shares the slots page with tab 1, while tabs 2 and 5 show none of the three pages
        // checked here.
        int32_t tab;
        bool list;
        bool slots;
        bool detail;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, false},
                 {3, false, true, true},  {5, false, false, false}};
    for (const auto& c : cases)
    {
        // The rows run on the same window, so each also proves that the page of the row before was
        // hidden again.
        window->ShowTab(c.tab);
        EXPECT_EQ(window->GetListPage()->root->get_activeSelf(), c.list) << c.tab;
        EXPECT_EQ(window->GetSlotsPage()->root->get_activeSelf(), c.slots) << c.tab;
        EXPECT_EQ(window->GetDetailPage()->root->get_activeSelf(), c.detail) << c.tab;
    }
    // Showing the window opens it on the member list.
    window->ShowTab(1);
    // Tab 1 is chosen first so that ending on tab 0 can only come from OnVisible.
    window->OnVisible(true);
    EXPECT_EQ(window->GetCurrentTab(), 0);
    EXPECT_TRUE(window->GetListPage()->root->get_activeSelf());
    // Takes out all frames sent so far. Without this, a request left over from showing the tabs
    // would be mistaken for one from PlaceSet.
    while (NetTest::NextSentFrame(server) != "none")
    {
    }

    // Set 2 (entry 4) is complete: placed into the selected slot; again once it is held in any
    // slot, an incomplete set and set 0 send nothing.
    PlayerDataMgr::get_Instance()->SetFlag(104, true);
    // The flag is set before the rebuild, and the assert that follows confirms that the manager
    // now counts set 2, with its single member, as complete.
    CollectionMgr::get_Instance()->Reset();
    CollectionMgr::get_Instance()->Rebuild();
    ASSERT_TRUE(CollectionMgr::get_Instance()->IsSetComplete(2));
    window->PlaceSet(0);
    // Set 1 needs entries 1 to 3, whose flags this test never sets.
    window->PlaceSet(1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    window->PlaceSet(2);
    // The middle byte is the set: placing set 1 in the set line test gives "03 01 01" in the same
    // form.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/70: 03 02 01");
    // Holds set 2 in each of the three slots in turn. A check that looked at the selected slot
    // alone would send a request in at least one of these rounds.
    for (const std::vector<uint8_t>& held : {std::vector<uint8_t>{3, 0, 2, 0, 0}, std::vector<uint8_t>{3, 0, 0, 2, 0},
                                             std::vector<uint8_t>{3, 0, 0, 0, 2}})
    {
        Packet packet = HandlerPacket(3, 70, held);
        CollectionMgr::OnReplyPacket(packet);
        window->PlaceSet(2);
        EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    }
}

TEST_F(CollectionWindowTest, SetLinesCountTheirMembersAndOpenOrPlaceOnlyACompleteSet)
{
    // The cell classes are registered before AddComponent creates a SetLineCell; the fixture
    // registers the window's classes separately.
    RegisterSetLineCellClasses();
    // Set 1 of entries 1-3; set 4 of five members with an empty place among them, 4 and 5 missing.
    auto* sets = System::ArrayOf<CollectionSetRecord>::New(2);
    // Set 1 is copied out of the old table before StoreSets puts the new one in its place.
    sets->At(0) = CollectionTables::get_Instance()->GetSet(1);
    sets->At(1) = CollectionSetRecord{};
    sets->At(1).id = 4;
    sets->At(1).nameTextId = 7004;
    sets->At(1).kind = 1;
    sets->At(1).members = System::ArrayOf<uint16_t>::New(6);
    // Fills the six places with 1, 0, 2, 3, 4, 5. The 0 is an empty place and must not be counted,
    // so the line reads 3/5 and not 3/6.
    for (int32_t m = 0; m < 6; ++m)
        sets->At(1).members->At(m) = static_cast<uint16_t>(m == 1 ? 0 : (m == 0 ? 1 : m));
    CollectionTables::get_Instance()->StoreSets(sets);
    for (uint16_t flag : {101, 102, 103})
        PlayerDataMgr::get_Instance()->SetFlag(flag, true);
    CollectionMgr* collection = CollectionMgr::get_Instance();
    collection->Reset();
    collection->Rebuild();
    // With 0 passed, both set 1 of kind 0 and set 4 of kind 1 are listed, hence the count of 2.
    collection->BuildSetList(0);
    ASSERT_EQ(collection->GetSetCount(), 2);
    // The list's order is not taken for granted. With two lines, the incomplete set is at 1 minus
    // this index.
    const int32_t completeLine = collection->GetSetAt(0) == 1 ? 0 : 1;

    GameObject* object = NewObject("SetLine");
    auto* cell = object->AddComponent<SetLineCell>();
    // The widgets hang under a root of their own, so hiding the line switches off that root and
    // not the object that carries the cell.
    cell->lineRoot = NewObject("Root", object);
    cell->nameText = Add<UIText>(NewObject("Name", cell->lineRoot));
    cell->bonusText = Add<UIText>(NewObject("Bonus", cell->lineRoot));
    cell->kindText = Add<UIText>(NewObject("Kind", cell->lineRoot));
    cell->actionCaption = Add<UIText>(NewObject("Caption", cell->lineRoot));
    cell->actionButton = NewObject("Action", cell->lineRoot)->AddComponent<NuvraEngine::UI::Button>();
    cell->detailButton = NewObject("Detail", cell->lineRoot)->AddComponent<NuvraEngine::UI::Button>();
    // Invokes the click event directly, which pays no heed to interactable. A disabled button
    // would still fire a listener left on it, so these clicks prove that the listener is gone.
    auto clickAction = [&] { cell->actionButton->get_onClick()->Invoke(); };
    auto clickDetail = [&] { cell->detailButton->get_onClick()->Invoke(); };
    // Starts from tab 0 so that an opened set shows up as a change to tab 3, and empties the sent
    // frames for the checks below.
    window->ShowTab(0);
    while (NetTest::NextSentFrame(server) != "none")
    {
    }

    // Incomplete: 3 of 5, the open caption, the action disabled and without a listener; the
    // detail places nothing.
    cell->Fill(1 - completeLine);
    EXPECT_TRUE(cell->lineRoot->get_activeSelf());
    EXPECT_EQ(Shown(cell->nameText), "t7004 3/5");
    EXPECT_EQ(Shown(cell->kindText), "t69892");
    EXPECT_EQ(Shown(cell->actionCaption), "t30912");
    EXPECT_FALSE(cell->actionButton->get_interactable());
    clickAction();
    clickDetail();
    EXPECT_EQ(window->GetCurrentTab(), 0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");

    // Complete and not placed: the action opens the set's page, the detail places it.
    cell->Fill(completeLine);
    // The same cell is filled again with the other line, so texts, button state and listeners must
    // all be replaced.
    EXPECT_EQ(Shown(cell->nameText), "t7001 3/3");
    EXPECT_EQ(Shown(cell->actionCaption), "t30912");
    EXPECT_TRUE(cell->actionButton->get_interactable());
    clickAction();
    EXPECT_EQ(window->GetCurrentTab(), 3);
    EXPECT_EQ(window->GetDetailPage()->GetShownSet(), 1);
    clickDetail();
    // A listener attached twice would send a second frame here, and that frame would surface at
    // the final "none" check of the placed state.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/70: 03 01 01");

    // Placed: the done caption, the action disabled and its listener gone.
    Packet packet = HandlerPacket(3, 70, {3, 0, 1, 0, 0});
    CollectionMgr::OnReplyPacket(packet);
    // The earlier click left the window on tab 3, so it goes back to 0 before the placed line is
    // tried.
    window->ShowTab(0);
    cell->Fill(completeLine);
    EXPECT_EQ(Shown(cell->actionCaption), "t21148");
    EXPECT_FALSE(cell->actionButton->get_interactable());
    clickAction();
    clickDetail();
    EXPECT_EQ(window->GetCurrentTab(), 0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");

    // A line past the list hides the line.
    cell->Fill(2);
    EXPECT_FALSE(cell->lineRoot->get_activeSelf());
    EXPECT_EQ(cell->GetSet(), 0);
}

TEST_F(CollectionWindowTest, AThresholdLineIsLockedBelowItsPointsAndListsItsBonuses)
{
    RegisterSetLineCellClasses();
    // Entry 1 owned, its first step worth 49 points at 10 experience and the second 1 more at 20.
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(1);
    // Copied from the old table before StoreEntries replaces it with this one-entry table.
    entries->At(0) = CollectionTables::get_Instance()->GetEntry(1);
    entries->At(0).steps = System::ArrayOf<CollectionStep>::New(4);
    // The first number is the experience a step takes, the second its points, and both add up: 10
    // experience gives 49 points, 20 gives 49 + 1 = 50.
    const CollectionStep steps[] = {{10, 49, nullptr}, {10, 1, nullptr}, {10, 1, nullptr}, {10, 1, nullptr}};
    for (int32_t s = 0; s < 4; ++s)
        entries->At(0).steps->At(s) = steps[s];
    CollectionTables::get_Instance()->StoreEntries(entries);
    PlayerDataMgr::get_Instance()->SetFlag(101, true);
    auto* rows = System::ArrayOf<CollectionThresholdRecord>::New(2);
    // Threshold 50 with three bonuses of kind and value. The middle one has kind 0, an empty
    // place, so its 99 must not appear in the text.
    rows->At(0) = CollectionThresholdRecord{50, System::ArrayOf<CollectionBonus>::New(3)};
    rows->At(0).bonuses->At(0) = CollectionBonus{3, 40};
    rows->At(0).bonuses->At(1) = CollectionBonus{0, 99};
    rows->At(0).bonuses->At(2) = CollectionBonus{5, 7};
    // A row with threshold 0 and no bonus array, which the cell has to pass over.
    rows->At(1) = CollectionThresholdRecord{0, nullptr};
    CollectionTables::get_Instance()->StoreThresholds(rows);

    GameObject* object = NewObject("ThresholdLine");
    auto* cell = object->AddComponent<SetThresholdLineCell>();
    cell->lockMarker = NewObject("Lock", object);
    cell->thresholdText = Add<UIText>(NewObject("Threshold", object));
    cell->bonusListText = Add<UIText>(NewObject("Bonuses", object));
    // Builds the expected line from the same GameUtil calls that supply names and values. The test
    // thus fixes the layout, a plus sign between them and a newline after each bonus, the last
    // included, but not the names themselves.
    auto bonus = [](int32_t kind, int32_t value) {
        return System::String::ToUtf8(GameUtil::GetAttributeName(kind)) + "+" +
               System::String::ToUtf8(GameUtil::FormatAttributeValue(kind, value, false, 1)) + "\n";
    };
    CollectionMgr::SetExperience(1, 10);
    ASSERT_EQ(CollectionMgr::get_Instance()->GetTotalPoints(), 49);
    cell->Fill(0);
    EXPECT_EQ(Shown(cell->thresholdText), "50");
    EXPECT_TRUE(cell->lockMarker->get_activeSelf()) << "49 points are below 50";
    EXPECT_EQ(Shown(cell->bonusListText), bonus(3, 40) + bonus(5, 7));
    // Brings the total to exactly the threshold, which shows that equality already unlocks.
    CollectionMgr::SetExperience(1, 20);
    cell->Fill(0);
    EXPECT_FALSE(cell->lockMarker->get_activeSelf()) << "50 points reach 50";
    // A line without a threshold, or past the table, leaves the line as it is.
    CollectionMgr::SetExperience(1, 0);
    cell->Fill(1);
    cell->Fill(2);
    EXPECT_FALSE(cell->lockMarker->get_activeSelf());
    EXPECT_EQ(Shown(cell->thresholdText), "50");
    CollectionMgr::SetExperience(1, 0);
}

// A set page line shows four slots of the page list: a slot whose set has no shown head is hidden;
// else the head item's name, and the lock or the button by the head's player flag (the button
// opens the set); the line just past the page lines shows four empty slots, a later one nothing.
TEST_F(CollectionWindowTest, ASetPageLineShowsTheHeadsOfFourSetsLockedByTheirFlags)
{
    RegisterSetLineCellClasses();
    // Two items with name texts 9501 and 9502, so a slot's name tells which head it drew.
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(501 + i);
        items->At(i).nameText = 9501u + static_cast<uint32_t>(i);
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    // Set 1 headed by item 501 (flag 201, held), set 2's head not shown, set 3 by item 502 (flag 203).
    auto* heads = System::ArrayOf<CollectionSetHeadRecord>::New(3);
    // The second value says whether the head is shown, the third is its item and the last the
    // player flag that opens it.
    heads->At(0) = CollectionSetHeadRecord{1, 1, 501, 3, 201};
    heads->At(1) = CollectionSetHeadRecord{2, 0, 502, 2, 202};
    heads->At(2) = CollectionSetHeadRecord{3, 1, 502, 4, 203};
    CollectionTables::get_Instance()->StoreSetHeads(heads);
    PlayerDataMgr::get_Instance()->SetFlag(201, true);
    auto* pages = Runtime::New<CollectionMgr::Bytes>();
    // Five sets at four to a line make two lines: 1, 2, 3, 1 on the first and 3 alone on the
    // second.
    for (uint8_t set : {1, 2, 3, 1, 3})
        pages->Add(set);
    CollectionMgr* collection = CollectionMgr::get_Instance();
    collection->SetPageSets(pages);
    ASSERT_EQ(collection->GetPageLineCount(), 2);

    GameObject* object = NewObject("PageLine");
    auto* cell = object->AddComponent<SetPageLineCell>();
    // One flat array for all slots: widget p of slot s sits at s * kSlotWidgets + p.
    cell->widgets = System::ArrayOf<NuvraEngine::Object*>::New(SetPageLineCell::kSlots * SetPageLineCell::kSlotWidgets);
    std::vector<GameObject*> icons, locks;
    std::vector<NuvraEngine::UI::Button*> buttons;
    std::vector<UIText*> names;
    for (int32_t slot = 0; slot < SetPageLineCell::kSlots; ++slot)
    {
        // The name, lock, button and other parts are children of the icon object, so switching
        // that one object off hides the whole slot.
        GameObject* icon = NewObject("Icon", object);
        names.push_back(Add<UIText>(NewObject("Name", icon)));
        locks.push_back(NewObject("Lock", icon));
        buttons.push_back(NewObject("Button", icon)->AddComponent<NuvraEngine::UI::Button>());
        icons.push_back(icon);
        // The order matters, as the cell finds its widgets by position: name, icon, level, lock,
        // button, frame.
        NuvraEngine::Object* parts[] = {names.back(), Add<Image>(icon), Add<UIText>(NewObject("Level", icon)),
                                        locks.back(), buttons.back(), Add<Image>(NewObject("Frame", icon))};
        for (int32_t p = 0; p < SetPageLineCell::kSlotWidgets; ++p)
            cell->widgets->At(slot * SetPageLineCell::kSlotWidgets + p) = parts[p];
    }
    // Sums up the four slots as one string, a 1 for each active icon from left to right, so "1011"
    // means that the second slot is hidden.
    const auto shown = [&icons] {
        std::string state;
        for (GameObject* icon : icons)
            state += icon->get_activeSelf() ? '1' : '0';
        return state;
    };

    cell->Fill(0);
    EXPECT_EQ(shown(), "1011") << "set 2's head is not shown";
    EXPECT_EQ(Shown(names[0]), "t9501");
    EXPECT_EQ(Shown(names[2]), "t9502");
    EXPECT_FALSE(locks[0]->get_activeSelf()) << "flag 201 held";
    EXPECT_TRUE(locks[2]->get_activeSelf()) << "flag 203 not held";
    window->ShowTab(0);
    // The locked slot is clicked first, while no set is shown yet, so the 0 below means that
    // nothing was opened.
    buttons[2]->get_onClick()->Invoke();
    EXPECT_EQ(window->GetDetailPage()->GetShownSet(), 0) << "a locked slot's button does nothing";
    buttons[0]->get_onClick()->Invoke();
    EXPECT_EQ(window->GetDetailPage()->GetShownSet(), 1) << "an open slot's button opens its set";

    // Index 4 of the page list is set 3; indexes 5 to 7 lie past its end, so those slots are
    // cleared from what the first line drew.
    cell->Fill(1);
    EXPECT_EQ(shown(), "1000") << "set 3, then past the list";
    cell->Fill(2);
    EXPECT_EQ(shown(), "0000") << "the line just past the last shows four empty slots";
    // Turned on by hand after the empty line. A cell that is left alone then reads "1000", while
    // one that was cleared again would read "0000".
    icons[0]->SetActive(true);
    cell->Fill(3);
    EXPECT_EQ(shown(), "1000") << "a later line leaves the cell as it is";
}

// A reward line: the count held over the count aimed at, the second button only with a count
// held; a line past the list leaves the cell as it is.
TEST_F(CollectionWindowTest, ARewardLineShowsItsCountsAndItsSecondButtonOnlyWithACountHeld)
{
    RegisterSetLineCellClasses();
    auto* rewards = System::ArrayOf<CollectionRewardRecord>::New(2);
    // The fourth value is the count held and the fifth the count aimed at: 2 and 5 read "2/5", and
    // 0 and 4 in the next row read "0/4".
    rewards->At(0) = CollectionRewardRecord{7, 1, 501, 2, 5, 3};
    rewards->At(1) = CollectionRewardRecord{8, 0, 0, 0, 4, 1};
    CollectionMgr::get_Instance()->SetRewards(rewards);
    GameObject* object = NewObject("RewardLine");
    auto* cell = object->AddComponent<SetRewardLineCell>();
    cell->gradeFrame = Add<Image>(NewObject("Frame", object));
    cell->icon = Add<Image>(NewObject("Icon", object));
    cell->countText = Add<UIText>(NewObject("Count", object));
    cell->secondButton = NewObject("Second", object)->AddComponent<NuvraEngine::UI::Button>();
    cell->firstButton = NewObject("First", object)->AddComponent<NuvraEngine::UI::Button>();
    struct Line
    {
        int32_t line;
        const char* count;
        bool second;
    };
    for (const Line& l : {Line{0, "2/5", true}, Line{1, "0/4", false}, Line{2, "0/4", false}})
    {
        cell->Fill(l.line);
        EXPECT_EQ(Shown(cell->countText), l.count) << l.line;
        EXPECT_EQ(cell->secondButton->get_gameObject()->get_activeSelf(), l.second) << l.line;
    }
    CollectionMgr::get_Instance()->SetRewards(nullptr);
}

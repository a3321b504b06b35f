// The member-group window's list rows: the request row's buttons as its prefab binds them (the
// requests read back at a loopback server), its controls following the permission, the detail
// row's flag and press, the directory row's binding, and the tab entry row's checks before its
// shortcut, its action button and its item slots' names.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/GuildRecords.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/guild/views/MemberGroupRows.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/ui/views/CardViews.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using UIText = NuvraEngine::UI::Text;
using Frames = std::vector<std::string>;
using Names = MemberGroupRowNames;

// The player id the fixture installs. The tests use 7100 for somebody else, so pressing the same
// row under both ids shows that asking about oneself sends nothing.
constexpr uint32_t kOwnId = 7001;

// Filled by RecordClick and the shortcut runners, which are plain functions or lambdas without
// captures and so can reach no fixture member. These lists outlive a test, which is why the
// constructor empties both.
std::vector<std::pair<std::string, int32_t>> s_Clicks;
std::vector<uint16_t> s_Travels;
// The result of the runner that the last test installs. The fixture's own runner ignores it and
// reports a started travel.
bool s_TravelStarts = true;

// A window a shortcut leads to: a plain window that counts its shows.
class ShortcutTargetWindow final : public WindowBase
{
public:
    // Hiding adds nothing, so opening the window once and covering it later still counts as one
    // show.
    void OnVisible(bool visible) override { shows += visible ? 1 : 0; }
    static void RegisterClass(Runtime::ClassBuilder<ShortcutTargetWindow>&) {}
    int32_t shows = 0;
};

// Target of the directory row's callback. It keeps the row's object name beside the value, so the
// test sees which row was passed as well as the number.
void RecordClick(GameObject* row, int32_t value)
{
    s_Clicks.emplace_back(Utf8(row->get_name()), value);
}

// Gives each test fresh guild and ranking managers, a UIMgr with a tip window to read refusals
// from, and a client connected to a loopback server. Since the managers, text source and shortcut
// runner are global, the destructor puts them back for the next test.
class MemberGroupRowsTest : public ApiTest
{
protected:
    MemberGroupRowsTest()
    {
        // The row classes are registered before anything else, because the tests add them as
        // components.
        RegisterMemberGroupRowClasses();
        GuildMgr::DestroyInstance();
        LegionRankingMgr::DestroyInstance();
        // The previous source is saved before the echo source replaces it; in the other order the
        // destructor would reinstall the echo source.
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        NetClient::Init();
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* holder = NewObject("Tip");
        // The holder is switched off before the component is added, so the tip starts hidden and
        // its Awake does not run at that point.
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
        PlayerDataMgr::get_Instance()->SetPlayerId(static_cast<int32_t>(kOwnId));
        PlayerDataMgr::SetShortcutRunner([](uint16_t id) {
            s_Travels.push_back(id);
            return true;
        });
        s_Travels.clear();
        s_Clicks.clear();
        // The server has to be listening before the client connects. A failure here is recorded
        // but does not stop the constructor, so the test body still runs and reports its own
        // mismatches.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~MemberGroupRowsTest() override
    {
        // Waits for replies that never came are dropped, so that requests sent by one test do not
        // hold up the next.
        RequestWaitMgr::get_Instance()->ClearAll();
        PlayerDataMgr::SetShortcutRunner(nullptr);
        server.Stop();
        NetClient::Shutdown();
        UIMgr::ResetStatics();
        PlayerDataMgr::get_Instance()->SetPlayerId(0);
        GuildMgr::DestroyInstance();
        LegionRankingMgr::DestroyInstance();
        // The echo source is a member of this fixture and dies right after this body, so the
        // global pointer must leave it here.
        TextUtil::SetTextSource(savedTexts);
    }

    // Runs the action and returns the frames the server received from it. An empty result means
    // that nothing was sent. In the expected strings the bytes are decimal, lowest first: 7100 is
    // 27 * 256 + 188 and ends a frame as "188 27 0 0".
    Frames Sent(const std::function<void()>& action) { return SentFrames(server, action, 10, 22); }
    // A tip without text reads as "-", the same string the tab entry test shows before each press
    // to mean that no tip was raised.
    std::string Tip() const { return tip->GetTipText() == nullptr ? "-" : Utf8(tip->GetTipText()); }

    // The guild's members: the player with the post given and one other member.
    static void SetOwnPost(uint8_t post)
    {
        // Just one of the two members holds post 0: with post 3 the other gets 0, with post 0 the
        // other gets 1. The player stands second, so code that took the first member for the
        // player would fail.
        auto* members = System::ArrayOf<GuildMember>::New(2);
        members->At(0).id = 7100;
        members->At(0).role = post == 0 ? 1 : 0;
        members->At(1).id = kOwnId;
        members->At(1).role = post;
        GuildMgr::get_Instance()->OnMembers(members);
    }

    Button* AddButton(const char* name, GameObject* parent) { return NewObject(name, parent)->AddComponent<Button>(); }
    UIText* AddText(const char* name, GameObject* parent) { return NewObject(name, parent)->AddComponent<UIText>(); }

    // The prefab's binding of a button to the row's method with its number.
    static void BindCode(Button* button, NuvraEngine::Object* row, const char* method, int32_t code)
    {
        // The listener names its method as text and carries the number as its int argument, so a
        // press tests the name lookup as well as the handler.
        auto* listener = Runtime::New<NuvraEngine::Events::PersistentListener>();
        listener->Set(row, System::String::NewUtf8(method), NuvraEngine::Events::ListenerArgumentMode::IntArgument);
        listener->get_arguments()->set_intArgument(code);
        button->get_onClick()->GetPersistentListeners()->AddListener(listener);
        // The listener was added in code and no prefab was loaded, so the step that follows
        // loading is called by hand to make the event take it up.
        button->get_onClick()->OnAfterDeserialize();
    }

    static void Press(Button* button) { button->get_onClick()->Invoke(); }

    EchoTextSource texts{"#"};
    TextSource* savedTexts = nullptr;
    TipWindow* tip = nullptr;
    LoopbackGameServer server;
};

// A request row as its prefab lays it out: the show button and the texts under an info object,
// the accept and refuse buttons the tabs of the row's own tab group; the buttons bound with 0, 1
// and 2. The level text is set in the prefab.
struct RequestRowPrefab
{
    RequestRow* row = nullptr;
    Button* show = nullptr;
    Button* accept = nullptr;
    Button* refuse = nullptr;
    UIText* ownLevel = nullptr;
};
} // namespace

TEST_F(MemberGroupRowsTest, RequestRowButtonsShowTheRequesterOrAnswerWithTheKey)
{
    GameObject* object = NewObject("Request");
    // Kept inactive while the row is assembled, so Awake waits for SetActive(true) below and sees
    // the finished children, the preset level text and the old key.
    object->SetActive(false);
    GameObject* info = NewObject("Info", object);
    RequestRowPrefab prefab;
    prefab.show = AddButton(Names::kShowButton, info);
    UIText* name = AddText(Names::kName, info);
    // This name is not one of the row's own widget names. The level can therefore come just from
    // the field set below, which shows that Awake does not overwrite a widget already bound.
    prefab.ownLevel = AddText("OwnLevel", info);
    AddText(Names::kNote, info);
    prefab.accept = AddButton(Names::kAccept, object);
    prefab.refuse = AddButton(Names::kRefuse, object);
    TabGroup* tabs = object->AddComponent<TabGroup>();
    prefab.row = object->AddComponent<RequestRow>();
    prefab.row->widgets.level = prefab.ownLevel;
    // A leftover key, there so that the 0 read after Awake proves a reset and not merely a
    // default.
    prefab.row->memberId = 55;
    BindCode(prefab.show, prefab.row, "OnButton", 0);
    BindCode(prefab.accept, prefab.row, "OnButton", 1);
    BindCode(prefab.refuse, prefab.row, "OnButton", 2);
    object->SetActive(true);

    RequestRow* row = prefab.row;
    // Awake found the missing widgets, kept the prefab's and forgot the key.
    EXPECT_EQ(row->GetMemberId(), 0);
    EXPECT_EQ(row->tabBar, tabs);
    EXPECT_EQ(row->widgets.show, prefab.show);
    EXPECT_EQ(row->widgets.name, name);
    EXPECT_EQ(row->widgets.level, prefab.ownLevel);
    // No child was made for the job text, and the row leaves that widget null instead of failing.
    EXPECT_EQ(row->widgets.job, nullptr);
    EXPECT_EQ(row->widgets.accept, prefab.accept);
    row->widgets.SetNameText(Text("Ayla"));
    EXPECT_EQ(Utf8(row->widgets.GetNameText()), "Ayla");
    // GetName gives the name of the row's object, not the label text, which was just set to
    // "Ayla".
    EXPECT_EQ(Utf8(row->GetName()), "Request");

    struct Case
    {
        const char* what;
        int32_t key;
        Button* button;
        Frames frames;
    };
    // The order matters: the pending applicant checked after the loop is the one from the last
    // case, where -2 reads as 0xFFFFFFFE unsigned.
    const Case cases[] = {
        {"show the requester", 7100, prefab.show, {"1/5 137 1 188 27 0 0"}},
        {"show the player", static_cast<int32_t>(kOwnId), prefab.show, {}},
        {"accept", 7100, prefab.accept, {"10/6 188 27 0 0"}},
        {"refuse", 7100, prefab.refuse, {"10/4 188 27 0 0"}},
        // The key goes out as the unsigned 32 bits it holds.
        {"accept a high key", -2, prefab.accept, {"10/6 254 255 255 255"}},
    };
    for (const Case& c : cases)
    {
        row->SetMemberId(c.key);
        EXPECT_EQ(Sent([&c] { Press(c.button); }), c.frames) << c.what;
    }
    // The answer keeps the key until its reply; Clear forgets the row's.
    EXPECT_EQ(GuildMgr::get_Instance()->GetPendingApplicantId(), 0xFFFFFFFEu);
    row->Clear();
    EXPECT_EQ(row->GetMemberId(), 0);
}

TEST_F(MemberGroupRowsTest, RequestRowControlsFollowThePermission)
{
    GameObject* object = NewObject("Request");
    NewObject("Info", object);
    Button* accept = AddButton(Names::kAccept, object);
    Button* refuse = AddButton(Names::kRefuse, object);
    object->AddComponent<TabGroup>();
    auto* row = object->AddComponent<RequestRow>();
    // Both directions are covered: the last false follows a true, so a row that could only switch
    // its buttons on would fail.
    for (const bool on : {false, true, false})
    {
        row->SetControlsInteractable(on);
        EXPECT_EQ(accept->get_interactable(), on);
        EXPECT_EQ(refuse->get_interactable(), on);
    }

    // A row without a tab group, and a group without tabs, are left alone.
    GameObject* bare = NewObject("Bare");
    auto* noGroup = bare->AddComponent<RequestRow>();
    EXPECT_EQ(noGroup->tabBar, nullptr);
    noGroup->SetControlsInteractable(false);
    GameObject* empty = NewObject("Empty");
    empty->AddComponent<TabGroup>();
    auto* emptyRow = empty->AddComponent<RequestRow>();
    emptyRow->SetControlsInteractable(false);
    EXPECT_EQ(emptyRow->tabBar->GetTabCount(), 0);
}

TEST_F(MemberGroupRowsTest, DetailRowFlagAndPress)
{
    GameObject* object = NewObject("Member");
    Button* flagTab = AddButton("Flag", object);
    AddButton("Other", object);
    object->AddComponent<TabGroup>();
    UIText* age = AddText(Names::kAge, object);
    auto* row = object->AddComponent<MemberDetailRow>();
    EXPECT_EQ(row->widgets.age, age);
    row->widgets.SetAgeText(Text("3 days"));
    EXPECT_EQ(Utf8(age->get_text()), "3 days");
    // The 7 shows that the flag is compared with zero, not with 1. The flag drives the first tab,
    // the one made before "Other".
    for (const int32_t flag : {1, 0, 7})
    {
        row->SetFlag(flag);
        EXPECT_EQ(flagTab->get_interactable(), flag != 0) << flag;
    }

    row->SetMemberId(7100);
    EXPECT_EQ(Sent([row] { row->ShowMember(); }), Frames{"1/5 137 1 188 27 0 0"});
    row->SetMemberId(static_cast<int32_t>(kOwnId));
    EXPECT_EQ(Sent([row] { row->ShowMember(); }), Frames{});
}

TEST_F(MemberGroupRowsTest, DirectoryRowReportsItsValueOnlyWithACallback)
{
    GameObject* object = NewObject("Directory");
    auto* row = object->AddComponent<DirectoryRow>();
    ASSERT_NE(row->binding, nullptr);
    // -1 marks a row that has not been bound, and a click on it reports nothing.
    EXPECT_EQ(row->GetValue(), -1);
    row->OnClick();
    EXPECT_TRUE(s_Clicks.empty());

    // The delegate wraps a static function, so its target is null. Of returns the general delegate
    // type, hence the cast to the callback's class.
    auto* callback = static_cast<ViewClickCallback*>(System::Delegate::Of<&RecordClick>(Runtime::ClassOf<ViewClickCallback>(), nullptr));
    // A missing callback changes neither the callback nor the value.
    row->SetCallback(nullptr, 9);
    EXPECT_EQ(row->GetValue(), -1);
    row->SetCallback(callback, 31);
    row->SetCallback(nullptr, 9);
    EXPECT_EQ(row->GetValue(), 31);
    row->OnClick();
    EXPECT_EQ(s_Clicks, (std::vector<std::pair<std::string, int32_t>>{{"Directory", 31}}));
}

TEST_F(MemberGroupRowsTest, TabEntryRowChecksBeforeItsShortcut)
{
    GameObject* object = NewObject("Entry");
    GameObject* action = NewObject(Names::kAction, object);
    action->AddComponent<Button>();
    UIText* caption = AddText(Names::kActionCaption, action);
    auto* row = object->AddComponent<TabEntryRow>();
    EXPECT_EQ(row->widgets.actionCaption, caption);

    // Kind 2 (the highest byte) travels to the 16-bit id of the middle bytes; byte 0 is its argument.
    constexpr int32_t kTravel = 0x02123409;
    struct Case
    {
        const char* what;
        uint16_t kind;
        uint8_t ownPost;
        bool achievements;
        int32_t shortcut;
        std::string tip;
        std::vector<uint16_t> travels;
    };
    // Each check is paired with the other's opposite state. The post-only refusal has a ranking
    // entry and its success has none, so the list plays no part there; the achievement entry
    // succeeds for post 3, so the post plays no part in it.
    const Case cases[] = {
        {"post-only entry by a post other than 0", TabEntryRow::kPostOnlyKind, 2, true, kTravel, "#210405", {}},
        {"post-only entry by post 0", TabEntryRow::kPostOnlyKind, 0, false, kTravel, "-", {0x1234}},
        {"achievement entry without the list", TabEntryRow::kAchievementKind, 0, false, kTravel, "#210540", {}},
        {"achievement entry with one entry", TabEntryRow::kAchievementKind, 3, true, kTravel, "-", {0x1234}},
        {"other entry by any post", 12, 3, false, kTravel, "-", {0x1234}},
        {"a window shortcut to a window no one knows", 12, 0, false, 0x01123409, "#20543", {}},
    };
    // No bundle holds a prefab for the unknown window (the installed loads' lookup says so).
    struct NoPrefabs
    {
        // The lookup is swapped when noPrefabs is constructed and the old one kept, so the
        // destructor restores it however the test body ends.
        ResUpdateMgr::AssetLookup previous = ResUpdateMgr::SetAssetLookup([](System::String*) { return false; });
        ~NoPrefabs() { ResUpdateMgr::SetAssetLookup(previous); }
    } noPrefabs;
    for (const Case& c : cases)
    {
        SetOwnPost(c.ownPost);
        // Drops the ranking list of the previous case. Without this, a case expecting no list
        // would still find the earlier one.
        LegionRankingMgr::DestroyInstance();
        if (c.achievements)
            LegionRankingMgr::get_Instance()->OnRanking(System::ArrayOf<LegionRankEntry>::New(1));
        // Overwrites the tip of the previous case, so a press that raises none reads back as "-"
        // and not as an old refusal.
        PromptMgr::get_Instance()->ShowMessage(7, Text("-"));
        s_Travels.clear();
        row->kind = c.kind;
        row->SetShortcut(c.shortcut);
        EXPECT_EQ(Sent([row] { row->OnClick(); }), Frames{}) << c.what;
        EXPECT_EQ(Tip(), c.tip) << c.what;
        EXPECT_EQ(s_Travels, c.travels) << c.what;
    }

    // The action button shows exactly for a shortcut.
    row->SetShortcut(0);
    EXPECT_FALSE(action->get_activeSelf());
    EXPECT_EQ(row->GetShortcut(), 0);
    row->SetShortcut(kTravel);
    EXPECT_TRUE(action->get_activeSelf());
}

TEST_F(MemberGroupRowsTest, TabEntryRowSlotsAreNamedByTheirNumber)
{
    GameObject* object = NewObject("Entry");
    object->SetActive(false);
    GameObject* rewards = NewObject(Names::kRewardArea, object);
    rewards->AddComponent<NuvraEngine::RectTransform>();
    GameObject* badge = NewObject("Badge", object);
    std::vector<Button*> buttons;
    std::vector<NuvraEngine::UI::Image*> icons;
    // Made out of order and with a two-digit number, so slots matched by child position, or 12
    // mistaken for 1, would be noticed.
    for (const int32_t slot : {3, 12, 1})
    {
        buttons.push_back(AddButton(Names::SlotName(slot).c_str(), rewards));
        icons.push_back(NewObject(Names::kSlotIcon, buttons.back()->get_gameObject())->AddComponent<NuvraEngine::UI::Image>());
    }
    auto* row = object->AddComponent<TabEntryRow>();
    row->widgets.badge = badge;
    // The array is indexed by slot number, so slot 12 needs a length of 13. It is set before
    // activation because Awake fills the existing entries.
    row->widgets.slots = System::ArrayOf<TabEntrySlot>::New(13);
    object->SetActive(true);

    const TabEntrySlot& three = row->widgets.slots->At(3);
    EXPECT_EQ(three.button, buttons[0]);
    EXPECT_EQ(three.root, buttons[0]->get_gameObject());
    EXPECT_EQ(three.icon, icons[0]);
    EXPECT_EQ(row->widgets.slots->At(12).button, buttons[1]);
    EXPECT_EQ(row->widgets.slots->At(12).icon, icons[1]);
    EXPECT_EQ(row->widgets.slots->At(1).button, buttons[2]);
    // A slot without its child stays empty.
    EXPECT_EQ(row->widgets.slots->At(2).button, nullptr);
    EXPECT_EQ(row->widgets.slots->At(2).root, nullptr);

    row->widgets.SetBadgeShown(false);
    EXPECT_FALSE(row->widgets.GetBadgeShown());
    row->widgets.SetRewardAreaShown(false);
    EXPECT_FALSE(rewards->get_activeSelf());
    row->widgets.SetRewardAreaShown(true);
    EXPECT_TRUE(row->widgets.GetRewardAreaShown());
}

// The entry's shortcut goes through the game's dispatcher: a travel started leaves the group's
// screens for the main screen; a window opened stays on top of them.
TEST_F(MemberGroupRowsTest, TabEntryRowShortcutsTravelBackToTheMainScreenOrOpenTheirWindow)
{
    static bool s_Registered = false;
    // Class registration lasts for the whole process while the test body may run again, so it is
    // done once.
    if (!s_Registered)
    {
        s_Registered = true;
        Runtime::RegisterClass<ShortcutTargetWindow, WindowBase>(
            Runtime::MetadataRegistry::CreateImage("MemberGroupRowsTests.dll"), "Tests", "ShortcutTargetWindow");
    }
    UIMgr* ui = UIMgr::get_Instance();
    constexpr int32_t kGroupWindow = 137;
    constexpr int32_t kFeatureWindow = 60;
    std::vector<ShortcutTargetWindow*> windows;
    // The order fixes the indexes used below: windows[0] is the main window, windows[1] the
    // group's and windows[2] the feature's.
    for (const int32_t id : {UIMgr::kMainWindowId, kGroupWindow, kFeatureWindow})
    {
        GameObject* holder = NewObject(("Window" + std::to_string(id)).c_str());
        holder->SetActive(false);
        windows.push_back(holder->AddComponent<ShortcutTargetWindow>());
        EXPECT_TRUE(ui->RegisterWindow(id, windows.back()));
    }
    auto* row = NewObject("Entry")->AddComponent<TabEntryRow>();
    row->kind = 12;
    SetOwnPost(0);
    // Lists the navigation stack from the bottom up, so the window on top comes last.
    auto stackIds = [] {
        std::vector<int32_t> ids;
        System::ArrayOf<NavEntry>* stack = UIMgr::GetNavigationStack();
        for (int32_t i = 0; i < stack->GetLength(); ++i)
            ids.push_back(stack->At(i).id);
        return ids;
    };
    struct Case
    {
        const char* what;
        int32_t shortcut;
        bool travelStarts;
        std::vector<uint16_t> travels;
        std::vector<int32_t> stack;
        int32_t featureShows;
    };
    // The runner notes the id before it answers, so a travel that cannot start is still listed but
    // leaves the stack alone. The window case packs kind 1, id 60 and low byte 255 into
    // 0x01003CFF. Kind 5 neither travels nor opens anything.
    const Case cases[] = {
        {"a travel that starts", 0x02123400, true, {0x1234}, {UIMgr::kMainWindowId}, 0},
        {"a travel that cannot start", 0x02123400, false, {0x1234}, {UIMgr::kMainWindowId, kGroupWindow}, 0},
        {"a window by id (no argument)", (1 << 24) | (kFeatureWindow << 8) | 255, true, {},
         {UIMgr::kMainWindowId, kGroupWindow, kFeatureWindow}, 1},
        {"another kind", (5 << 24) | (kFeatureWindow << 8), true, {}, {UIMgr::kMainWindowId, kGroupWindow}, 0},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the main window with the group's on top, whatever the previous one
        // left behind.
        UIMgr::ClearNavigationStack();
        ui->OpenWindow(UIMgr::kMainWindowId, nullptr);
        ui->OpenWindow(kGroupWindow, nullptr);
        // Reset after the two windows are opened, so the count covers the press alone.
        windows[2]->shows = 0;
        s_Travels.clear();
        s_TravelStarts = c.travelStarts;
        PlayerDataMgr::SetShortcutRunner([](uint16_t id) {
            s_Travels.push_back(id);
            return s_TravelStarts;
        });
        row->SetShortcut(c.shortcut);
        row->OnClick();
        EXPECT_EQ(s_Travels, c.travels) << c.what;
        EXPECT_EQ(stackIds(), c.stack) << c.what;
        EXPECT_EQ(windows[2]->shows, c.featureShows) << c.what;
        // The group's window is active just while it is on top. In the window case it stays in the
        // stack under window 60, yet its object is switched off.
        EXPECT_EQ(windows[1]->get_gameObject()->get_activeSelf(), c.stack.back() == kGroupWindow) << c.what;
    }
}

// Window 138 built in code on the API test host: its widgets, a guild of three members (the
// player 7001 among them), the activity definitions of its six kinds with their reward rows and
// item packs, texts that echo their ids, and a bare loopback server that reads back the requests.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Each test starts from manager singletons filled with known rows and a window wired by hand, so
// expected strings and frames can be worked out from the numbers here. The constructor fills
// tables, player and guild, opens the loopback connection and builds the widgets last. A test then
// typically calls SetMembers or SetFlags to vary the state, Show to open a page, and Shown, Value,
// Tip or Sent to read the outcome. The managers are process-wide, so the destructor has to undo
// what the constructor set.
class MemberGroupActivityTest : public ApiTest
{
protected:
    static constexpr uint32_t kOwnId = 7001;
    // The link rows of the pages: 2 (kind 7), 3 (32), 4 (34), 5 (31), page 1 (35); page 6 reads 57.
    static constexpr uint16_t kTierRows = 71, kOwnRows = 72, kAchievementRows = 73, kPaidRows = 74, kMemberRows = 75;

    // Checks here are EXPECT and not ASSERT, because gtest's fatal assertions return from the
    // function and cannot be used in a constructor. A failed server start or connection is
    // therefore reported, but the rest of the setup still runs.
    MemberGroupActivityTest()
    {
        // The guild, ranking, paid action and activity managers are dropped before anything is
        // stored, so rows left by an earlier test in the same process cannot mix with these.
        RegisterMemberGroupActivityLineClasses();
        GuildMgr::DestroyInstance();
        LegionRankingMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        // The current source is kept before it is replaced, since the destructor has to put it
        // back.
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        // Each text shows its own id and its argument: 210347 formatted with 5 reads "#210347 5".
        // Only 210353 has a second placeholder, so a missing or swapped argument shows up in the
        // string.
        for (uint32_t id : {210347u, 210348u, 210353u, 210354u, 210355u, 210356u, 20008u})
            texts.Set(id, "#" + std::to_string(id) + " {0}" + (id == 210353u ? " {1}" : ""));
        // 801 is also the text of the first kAchievementRows item, so that row's text takes an
        // argument.
        texts.Set(801, "Title {0}");
        texts.Set(21249, "{0} x{1}");
        StoreTables();

        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetPlayerId(kOwnId);
        player->SetLegionId(12);
        player->SetPlayerCategory(1);
        // The guild's id equals the legion id given to the player above. The four values that
        // follow are all different, so reading the wrong field gives a visibly wrong number.
        GuildInfo info{};
        info.id = 12;
        info.value48 = 1;
        info.value49 = 4;
        info.value50 = 3;
        info.value51 = 2;
        GuildMgr::get_Instance()->SetGuildInfo(info);
        // The player stands in the middle of the list, so code that takes the first or last member
        // as the player's own is caught. The posts differ, and only 7300 is blocked.
        SetMembers({{7100, 0, 40, 0}, {kOwnId, 2, 25, 0}, {7300, 4, 10, 1}});

        NetClient::Init();
        // The server must be listening before the client connects to it.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        // Statics are reset before Attach so that no window registered by an earlier test remains.
        // Both RegisterWindow calls, here and in BuildWindow, need the ui pointer set on the next
        // line.
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* tipHolder = NewObject("Tip");
        // The holder is switched off before the component is added, so the tip starts out hidden.
        tipHolder->SetActive(false);
        tip = tipHolder->AddComponent<TipWindow>();
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
        BuildWindow();
    }
    // This body runs before the members are destroyed, which matters for the text source: TextUtil
    // holds a pointer to the member texts and must let go of it first. The client is shut down
    // before the server it is connected to.
    ~MemberGroupActivityTest() override
    {
        TextUtil::SetTextSource(savedTexts);
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        UIMgr::ResetStatics();
        // PlayerDataMgr is not destroyed like the other managers, so each value set on it has to
        // be put back by hand. A new setter call in this fixture needs its reset here.
        PlayerDataMgr::get_Instance()->ClearFlags();
        PlayerDataMgr::get_Instance()->SetPlayerId(0);
        PlayerDataMgr::get_Instance()->SetLegionId(0);
        PlayerDataMgr::get_Instance()->SetPlayerCategory(0);
        GuildMgr::DestroyInstance();
        LegionRankingMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    struct MemberSpec
    {
        uint32_t id;
        uint8_t post;
        uint32_t points;
        uint8_t blocked;
    };
    // Replaces the guild's member list. Fields not given in the spec are derived from the
    // position, so every member differs: index 1 gets value18 = 11, value20 = 1 and value32 = 200.
    static void SetMembers(const std::vector<MemberSpec>& specs)
    {
        auto* members = System::ArrayOf<GuildMember>::New(static_cast<int32_t>(specs.size()));
        for (int32_t i = 0; i < members->GetLength(); ++i)
        {
            GuildMember& m = members->At(i);
            m.id = specs[i].id;
            // The name carries markup, so a test can tell whether the tags reach the shown text or
            // the request.
            m.name = System::String::NewUtf8(("<b>M" + std::to_string(specs[i].id) + "</b>").c_str());
            m.role = specs[i].post;
            m.value18 = static_cast<uint16_t>(10 + i);
            m.value20 = static_cast<uint8_t>(i);
            m.value32 = 100 * static_cast<uint32_t>(i + 1);
            m.value36 = specs[i].points;
            m.value41 = specs[i].blocked;
        }
        GuildMgr* guild = GuildMgr::get_Instance();
        if (specs.empty())
        {
            // No member list: the members dropped, the guild's record kept.
            const GuildInfo info = guild->GetGuildInfo();
            // Clear would take the guild's record with it, so the record is copied by value first
            // and set again afterwards.
            guild->Clear();
            guild->SetGuildInfo(info);
            return;
        }
        guild->OnMembers(members);
    }

    // A definition of the kind for each selector (only selector 1 is the player's), then its rows.
    static void StoreTables()
    {
        struct Def
        {
            uint16_t kind;
            uint8_t selector;
            uint16_t link;
        };
        // Kind 35 appears twice, with selector 0 listed first, so a lookup by kind alone would
        // pick the wrong definition. Link 99 has no row among the links below. Kind 31 exists only
        // under selector 2.
        const Def defs[] = {{35, 0, 99}, {35, 1, kMemberRows}, {7, 1, kTierRows}, {32, 1, kOwnRows}, {34, 1, kAchievementRows},
                            {31, 2, kPaidRows}, {38, 1, 99}};
        auto* rows = System::ArrayOf<ActivityDef>::New(static_cast<int32_t>(std::size(defs)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            // Init comes before the field writes so that it cannot overwrite them. Keys run from
            // 1, in the order of defs.
            rows->At(i).Init(0);
            rows->At(i).key = static_cast<uint8_t>(i + 1);
            rows->At(i).id = defs[i].kind;
            rows->At(i).tab = defs[i].selector;
            rows->At(i).linkId = defs[i].link;
        }
        ActivityTables::get_Instance()->StoreActivityDefs(rows);
        // {threshold, text, pack, value}
        using Items = std::vector<LinkItem>;
        // The paid row has four items while the window gets three sets of paid widgets, so the
        // last one, {5, 4, 3, 2}, goes beyond them; its pack 3 is not stored either. Row 57 is not
        // linked from any definition above.
        const std::pair<uint16_t, Items> links[] = {
            {kMemberRows, {{30, 0, 0, 5}, {70, 0, 0, 6}, {200, 0, 0, 9}}},
            {kTierRows, {{1, 601, 51, 0}, {2, 602, 0, 0}, {3, 603, 52, 0}}},
            {kOwnRows, {{20, 611, 51, 0}, {30, 612, 52, 0}}},
            {kAchievementRows, {{5, 801, 51, 0}, {6, 802, 0, 0}}},
            {kPaidRows, {{0, 0, 51, 0}, {0, 0, 52, 0}, {0, 0, 51, 0}, {5, 4, 3, 2}}},
            {57, {{0, 621, 51, 0}, {0, 622, 52, 0}}},
        };
        auto* linkRows = System::ArrayOf<LinkRow>::New(static_cast<int32_t>(std::size(links)));
        for (int32_t i = 0; i < linkRows->GetLength(); ++i)
        {
            linkRows->At(i).key = links[i].first;
            linkRows->At(i).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(links[i].second.size()));
            for (int32_t j = 0; j < linkRows->At(i).items->GetLength(); ++j)
                linkRows->At(i).items->At(j) = links[i].second[j];
        }
        ActivityTables::get_Instance()->StoreLinkRows(linkRows);
        // Pack 51: 30 of a hidden item 29 first, then 40 of item 301; pack 52: 7 of item 302, 8 of 303.
        auto* packs = System::ArrayOf<ItemPackRow>::New(2);
        const std::vector<ItemCountEntry> entries[] = {{{29, 30}, {301, 40}}, {{302, 7}, {303, 8}}};
        for (int32_t i = 0; i < 2; ++i)
        {
            packs->At(i).id = static_cast<uint16_t>(51 + i);
            packs->At(i).items = System::ArrayOf<ItemCountEntry>::New(static_cast<int32_t>(entries[i].size()));
            for (int32_t j = 0; j < packs->At(i).items->GetLength(); ++j)
                packs->At(i).items->At(j) = entries[i][j];
        }
        DataMgr::get_Instance()->StoreItemPackRows(packs);
        // Only item 301 gets a row. Items 29, 302 and 303 occur in the packs without one, which
        // covers the case of a pack entry whose item is unknown.
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0).id = 301;
        items->At(0).nameText = 901;
        items->At(0).grade = 2;
        DataMgr::get_Instance()->StoreItemRows(items);
    }

    NuvraEngine::UI::Text* NewText(const char* name, NuvraEngine::GameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<NuvraEngine::UI::Text>();
    }
    // Creates count objects named prefix plus index, such as Icon0 to Icon2, each with one
    // component T. Despite the name it also builds the button array.
    template <class T>
    System::ArrayOf<T*>* Texts(const char* prefix, int32_t count, NuvraEngine::GameObject* parent)
    {
        auto* array = System::ArrayOf<T*>::New(count);
        for (int32_t i = 0; i < count; ++i)
            array->At(i) = NewObject((prefix + std::to_string(i)).c_str(), parent)->template AddComponent<T>();
        return array;
    }

    // Wires by hand each widget reference the window is given. Page widgets are children of their
    // page root, so switching a root off hides the whole page, while the title hangs on the window
    // root and stays visible across pages.
    void BuildWindow()
    {
        root = NewObject(MemberGroupActivityWindow::kName);
        window = root->AddComponent<MemberGroupActivityWindow>();
        window->titleText = NewText("Title", root);
        window->memberPageRoot = NewObject("MemberPage", root);
        window->tierText = NewText("Tier", window->memberPageRoot);
        window->allowanceText = NewText("Allowance", window->memberPageRoot);
        window->paidPageRoot = NewObject("PaidPage", root);
        window->paidIcons = Texts<NuvraEngine::UI::Button>("Icon", 3, window->paidPageRoot);
        window->paidRewardTexts = Texts<NuvraEngine::UI::Text>("Reward", 3, window->paidPageRoot);
        window->paidCostTexts = Texts<NuvraEngine::UI::Text>("Cost", 3, window->paidPageRoot);
        window->ownPaidText = NewText("OwnPaid", window->paidPageRoot);
        window->groupPaidText = NewText("GroupPaid", window->paidPageRoot);
        window->remainingText = NewText("Remaining", window->paidPageRoot);
        window->tierPageRoot = NewObject("TierPage", root);
        window->subtitleText = NewText("Subtitle", window->tierPageRoot);
        // These are plain objects without a component, so the Texts helper does not fit and the
        // array is filled here.
        window->infoRowRoots = System::ArrayOf<NuvraEngine::GameObject*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
            window->infoRowRoots->At(i) = NewObject(("Info" + std::to_string(i)).c_str(), window->tierPageRoot);
        window->infoLabels = Texts<NuvraEngine::UI::Text>("Label", 2, window->tierPageRoot);
        window->infoValues = Texts<NuvraEngine::UI::Text>("Value", 2, window->tierPageRoot);
        NuvraEngine::GameObject* action = NewObject("Action", window->tierPageRoot);
        action->AddComponent<NuvraEngine::UI::Image>();
        window->actionButton = action->AddComponent<NuvraEngine::UI::Button>();
        window->actionCaption = NewText("Caption", action);
        window->descriptionText = NewText("Description", window->tierPageRoot);
        // Registered only after the references are set, so the manager never holds a half-wired
        // window.
        EXPECT_TRUE(ui->RegisterWindow(MemberGroupActivityWindow::kWindowId, window));
    }

    // Calls OnShow directly with the page as its single argument, bypassing UIMgr. It can be
    // called again on the same window to change page.
    void Show(int32_t page)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = page;
        window->OnShow(args);
    }
    // Runs the action and returns the frames the loopback server read from it, so it relies on the
    // connection made in the constructor.
    std::vector<std::string> Sent(const std::function<void()>& action) { return SentFrames(server, action, 250, 1); }
    // A null string reads as "<null>", so a test can tell a text that was never set from one set
    // to empty.
    static std::string Shown(NuvraEngine::UI::Text* text)
    {
        return text->get_text() == nullptr ? "<null>" : text->get_text()->ToUtf8();
    }
    std::string Value(int32_t row) const { return Shown(window->infoValues->At(row)); }
    std::string Tip() const { return tip->GetTipText() == nullptr ? "<none>" : tip->GetTipText()->ToUtf8(); }
    // Replaces the whole flag set, since earlier flags are cleared first; an empty list leaves
    // none set. Flags count from 1: flag 8 falls in byte 0 and flag 9 in byte 1, so passing 9 also
    // sets 10 to 16. A flag a test expects to be unset must lie in a different byte.
    static void SetFlags(std::initializer_list<int32_t> flags)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->ClearFlags();
        for (int32_t flag : flags)
            player->SetFlagByte(static_cast<uint16_t>((flag - 1) / 8), 0xFF); // the flag's whole byte: its neighbours do not matter here
    }

    EchoTextSource texts{"#"};
    TextSource* savedTexts = nullptr;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    MemberGroupActivityWindow* window = nullptr;
};

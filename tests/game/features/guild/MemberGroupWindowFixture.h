// The fixture of window 137's tests: the window on a hand-built hierarchy found by its widgets'
// names (the pages, the directory list of five pooled lines, the tab bar, the sub-tabs, the
// settings panel with nine permission rows, the lists panel with its member and request views),
// the player 4001 in group 12 with a second member, the texts echoed as "#<id>"; and the requests
// an action sends, read back at a loopback server. Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/views/MemberGroupWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Drives window 137 in memory and reads back what it sends. The fixture constructor builds the
// widget tree, lets the window bind to it and puts the player into a group; a test then calls the
// window's methods directly and checks widgets, manager state or sent frames. Tests that look at
// traffic also create the sender struct, which connects the static network client to a loopback
// server for as long as it lives. The guild and player managers and the text source are
// process-wide, so the fixture resets them on both sides of a test.
struct MemberGroupSent
{
    // The server has to listen before the client connects. The checks are EXPECT because gtest's
    // ASSERT macros return from the function, which a constructor does not allow.
    MemberGroupSent()
    {
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~MemberGroupSent()
    {
        // The client goes down before its server stops, and requests still waiting for a reply are
        // dropped so that the next test does not inherit them.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
    }
    // Runs the action and returns the frames it caused, one string each, starting with type and
    // subtype up to the first space, as in "10/16". An empty vector means that nothing was sent.
    std::vector<std::string> Of(const std::function<void()>& action) { return SentFrames(server, action, 250, 1); }
    LoopbackGameServer server;
};

// Each test gets its own instance, so the hierarchy, the managers and the membership start afresh;
// what a test changes through JoinGroup or the text source does not reach the next one.
class MemberGroupWindowTest : public ApiTest
{
protected:
    using GameObject = NuvraEngine::GameObject;
    using UIText = NuvraEngine::UI::Text;
    using W = MemberGroupWindow;
    using Sent = MemberGroupSent;
    static constexpr int32_t kPlayerId = 4001;
    static constexpr int32_t kDirectoryPool = 5;

    MemberGroupWindowTest()
    {
        RegisterMemberGroupWindowClasses();
        // The singletons outlive a test, so any left over are dropped before the player id is set
        // and the group pointer is taken; destroying them later would leave that pointer dangling.
        GuildMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The source in use is kept for the destructor, because the echo source put in its place
        // is a member and dies with the fixture.
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        // JoinGroup gives its first member this same id, which is what makes that member's post
        // the player's own.
        PlayerDataMgr::get_Instance()->SetPlayerId(kPlayerId);
        group = GuildMgr::get_Instance();

        // The names come from the window's own constants, so renaming a widget there moves the
        // test tree along with it.
        GameObject* root = NewObject(W::kName);
        window = root->AddComponent<MemberGroupWindow>();
        for (const char* page : {W::kStartRootName, W::kGroupRootName})
            NewObject(page, root);
        for (const char* caption : {"DirectoryCaption1", "DirectoryCaption2"})
            Text(NewObject(caption, root), W::kLineTextName);
        Text(root, W::kArgumentTextName);
        GameObject* create = NewObject(W::kCreateRootName, root);
        Text(create, W::kKindTextName);
        GameObject* directory = NewObject(W::kDirectoryRootName, root);
        Text(directory, W::kEmptyTextName);
        for (const char* part : {W::kKindButtonTextName, W::kSearchCaptionName, W::kSearchHintName})
            Text(directory, part);
        List(directory, W::kDirectoryListName, kDirectoryPool,
             {W::kLineIdName, W::kLineNameName, W::kLineLevelRuleName, W::kLineJoinRuleName});
        GameObject* area = NewObject(W::kTabAreaName, root);
        GameObject* tabs = NewObject(W::kTabBarName, area);
        tabs->AddComponent<TabGroup>();
        for (int32_t i = 0; i < 4; ++i)
        {
            GameObject* tab = NewObject(("Tab" + std::to_string(i)).c_str(), tabs);
            tab->AddComponent<NuvraEngine::UI::Button>();
            // The tabs stand at x = 0, 100, 200 and 300.
            tab->get_transform()->set_localPosition(NuvraEngine::Vector3{100.0f * float(i), 0.0f, 0.0f});
        }
        // The highlight starts at x = -50, where no tab stands, and has a y of its own.
        NewObject(W::kHighlightName, area)->get_transform()->set_localPosition(NuvraEngine::Vector3{-50.0f, 7.0f, 0.0f});
        GameObject* subTabs = NewObject(W::kSubTabBarName, root);
        subTabs->AddComponent<TabGroup>();
        for (int32_t i = 0; i < W::kSubTabCount; ++i)
        {
            GameObject* tab = NewObject(("SubTab" + std::to_string(i)).c_str(), subTabs);
            tab->AddComponent<NuvraEngine::UI::Button>();
            Text(tab, TabGroup::kLabelName);
        }
        GameObject* info = NewObject(W::kTabOneRootName, root);
        for (const char* part : {W::kGroupNameName, W::kGroupLevelName, W::kGroupCountName, W::kGroupSecondCountName,
                                 W::kGroupKindName, W::kGroupValueName, W::kGroupNoticeName, W::kFlaggedCountName})
            Text(info, part);
        // Flagged members get a pool of three lines, the two lists of the lists panel four each.
        List(info, W::kFlaggedListName, 3, {W::kLineNameName, W::kLinePostName});
        GameObject* lists = NewObject(W::kListsRootName, root);
        List(NewObject(W::kViewNames[0], lists), W::kViewListName, 4,
             {W::kLineNameName, W::kLineLevelName, W::kLinePostName, W::kLineValueName, W::kLinePaidName, W::kLineAgeName});
        GameObject* requests = NewObject(W::kViewNames[1], lists);
        List(requests, W::kViewListName, 4, {W::kLineIdName, W::kLineNameName});
        Text(requests, W::kEmptyTextName);
        GameObject* bulk = NewObject(W::kBulkBarName, requests);
        bulk->AddComponent<TabGroup>();
        NewObject("Bulk", bulk)->AddComponent<NuvraEngine::UI::Button>();
        // The third view is a bare object without a list or texts.
        NewObject(W::kViewNames[2], lists);
        GameObject* settings = NewObject(W::kSettingsRootName, root);
        for (const char* part : {W::kPostTextName, W::kPostSummaryName, W::kJoinRuleName, W::kLevelRuleName})
            Text(settings, part);
        NewObject(W::kLockImageName, settings);
        GameObject* rows = NewObject(W::kPermissionRowsName, settings);
        for (int32_t i = 0; i < W::kPermissionRows; ++i)
        {
            // The toggle sits on the row object itself, so a test reaches it from permissionRows
            // by index; the mark is a separate image below it.
            GameObject* row = NewObject(("Right" + std::to_string(i)).c_str(), rows);
            row->AddComponent<NuvraEngine::UI::Image>();
            row->AddComponent<NuvraEngine::UI::Toggle>();
            NewObject(W::kPermissionMarkName, row)->AddComponent<NuvraEngine::UI::Image>();
        }
        // This has to follow the whole hierarchy, since the window looks its widgets up by name
        // here.
        window->OnInit();
        // The default is the player at post 0 with empty tables; a test that needs another post
        // calls JoinGroup again.
        JoinGroup(0);
    }
    ~MemberGroupWindowTest() override
    {
        // The blocked words are static and a test may have set them, so they are cleared here for
        // the tests that follow.
        TextUtil::SetBlockedWords(nullptr);
        // This runs before the members are destroyed, so TextUtil is not left pointing at a dead
        // echo source.
        TextUtil::SetTextSource(savedTexts);
        GuildMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // Adds a child that carries a text component. The parent comes first here, while NewObject
    // takes the name first.
    UIText* Text(GameObject* parent, const char* name) { return NewObject(name, parent)->AddComponent<UIText>(); }
    // A page list of `rows` pooled lines whose template carries the line component and the parts.
    void List(GameObject* parent, const char* name, int32_t rows, std::initializer_list<const char*> parts)
    {
        GameObject* object = NewObject(name, parent);
        auto* list = object->AddComponent<LoopScrollList>();
        // The template is an ordinary child of the list object, and its parts are named so that a
        // pooled line can be searched by the same names.
        GameObject* line = NewObject("Line", object);
        line->AddComponent<MemberGroupLine>();
        for (const char* part : parts)
            Text(line, part);
        // The apply button and the marker are added to the template of each list, whichever texts
        // it was given.
        NewObject(W::kLineApplyName, line)->AddComponent<NuvraEngine::UI::Button>();
        NewObject(W::kLineMarkerName, line);
        // Configure comes last, when the template already has all its parts.
        list->Configure(line, rows);
    }
    // The text of the named part of pooled line p of a list.
    static std::string LinePart(LoopScrollList* list, int32_t p, const char* part)
    {
        auto* at = list->GetRow(p)->get_transform()->Find(System::String::NewUtf8(part));
        return at != nullptr ? Shown(at->GetComponent<UIText>()) : "<none>";
    }
    static std::string Shown(UIText* text)
    {
        return text == nullptr || text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    // Reads the object's own flag, not its parents'; null counts as inactive.
    static bool Active(GameObject* object) { return object != nullptr && object->get_activeSelf(); }

    // Group 12 with the player at the post, another member at post 2; rights and lock tables
    // given row by row (row r = post r + 1).
    void JoinGroup(uint8_t post, std::vector<uint8_t> rights = {}, std::vector<uint8_t> locks = {})
    {
        GuildInfo info{};
        info.id = 12;
        info.name = System::String::NewUtf8("Wardens");
        // Each table is three rows of nine permissions for posts 1 to 3; post 0 has no row.
        uint8_t a[27] = {};
        uint8_t b[27] = {};
        // Shorter input leaves the remaining cells zero, and cells past the 27th are ignored.
        for (size_t i = 0; i < rights.size() && i < 27; ++i)
            a[i] = rights[i];
        for (size_t i = 0; i < locks.size() && i < 27; ++i)
            b[i] = locks[i];
        group->SetGuildInfo(info);
        group->SetGuildTables(0, 0, a, b);
        auto* members = System::ArrayOf<GuildMember>::New(2);
        members->At(0).id = kPlayerId;
        // With post 2 the player shares it with Bren, so that post then has two holders.
        members->At(0).role = post;
        members->At(0).name = System::String::NewUtf8("Ayla");
        members->At(1).id = 77;
        members->At(1).role = 2;
        members->At(1).name = System::String::NewUtf8("Bren");
        // The members go in last, after the group's id and tables are set.
        group->OnMembers(members);
    }
    // Builds a table for JoinGroup with the value in the given columns of one row and zero
    // elsewhere. Row(0, {5}, 1) sets cell 5, right 5 of post 1; row 1 with column 3 would be cell
    // 1 * 9 + 3 = 12. Rows 0 to 2 and columns 0 to 8 fit the table.
    static std::vector<uint8_t> Row(int32_t row, std::vector<int32_t> columns, uint8_t value)
    {
        std::vector<uint8_t> cells(27, 0);
        for (int32_t column : columns)
            cells[static_cast<size_t>(row * 9 + column)] = value;
        return cells;
    }

    // Text 210184 reads "#210184" unless a test sets its own wording for that id.
    EchoTextSource texts{"#"};
    TextSource* savedTexts = nullptr;
    // Borrowed from the singleton, which the destructor destroys.
    GuildMgr* group = nullptr;
    MemberGroupWindow* window = nullptr;
};

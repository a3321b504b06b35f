// The content update against the loopback content server: the patch and main list routines,
// their downloads through the downloader and the pack unpacker, the local copies, the fail
// states and their dialogs. Each test has a fresh persistent folder and a fresh updater; the
// lists, packs and bundles are written with the game's own writers.
#include "game/framework/update/ResUpdater.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

namespace
{
std::vector<std::string> g_UpdateDialogs;
int g_AccountResets = 0;
int g_SameCalls = 0;

void RecordAccountReset()
{
    ++g_AccountResets;
}
void RecordSame()
{
    ++g_SameCalls;
}

void RecordUpdateDialog(System::String*, System::String* text, DialogCallback*, int32_t, DialogCallback*, int32_t,
                        System::String*, int32_t)
{
    g_UpdateDialogs.push_back(System::String::ToUtf8(text));
}

System::String* UpdateText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

struct Entry
{
    std::string name;
    std::string group;
    int64_t value;
};

// One list's JSON text (version and entries).
std::string ListJson(const std::string& version, const std::vector<Entry>& entries)
{
    ResList* list = Runtime::New<ResList>();
    list->set_Version(UpdateText(version));
    for (const Entry& entry : entries)
        list->AddEntry(UpdateText(entry.name),
                       Runtime::New<ResEntry>(UpdateText("t"), UpdateText("res/" + entry.name), UpdateText(entry.group),
                                              entry.value, 100));
    return System::String::ToUtf8(ResList::ToJson(list));
}

std::string RouteOfList(ResListKind kind, const char* file)
{
    return RoutePathOf(ResPath::RemoteUrl(kind, UpdateText(file)));
}

class ResUpdaterTest : public SceneTest
{
protected:
    ResUpdaterTest()
    {
        PointContentAtLoopback();
        InstallWWWTransport();
        // The unloading of unused assets at the end of each list routine needs the asset system.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePathNamePersistentManager();
        ContentServer().Hold();
        m_Folder = MakePersistentFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ResUpdateMgr::ResetDialogHost();
        ResUpdateMgr::DialogHost host;
        host.showTwoButtonDialog = &RecordUpdateDialog;
        ResUpdateMgr::SetDialogHost(host);
        // A fail state left by another test's update would answer for this one's.
        ResUpdateMgr::SetFailState(0);
        g_UpdateDialogs.clear();
    }
    ~ResUpdaterTest() override
    {
        DownloadMgr::CancelAll();
        DownloadMgr::DestroyInstance();
        ResUpdateMgr::ResetDialogHost();
        ContentServer().Release();
        GetPreloadManager().WaitForAll();
        if (GetPersistentManagerPtr() != nullptr)
            CleanupPersistentManager();
        std::filesystem::remove_all(m_Folder);
    }

    // Serves the three lists (the main one encrypted) and one pack or bundle per group named.
    void Serve(const std::string& patchVersion, const std::vector<Entry>& patch, const std::vector<Entry>& full,
               const std::vector<Entry>& main)
    {
        ContentServer().Add(RouteOfList(ResListKind::Patch, ResUpdater::kPatchListFile), Body(ListJson(patchVersion, patch)));
        ContentServer().Add(RouteOfList(ResListKind::Full, ResUpdater::kFullListFile), Body(ListJson("f1", full)));
        ContentServer().Add(RouteOfList(ResListKind::Main, ResUpdater::kMainListFile),
                            Body(System::String::ToUtf8(ResPath::EncryptText(UpdateText(ListJson("m1", main))))));
        for (const Entry& entry : full)
            ContentServer().Add(RouteOfList(ResListKind::Full, (entry.group + ".pack").c_str()),
                                Body(PackBytes({{entry.group + ".bin", entry.group}}, m_Folder + "/scratch")));
        for (const Entry& entry : patch)
            ContentServer().Add(RouteOfList(ResListKind::Patch, (entry.group + ".pack").c_str()),
                                Body(PackBytes({{entry.group + ".bin", entry.group}}, m_Folder + "/scratch")));
        for (const Entry& entry : main)
            ContentServer().Add(RouteOfList(ResListKind::Main, (entry.group + ".assetbundle").c_str()),
                                Body(ChunkStreamBytes("bundle " + entry.group)));
    }

    // One update run by a fresh updater, frame by frame; the requests it made, by path.
    std::map<std::string, int> Run()
    {
        const std::vector<LoopbackHttpServer::Request> before = ContentServer().Requests();
        ResUpdater* updater = Runtime::New<ResUpdater>();
        const uint32_t handle = Runtime::GCHandle::New(updater);
        DownloadMgr::DestroyInstance();
        ResUpdateMgr::SetFailState(0);
        CoroutineMgr::StartRoutine(updater->RunUpdate());
        for (int i = 0; i < 5000 && !updater->IsDone(); ++i)
        {
            PumpWWWConnections();
            // The player loop's preload step: the unloading of unused assets completes there.
            GetPreloadManager().UpdatePerFrame();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(updater->IsDone());
        m_Local = updater->GetLocalList();
        Runtime::GCHandle::Free(handle);
        std::map<std::string, int> made;
        const std::vector<LoopbackHttpServer::Request> after = ContentServer().Requests();
        for (size_t i = before.size(); i < after.size(); ++i)
            ++made[after[i].path.substr(0, after[i].path.find('?'))];
        return made;
    }

    // The local main copy, decrypted.
    ResList* LocalMainList()
    {
        const std::string text = ReadFileText(m_Folder + "/" + ResUpdater::kMainListFile);
        return ResList::FromJson(ResPath::DecryptText(UpdateText(text)));
    }

    static std::vector<Entry> Groups(const char* prefix, int count, int64_t value = 1)
    {
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({std::string(prefix) + std::to_string(i), std::string(prefix) + "g" + std::to_string(i), value});
        return entries;
    }

    int Downloads(const std::map<std::string, int>& made) const
    {
        int count = 0;
        for (const auto& [path, times] : made)
            if (path.find(".pack") != std::string::npos || path.find(".assetbundle") != std::string::npos)
                count += times;
        return count;
    }

    std::string m_Folder;
    ResList* m_Local = nullptr;
};
} // namespace

// First start: the patch routine runs the full routine, the main list downloads every changed
// group, the local copies are written (the main one encrypted), fail state 0. A second run in
// the same folder downloads nothing: the server sees only list requests.
TEST_F(ResUpdaterTest, AFirstRunFetchesEverythingAndASecondRunOnlyTheLists)
{
    Serve("p1", Groups("p", 2), Groups("f", 3), Groups("m", 4));
    std::map<std::string, int> made = Run();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    EXPECT_EQ(made[RouteOfList(ResListKind::Full, ResUpdater::kFullListFile)], 1);
    EXPECT_EQ(Downloads(made), 3 + 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFileText(m_Folder + "/fg" + std::to_string(i) + ".bin"), "fg" + std::to_string(i));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadFileText(m_Folder + "/mg" + std::to_string(i) + ".assetbundle"), "bundle mg" + std::to_string(i));
    ResList* localMain = LocalMainList();
    EXPECT_EQ(localMain->get_Entries()->GetCount(), 4);
    EXPECT_EQ(System::String::ToUtf8(localMain->get_Version()), "m1");
    // The full copy is the patch list remembered by the full routine: it carries the version.
    ResList* localFull = ResList::FromJson(UpdateText(ReadFileText(m_Folder + "/" + ResUpdater::kFullListFile)));
    EXPECT_EQ(System::String::ToUtf8(localFull->get_Version()), "p1");
    EXPECT_TRUE(g_UpdateDialogs.empty());

    made = Run();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    EXPECT_EQ(Downloads(made), 0);
    EXPECT_EQ(made.size(), 2u) << "only the patch and main lists";
    EXPECT_EQ(made[RouteOfList(ResListKind::Patch, ResUpdater::kPatchListFile)], 1);
    EXPECT_EQ(made[RouteOfList(ResListKind::Main, ResUpdater::kMainListFile)], 1);
}

// One changed value downloads just its group; several changed entries of one group make one
// download and all of them reach the local copy.
TEST_F(ResUpdaterTest, ChangedEntriesDownloadTheirGroupOnce)
{
    std::vector<Entry> main = Groups("m", 3);
    main.push_back({"m0b", "mg0", 1});
    main.push_back({"m0c", "mg0", 1});
    Serve("p1", Groups("p", 1), Groups("f", 1), main);
    Run();
    main[1].value = 2;
    Serve("p1", Groups("p", 1), Groups("f", 1), main);
    std::map<std::string, int> made = Run();
    EXPECT_EQ(Downloads(made), 1);
    EXPECT_EQ(made[RouteOfList(ResListKind::Main, "mg1.assetbundle")], 1);

    main[0].value = 5;
    main[3].value = 5;
    main[4].value = 5;
    Serve("p1", Groups("p", 1), Groups("f", 1), main);
    made = Run();
    EXPECT_EQ(Downloads(made), 1);
    EXPECT_EQ(made[RouteOfList(ResListKind::Main, "mg0.assetbundle")], 1);
    ResList* localMain = LocalMainList();
    for (const char* name : {"m0", "m0b", "m0c"})
        EXPECT_EQ(localMain->get_Entries()->Get(UpdateText(name))->value, 5) << name;
}

// 60 changed main groups run the full routine instead; 59 take the per-group path.
TEST_F(ResUpdaterTest, SixtyChangedMainGroupsRunTheFullRoutine)
{
    for (const int groups : {59, 60})
    {
        SCOPED_TRACE(groups);
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        Serve("p1", Groups("p", 1), Groups("f", 1), Groups("m", groups));
        Run();
        Serve("p1", Groups("p", 1), Groups("f", 1), Groups("m", groups, 2));
        std::map<std::string, int> made = Run();
        EXPECT_EQ(made[RouteOfList(ResListKind::Full, ResUpdater::kFullListFile)], groups >= 60 ? 1 : 0);
        // The full routine downloads the full list's own changed groups, never a main bundle.
        int bundles = 0;
        for (const auto& [path, times] : made)
            if (path.find(".assetbundle") != std::string::npos)
                bundles += times;
        EXPECT_EQ(bundles, groups >= 60 ? 0 : groups);
    }
}

// A remote list with no entries, or one that cannot be fetched or read, sets ListFailed and
// shows the list-failed dialog after both routines.
TEST_F(ResUpdaterTest, AnEmptyMissingOrBadListSetsListFailed)
{
    struct Case
    {
        const char* label;
        bool missing;
        std::string body;
    };
    const std::vector<Case> cases = {{"empty", false, ListJson("m1", {})},
                                     {"missing", true, ""},
                                     {"bad", false, "not encrypted"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        g_UpdateDialogs.clear();
        Serve("p1", Groups("p", 1), Groups("f", 1), Groups("m", 1));
        const std::string route = RouteOfList(ResListKind::Main, ResUpdater::kMainListFile);
        if (c.missing)
        {
            LoopbackHttpServer::Route gone = Body("gone");
            gone.status = 404;
            gone.reason = "Not Found";
            ContentServer().Add(route, gone);
        }
        else
            ContentServer().Add(route, Body(c.label == std::string("empty")
                                                ? System::String::ToUtf8(ResPath::EncryptText(UpdateText(c.body)))
                                                : c.body));
        Run();
        EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::ListFailed));
        EXPECT_EQ(g_UpdateDialogs, std::vector<std::string>{System::String::ToUtf8(ResUpdateMgr::GetListFailedText())});
    }
}

WWWTransferLimits CappedByContentSettings(const std::string& url)
{
    WWWTransferLimits limits;
    limits.maxBytes = ResPath::TransferCapOf(url);
    return limits;
}

// A resource list past its byte cap ends its transfer: the list failed, with the cap named as
// the reason; the same list under a larger cap updates.
TEST_F(ResUpdaterTest, AListPastItsCapFailsWithTheCapNamed)
{
    const uint64_t cap = ContentSettings::listMaxBytes;
    ContentSettings::listMaxBytes = 64;
    SetWWWLimitChooser(&CappedByContentSettings);
    Serve("p1", Groups("p", 1), Groups("f", 1), Groups("m", 1));
    Run();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::ListFailed));
    const std::string reason = ResUpdateMgr::GetFailReason();
    EXPECT_NE(reason.find("the response is larger than its cap of 64 bytes"), std::string::npos) << reason;
    EXPECT_NE(reason.find(".json: "), std::string::npos) << reason;

    ContentSettings::listMaxBytes = cap;
    Serve("p1", Groups("p", 1), Groups("f", 1), Groups("m", 1));
    Run();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    EXPECT_EQ(ResUpdateMgr::GetFailReason(), "");
    SetWWWLimitChooser(nullptr);
}

// A 404 on one bundle: DownloadFailed, the download-failed dialog, and a local copy without
// that group's first entry, so the next run fetches it again.
TEST_F(ResUpdaterTest, AFailedDownloadLeavesItsGroupForTheNextRun)
{
    Serve("p1", Groups("p", 1), Groups("f", 1), Groups("m", 3));
    LoopbackHttpServer::Route gone = Body("gone");
    gone.status = 404;
    gone.reason = "Not Found";
    ContentServer().Add(RouteOfList(ResListKind::Main, "mg1.assetbundle"), gone);
    Run();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::DownloadFailed));
    EXPECT_EQ(g_UpdateDialogs, std::vector<std::string>{System::String::ToUtf8(ResUpdateMgr::GetDownloadFailedText())});
    EXPECT_FALSE(LocalMainList()->get_Entries()->ContainsKey(UpdateText("m1")));

    Serve("p1", Groups("p", 1), Groups("f", 1), Groups("m", 3));
    std::map<std::string, int> made = Run();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    EXPECT_EQ(made[RouteOfList(ResListKind::Main, "mg1.assetbundle")], 1);
    EXPECT_TRUE(LocalMainList()->get_Entries()->ContainsKey(UpdateText("m1")));
}


// The server list: this build's key selects its folder (the first of two entries with the key);
// a list without the key sets ClientOutdated with its dialog and selects nothing.
TEST_F(ResUpdaterTest, TheServerListSelectsThisBuildsFolder)
{
    const std::string key = System::String::ToUtf8(BuildConfig::GetCurrent()->get_ServerListKey());
    auto serve = [&](const std::vector<std::pair<std::string, std::string>>& rows) {
        auto* entries = System::ArrayOf<ResServerEntry>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            entries->At(static_cast<int32_t>(i)) = ResServerEntry{UpdateText(rows[i].first), UpdateText(rows[i].second)};
        ContentServer().Add(RoutePathOf(ResPath::ServerListUrl()),
                            Body(System::String::ToUtf8(ResServerList::ToJson(entries))));
    };
    auto fetch = [&] {
        ResPath::ClearServerSelection();
        CoroutineMgr::StartRoutine(ResPath::FetchServerList());
        for (int i = 0; i < 2000 && CoroutineMgr::get_Count() > 0; ++i)
        {
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    serve({{"other", "wrong"}, {key, "first"}, {key, "second"}});
    fetch();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    EXPECT_EQ(System::String::ToUtf8(ResPath::GetContentFolder()), "first");
    EXPECT_NE(System::String::ToUtf8(ResPath::BaseUrl()).find("/first/"), std::string::npos);
    EXPECT_TRUE(g_UpdateDialogs.empty());

    serve({{"other", "wrong"}});
    fetch();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::ClientOutdated));
    EXPECT_EQ(g_UpdateDialogs.size(), 1u);
    EXPECT_EQ(System::String::ToUtf8(ResPath::GetContentFolder()), "");

    serve({});
    ContentServer().Add(RoutePathOf(ResPath::ServerListUrl()), Body("[not json"));
    g_UpdateDialogs.clear();
    fetch();
    EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    EXPECT_EQ(g_UpdateDialogs.size(), 1u);
    ResPath::ClearServerSelection();
}

// The recheck of a running game: the same key and folder run the caller's action; another
// folder, no entry for the key, a failed request or an unreadable list reset the stored account
// and show the content-changed dialog. The selection stays as it was.
TEST_F(ResUpdaterTest, TheRecheckRunsTheActionOnlyWhileTheFolderIsTheSame)
{
    const std::string key = System::String::ToUtf8(BuildConfig::GetCurrent()->get_ServerListKey());
    ResUpdateMgr::DialogHost host;
    host.resetAccount = &RecordAccountReset;
    ResUpdateMgr::SetDialogHost(host);
    ResPath::SelectContentFolder(UpdateText("v7"));
    auto listOf = [](const std::vector<std::pair<std::string, std::string>>& rows) {
        auto* entries = System::ArrayOf<ResServerEntry>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            entries->At(static_cast<int32_t>(i)) = ResServerEntry{UpdateText(rows[i].first), UpdateText(rows[i].second)};
        return Body(System::String::ToUtf8(ResServerList::ToJson(entries)));
    };
    LoopbackHttpServer::Route gone = Body("gone");
    gone.status = 404;
    gone.reason = "Not Found";
    struct Case
    {
        const char* label;
        LoopbackHttpServer::Route route;
        bool same;
    };
    const std::vector<Case> cases = {
        {"same folder", listOf({{"other", "v1"}, {key, "v7"}}), true},
        {"the key's second entry", listOf({{key, "v8"}, {key, "v7"}}), true},
        {"another folder", listOf({{key, "v8"}}), false},
        {"no entry for the key", listOf({{"other", "v7"}}), false},
        {"failed request", gone, false},
        {"unreadable list", Body("[not json"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        g_UpdateDialogs.clear();
        g_AccountResets = 0;
        g_SameCalls = 0;
        ContentServer().Add(RoutePathOf(ResPath::ServerListUrl()), c.route);
        auto* onSame = static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&RecordSame>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr));
        CoroutineMgr::StartRoutine(ResPath::RecheckServerList(onSame));
        for (int i = 0; i < 2000 && CoroutineMgr::get_Count() > 0; ++i)
        {
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(g_SameCalls, c.same ? 1 : 0);
        EXPECT_EQ(g_AccountResets, c.same ? 0 : 1);
        EXPECT_EQ(g_UpdateDialogs.size(), c.same ? 0u : 1u);
        EXPECT_EQ(System::String::ToUtf8(ResPath::GetContentFolder()), "v7");
        EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    }
    ResPath::ClearServerSelection();
}

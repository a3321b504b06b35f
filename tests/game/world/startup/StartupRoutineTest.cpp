// The start-up sequence against the loopback content server: the no-network address stops it
// with its dialog, a server list without this build's key stops it before the content update,
// a good one goes on through the update to the continuation at loading stage 5; the restart
// action runs it again. (Part of the framework's scene tests, which host the content server.)
#include "game/world/startup/StartupRoutine.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/framework/update/LoadingStage.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
// Runs the start-up sequence, pumps frames until no coroutine is left, and judges the run by
// counters that the free functions below raise. The fixture hands those functions over as dialog
// host, address probe, continuation and end callback, so an outcome shows in the globals here and
// in the static state of ResUpdateMgr and LoadingStage. That state outlives a test, so the
// constructor sets it up afresh and the destructor unhooks it. Tests that run the sequence put
// their server list route in place before they start it.
int g_StartupDialogs = 0;
int g_Continued = 0;
int g_SequenceEnds = 0;
// What the probe reports; null makes the probe itself return null. The pointer is only borrowed,
// so the text must outlive the run.
const char* g_Address = nullptr;

// Neither button's callback is called, so a dialog is counted but never answered.
void CountStartupDialog(System::String*, System::String*, DialogCallback*, int32_t, DialogCallback*, int32_t,
                        System::String*, int32_t)
{
    ++g_StartupDialogs;
}
System::String* ProbeAddress()
{
    return g_Address != nullptr ? System::String::NewUtf8(g_Address) : nullptr;
}
void CountContinuation()
{
    ++g_Continued;
}
// The end reason is ignored: a run that failed and one that went through both count as one end,
// and g_Continued tells them apart.
void CountSequenceEnd(CoroutineEx*, RoutineEndReason)
{
    ++g_SequenceEnds;
}

System::String* StartupText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

class StartupRoutineTest : public SceneTest
{
protected:
    StartupRoutineTest()
    {
        PointContentAtLoopback();
        InstallWWWTransport();
        RegisterStartupClasses();
        if (GetPersistentManagerPtr() == nullptr)
            CreatePathNamePersistentManager();
        m_Folder = MakePersistentFolder("startup");
        // The counting host goes in only after the update below, and the counters are zeroed last,
        // so nothing from this preparation is counted.
        ResUpdateMgr::ResetDialogHost();
        // Every start-up below finds the process's content update done: it ends at once.
        if (!ResUpdateMgr::GetUpdater()->IsDone())
        {
            // The updater's done state is kept between tests, so a fixture that finds it done
            // skips this pump.
            CoroutineMgr::StartRoutine(ResUpdateMgr::EnsureUpdated());
            Pump();
        }
        ResUpdateMgr::SetFailState(0);
        ResUpdateMgr::DialogHost host;
        host.showTwoButtonDialog = &CountStartupDialog;
        ResUpdateMgr::SetDialogHost(host);
        StartupRoutine::SetAddressProbe(&ProbeAddress);
        StartupRoutine::SetContinuation(&CountContinuation);
        StartupRoutine::SetEndCallback(static_cast<RoutineCallback*>(
            System::Delegate::Of<&CountSequenceEnd>(Runtime::ClassOf<RoutineCallback>(), nullptr)));
        // The last two tests rely on what this hands to ResUpdateMgr, the restart action and the
        // download page; neither sets them itself.
        StartupRoutine::Install();
        g_StartupDialogs = 0;
        g_Continued = 0;
        g_SequenceEnds = 0;
        g_Address = "192.168.1.20";
    }
    ~StartupRoutineTest() override
    {
        // These hooks are static and would otherwise still point at this file's counters when
        // another fixture runs in the same process.
        StartupRoutine::SetAddressProbe(nullptr);
        StartupRoutine::SetContinuation(nullptr);
        StartupRoutine::SetEndCallback(nullptr);
        ResUpdateMgr::SetRestartAction(nullptr);
        ResUpdateMgr::ResetDialogHost();
        ResPath::ClearServerSelection();
        // Pending loads finish before the persistent manager is cleaned up and the folder is
        // deleted, so none is left working against either.
        GetPreloadManager().WaitForAll();
        if (GetPersistentManagerPtr() != nullptr)
            CleanupPersistentManager();
        std::filesystem::remove_all(m_Folder);
    }

    // Returns at once when no coroutine runs. The bound of 3000 turns keeps a stuck routine from
    // hanging the test; running out reports nothing here, so the caller's expectations have to
    // show it.
    void Pump()
    {
        for (int i = 0; i < 3000 && CoroutineMgr::get_Count() > 0; ++i)
        {
            PumpWWWConnections();
            GetPreloadManager().UpdatePerFrame();
            Frame();
            // Gives the loopback exchange real time; without the pause all turns could be spent
            // before an answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The body comes from ResServerList::ToJson, so it follows the game's own format. The table
    // test calls this once per case for the same path and relies on the latest list being the one
    // served.
    void ServeServerList(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        auto* entries = System::ArrayOf<ResServerEntry>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            entries->At(static_cast<int32_t>(i)) = ResServerEntry{StartupText(rows[i].first), StartupText(rows[i].second)};
        ContentServer().Add(RoutePathOf(ResPath::ServerListUrl()), Body(System::String::ToUtf8(ResServerList::ToJson(entries))));
    }

    std::string m_Folder;
};
} // namespace

TEST_F(StartupRoutineTest, TheSequenceStopsAtTheFirstFailureAndGoesOnOtherwise)
{
    const std::string key = System::String::ToUtf8(BuildConfig::GetCurrent()->get_ServerListKey());
    struct Case
    {
        const char* label;
        const char* address;
        std::vector<std::pair<std::string, std::string>> serverList;
        int32_t failState;
        int dialogs;
        int serverListRequests;
        bool continued;
    };
    // Without a network the run stops before the list is asked for: one dialog, no request. The
    // outdated client fetches the list, finds no row for its key and stops with fail state 1. A
    // null probe answer does not count as no network, so the last case ends just like the ready
    // one.
    const std::vector<Case> cases = {
        {"no network", StartupRoutine::kNoNetworkAddress, {{key, "v1"}}, 0, 1, 0, false},
        {"client outdated", "10.0.0.2", {{"other", "v1"}}, 1, 1, 1, false},
        {"ready", "10.0.0.2", {{key, "v1"}}, 0, 0, 1, true},
        {"no probe answer", nullptr, {{key, "v1"}}, 0, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        g_StartupDialogs = 0;
        g_Continued = 0;
        g_Address = c.address;
        // A run that goes on leaves the stage at kTablesStage; starting from 0 lets a stopped run
        // show that it never moved it.
        LoadingStage::Set(0);
        ServeServerList(c.serverList);
        // The request count runs on from case to case, so only the difference belongs to this run.
        const int before = RequestCountOf(RoutePathOf(ResPath::ServerListUrl()));
        StartupRoutine::Restart();
        Pump();
        // Nothing in this loop resets the fail state: "ready" follows a case that left 1 and still
        // expects 0, so the sequence has to clear it.
        EXPECT_EQ(ResUpdateMgr::GetFailState(), c.failState);
        EXPECT_EQ(g_StartupDialogs, c.dialogs);
        EXPECT_EQ(RequestCountOf(RoutePathOf(ResPath::ServerListUrl())) - before, c.serverListRequests);
        EXPECT_EQ(g_Continued, c.continued ? 1 : 0);
        EXPECT_EQ(LoadingStage::Get(), c.continued ? StartupRoutine::kTablesStage : 0);
    }
}

// A server list that cannot be fetched ends the sequence: nothing is asked of a content folder
// that was never selected, and the failure names the address and the server's answer.
TEST_F(StartupRoutineTest, AFailedServerListEndsTheSequenceWithItsReason)
{
    // The route still has a body, so it is the 500 status and not an empty answer that has to end
    // the run.
    LoopbackHttpServer::Route broken = Body("broken");
    broken.status = 500;
    broken.reason = "Internal Server Error";
    ContentServer().Add(RoutePathOf(ResPath::ServerListUrl()), broken);
    const int before = RequestCountOf(RoutePathOf(ResPath::ServerListUrl()));
    LoadingStage::Set(0);
    StartupRoutine::Restart();
    Pump();
    EXPECT_EQ(RequestCountOf(RoutePathOf(ResPath::ServerListUrl())) - before, 1);
    EXPECT_EQ(g_Continued, 0);
    // Shows that the routine really ended, and that Pump did not just run out of turns.
    EXPECT_EQ(g_SequenceEnds, 1);
    EXPECT_EQ(LoadingStage::Get(), 0);
    const std::string reason = ResUpdateMgr::GetFailReason();
    EXPECT_NE(reason.find("/serverlist.json: "), std::string::npos) << reason;
    EXPECT_NE(reason.find("500"), std::string::npos) << reason;
    // The reason may name the address but must not carry a query string.
    EXPECT_EQ(reason.find('?'), std::string::npos) << reason;
}

// The content update's restart action (the list-failed and server-list-failed dialogs) runs the
// sequence again from its start.
TEST_F(StartupRoutineTest, TheRestartActionRunsTheSequenceAgain)
{
    const std::string key = System::String::ToUtf8(BuildConfig::GetCurrent()->get_ServerListKey());
    ServeServerList({{key, "v1"}});
    // Goes through the action held by ResUpdateMgr, not through StartupRoutine::Restart. The pump
    // between the two calls lets the first run finish, so two ends and two continuations mean two
    // full runs.
    ResUpdateMgr::RestartStartup();
    Pump();
    ResUpdateMgr::RestartStartup();
    Pump();
    EXPECT_EQ(g_SequenceEnds, 2);
    EXPECT_EQ(g_Continued, 2);
}

// The openURL lambda below captures nothing, so it passes the address out through this global.
std::string g_OpenedPage;

// The client-outdated dialog's confirm opens the build's download page that Install gave the
// content update, then asks the player to quit.
TEST_F(StartupRoutineTest, TheOutdatedClientsConfirmOpensTheBuildsDownloadPage)
{
    using namespace Scripting::Bindings;
    // Starting from a copy changes openURL alone. The earlier services go back in before the
    // ASSERT, which could otherwise leave the test early with the lambda still installed.
    const ScriptHostServices saved = GetScriptHostServices();
    ScriptHostServices services = saved;
    services.openURL = [](const char* url) { g_OpenedPage = url; };
    SetScriptHostServices(&services);
    g_OpenedPage.clear();
    ResUpdateMgr::OpenDownloadPageAndQuit();
    SetScriptHostServices(&saved);
    const std::string expected = System::String::ToUtf8(BuildConfig::GetCurrent()->get_DownloadPageUrl());
    // The opened page was cleared beforehand, so an empty expected address would match even if
    // nothing had been opened.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(g_OpenedPage, expected);
    // The quit request is checked only where an input manager exists, and is then taken back so
    // that it does not reach later tests.
    if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
    {
        EXPECT_TRUE(input->GetShouldQuit());
        input->SetShouldQuit(false);
    }
}

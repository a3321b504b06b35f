// Test support: the fixture of the window-88 feature tests: a fresh data manager, activity
// manager, activity tables, player data, player variables and purchase offer per test, the echo
// text source ("#<id>"), the tips shown (Tips()), the feature objects kept alive by handles, and
// the network client connected to a loopback game server.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/windows/activities/ActivityMgr.h"
#include "game/windows/paid/PurchaseOfferMgr.h"
#include "game/windows/playervars/PlayerVarMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ActivityFeatureTest : public ApiTest
{
protected:
    ActivityFeatureTest()
    {
        DestroyManagers();
        RequestWaitMgr::get_Instance()->ClearAll();
        Tips().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String* text) { Tips().push_back(System::String::ToUtf8(text)); });
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~ActivityFeatureTest() override
    {
        NetClient::Close();
        server.Stop();
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        RequestWaitMgr::get_Instance()->ClearAll();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        DestroyManagers();
    }

    static void DestroyManagers()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &ActivityMgr::DestroyInstance, &ActivityTables::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance, &PlayerVarMgr::DestroyInstance,
                                  &PurchaseOfferMgr::DestroyInstance})
            destroy();
    }

    static std::vector<std::string>& Tips()
    {
        static std::vector<std::string> tips;
        return tips;
    }

    // The player's level (role entry 0).
    static void SetLevel(uint16_t level)
    {
        auto* roles = System::ArrayOf<RoleEntry>::New(1);
        roles->At(0).level = level;
        PlayerDataMgr::get_Instance()->SetRoleEntries(roles);
    }

    // Keeps a feature object alive until the test ends.
    template <class T>
    T* Keep(T* feature)
    {
        handles.push_back(Runtime::GCHandle::New(feature));
        return feature;
    }

    LoopbackGameServer server;
    EchoTextSource texts{"#"};
    std::vector<uint32_t> handles;
};

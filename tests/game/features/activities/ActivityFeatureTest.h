// Test support: the fixture of the window-88 feature tests: a fresh data manager, activity
// manager, activity tables, player data, player variables and purchase offer per test, the echo
// text source ("#<id>"), the tips shown (Tips()), the feature objects kept alive by handles, and
// the network client connected to a loopback game server.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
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

public:
    // Shared with the window tests, whose fixture is the UI scene's.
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

    // The player's level (unit row 0).
    static void SetLevel(uint16_t level)
    {
        PlayerDataMgr::get_Instance()->SetMainLevel(level);
    }

    // Text placeholders of code 1 take argument n ("%1&n%").
    static void InstallArgumentResolver()
    {
        TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter,
                                      System::ArrayOf<System::Object*>* args) {
            if (code != 1 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
                return false;
            value = args->At(parameter)->ToString();
            return true;
        });
    }

protected:

    // Activity definition key 1 of `id` over link row 80 with the tiers (amounts from 0).
    static void StoreTierActivity(uint16_t id, const std::vector<LinkItem>& tiers, const std::vector<uint32_t>& amounts = {})
    {
        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = id;
        defs->At(0).linkId = 80;
        for (size_t i = 0; i < amounts.size(); ++i)
            defs->At(0).amounts->At(static_cast<int32_t>(i)) = amounts[i];
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        auto* links = System::ArrayOf<LinkRow>::New(1);
        links->At(0).key = 80;
        links->At(0).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(tiers.size()));
        for (size_t i = 0; i < tiers.size(); ++i)
            links->At(0).items->At(static_cast<int32_t>(i)) = tiers[i];
        ActivityTables::get_Instance()->StoreLinkRows(links);
    }

    // A window-88 entry of `kind` (kept) whose detail is activity `id`, ending in `endYear`.
    Window88Entry* MakeEntry(int32_t kind, uint16_t id, int32_t endYear = 2030)
    {
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        data.endTime = System::DateTime::Create(endYear, 1, 1);
        Window88Entry* entry = Keep(Window88Entry::New(kind, 1));
        entry->SetActivity(ActivityEntry::New(id, data));
        return entry;
    }

    // The recipe table's rows, in order.
    static void StoreRecipes(const std::vector<RecipeRow>& rows)
    {
        auto* array = System::ArrayOf<RecipeRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            array->At(static_cast<int32_t>(i)) = rows[i];
        CraftTables::get_Instance()->StoreRecipes(array);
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

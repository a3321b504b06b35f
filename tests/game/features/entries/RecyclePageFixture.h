// The fixture of window 18's page tests: the texts echoed ("t" and the id), the nine entry
// records, the recycle skills and level costs 1 to 40 (level L costs 3 + L of amount A) from the
// table writer, the UI manager with the dialog window, and the network client connected to a
// loopback game server. Reset destroys the managers the pages read (fresh ones on their next use)
// and empties the enhancement table. Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/EnhanceTable.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"
#include "tests/game/features/entries/LevelCostFixtures.h"
#include "tests/game/features/entries/RecycleSkillFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

class RecyclePageFixture : public ApiTest
{
protected:
    RecyclePageFixture() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        StoreNineEntryRecords();
        StoreRecycleSkills();
        LoadLevelCosts(40, 3, 1);
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Dialog");
        holder->SetActive(false);
        dialog = holder->AddComponent<DialogWindow>();
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~RecyclePageFixture() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupTables::DestroyInstance,
                                  &EntryRuleTables::DestroyInstance, &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance,
                                  &PickMgr::DestroyInstance, &BagMgr::DestroyInstance, &PaidActionMgr::DestroyInstance})
            destroy();
        EnhanceTable::Clear();
    }

    EchoTextSource texts;
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    LoopbackGameServer server;
};

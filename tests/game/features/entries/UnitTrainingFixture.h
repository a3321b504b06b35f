// The training window tests' common ground: skills 11 to 14 with rows in the skill table, unit
// rows whose slots hold them, window 15 with its currency label and slot texts registered with
// the UI manager, the client connected to a loopback game server, and showing a unit on tab 1.
// Every manager the window reads starts and ends empty. Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Derived tests store their rows, call MakeWindow once and then Select for each unit to show.
// Managers that a derived test uses beyond the list in ResetTraining have to be cleared by that
// test.
class UnitTrainingFixture : public ApiTest
{
protected:
    using TrainingText = NuvraEngine::UI::Text;

    // The "t" prefix makes a text without a set value read as its id: text 21455 comes back as
    // "t21455", which lets tests name the exact text they expect.
    UnitTrainingFixture() : texts("t")
    {
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        // The reset must come before the skill rows are stored, since it destroys the DataMgr that
        // holds them.
        ResetTraining();
        TextUtil::SetTextSource(&texts);
        ScannedRows<SkillRow> skills;
        for (uint16_t id = 11; id <= 14; ++id)
        {
            SkillRow skill{};
            skill.Init(0);
            skill.id = id;
            skills.push_back(skill);
        }
        DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", skills));
    }
    ~UnitTrainingFixture() override
    {
        // The client closes its connection before the server behind it stops, and pending request
        // waits are dropped before the managers go.
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        ResetTraining();
        // The text source points at a member of this fixture, so it is unhooked here, before that
        // member is destroyed.
        TextUtil::SetTextSource(nullptr);
    }
    static void ResetTraining()
    {
        // Each entry is a static destroy function, called in the order listed. A further singleton
        // that the window comes to read belongs in this list, or its state leaks between tests.
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &PaidActionMgr::DestroyInstance, &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance,
                                  &FloatTextMgr::DestroyInstance, &CharacterNodeTable::DestroyInstance,
                                  &CharacterNodeMgr::DestroyInstance})
            destroy();
    }
    // A unit row: its slots hold skills 11, 12 ... at the levels given.
    static void StoreRow(int32_t slot, uint16_t id, uint16_t level, uint8_t star, std::vector<uint16_t> levels)
    {
        // Value initialisation zeroes the row, so pairs past the given levels stay empty.
        PlayerRow row{};
        row.dataId = id;
        row.valueA = level;
        row.status = star;
        // Levels {3, 1, 5, 2} give skill 11 level 3, skill 12 level 1, skill 13 level 5 and skill
        // 14 level 2. The list must not be longer than row.pairs.
        for (size_t i = 0; i < levels.size(); ++i)
            row.pairs[i] = PlayerRowPair{static_cast<uint16_t>(11 + i), levels[i]};
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
    System::ArrayOf<TrainingText*>* Texts(NuvraEngine::GameObject* root, const char* name)
    {
        // One text per skill slot, each on its own child object of the root, because the window
        // looks them up by slot index.
        auto* array = System::ArrayOf<TrainingText*>::New(UnitTrainingWindow::kSlotCount);
        for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
            array->At(i) = NewObject(name, root)->AddComponent<TrainingText>();
        return array;
    }
    // The UI manager with window 15 registered, and the client connected to the server.
    UIMgr* MakeWindow()
    {
        // The manager's statics are cleared first so that the newly attached one starts without
        // windows registered by an earlier test.
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Training");
        window = root->AddComponent<UnitTrainingWindow>();
        window->currencyText = NewObject("Currency", root)->AddComponent<TrainingText>();
        window->slotCostTexts = Texts(root, "Cost");
        window->slotLevelTexts = Texts(root, "Level");
        window->slotButtonTexts = Texts(root, "Button");
        // These expectations record a failure but do not stop the setup, so a server that fails to
        // start also shows up as later failures in the test.
        EXPECT_TRUE(ui->RegisterWindow(UnitTrainingWindow::kWindowId, window));
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        return ui;
    }
    // Window 15 shows the unit on tab 1.
    void Select(uint8_t unit)
    {
        // The list is rebuilt before a row is selected in it, and the row is selected before the
        // window is shown. Unit rows and the unit count must be stored by then.
        EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
        EntryListMgr::get_Instance()->SetSelectedRow(unit);
        window->OnVisible(true);
        window->SetTab(1);
    }
    // Returns "<null>" for a text never set, which keeps it apart from one set to an empty string.
    static std::string Text(TrainingText* text) { return text->get_text() == nullptr ? "<null>" : text->get_text()->ToUtf8(); }

    EchoTextSource texts;
    LoopbackGameServer server;
    // Null until MakeWindow runs, and Select dereferences it. The component lives on the
    // "Training" object; the fixture does not delete it.
    UnitTrainingWindow* window = nullptr;
};

// The slot upgrade panel's test fixture: window 13 registered with the tip and dialog windows, a
// panel with its widgets as window 13's prefab holds them, slot records 1 to 3 (names 800 to 802)
// and the loopback game server. Texts echo "t" and their id.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

// Upgrade slots: 0 record 1 at level 3 holding row 1, 1 record 2 at level 0 holding row 2, 2
// record 3 at level 2. Record 1 asks for entry class 301 (kind 2), record 2 for kind-1 value 3,
// record 3 for nothing. Row 1 holds entry 301 (class 301), row 2 entry 302 (class 7).
class SlotUpgradePanelFixture : public ApiTest
{
protected:
    SlotUpgradePanelFixture() : texts("t")
    {
        // Starts from empty managers, whatever an earlier test left in them.
        Reset();
        // TextUtil keeps the address of a member, so the destructor has to withdraw it before
        // texts is destroyed.
        TextUtil::SetTextSource(&texts);
        UpgradeSlotRecord records[3] = {};
        // The upper 16 bits are the value and the low bits the kind: 3 << 16 | 1 is value 3 under
        // kind 1. The plain 5 has no value in its upper half.
        const uint32_t requirements[3] = {301u << 16 | 2u, 3u << 16 | 1u, 5u};
        for (uint8_t i = 0; i < 3; ++i)
        {
            records[i].id = static_cast<uint8_t>(i + 1);
            records[i].nameTextId = 800u + i;
            records[i].requirement = requirements[i];
        }
        LineupTables::get_Instance()->StoreSlotRecords(records, 3);
        EntryRecord entries[2] = {};
        entries[0].id = 301;
        entries[0].classId = 301;
        entries[0].nameTextId = 900;
        entries[1].id = 302;
        entries[1].classId = 7;
        LineupTables::get_Instance()->StoreEntries(entries, 2);
        LineupMgr* lineups = LineupMgr::get_Instance();
        // The three numbers are record id, level and unit index. Record ids start at 1 while slots
        // start at 0, so slot 0 holds record 1. Unit 0, as in slot 2, means that the slot is
        // empty.
        lineups->SetUpgradeSlot(0, {1, 3, 1});
        lineups->SetUpgradeSlot(1, {2, 0, 2});
        lineups->SetUpgradeSlot(2, {3, 2, 0});
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // Units are stored under the indices 1 and 2 that the slots above refer to; other indices
        // would leave those slots pointing at no unit.
        for (const auto& [slot, id] : {std::pair{1, 301}, std::pair{2, 302}})
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(id);
            player->StoreUnit(slot, row);
        }

        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        ui->RegisterWindow(DialogWindow::kWindowId, dialog);
        window = NewObject("Window13")->AddComponent<FormationWindow>();
        ui->RegisterWindow(SlotUpgradePanel::kWindowId, window);
        panel = Runtime::New<SlotUpgradePanel>();
        // The panel is a runtime object that the fixture holds by a plain pointer, so this handle
        // keeps it from being collected. The window's upgradePanel is not set here; a test that
        // goes through the window assigns it first.
        handle = Runtime::GCHandle::New(panel);
        GiveWidgets();
        RequestWaitMgr::get_Instance()->ClearAll();
        // ASSERT macros cannot be used in a constructor, as they return. A failed start is
        // therefore recorded and the test body still runs.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~SlotUpgradePanelFixture() override
    {
        // The client is closed before the server it talks to is stopped, and the request waits are
        // cleared once both are down.
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Runtime::GCHandle::Free(handle);
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        // Each manager here offers a static DestroyInstance without arguments, so they fit one
        // list of function pointers. A manager that is not listed carries its state into the next
        // test unless it is handled elsewhere, as RequestWaitMgr is by ClearAll.
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupMgr::DestroyInstance,
                                  &LineupTables::DestroyInstance, &PaidActionMgr::DestroyInstance,
                                  &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance})
            destroy();
    }
    // A null string becomes readable text, so a comparison fails with a message instead of
    // crashing. The overload for widgets has no such check and needs a widget that exists.
    static std::string Text(System::String* text) { return text == nullptr ? "<null>" : text->ToUtf8(); }
    static std::string Text(NuvraEngine::UI::Text* widget) { return Text(widget->get_text()); }
    // The panel's widgets under one object; the slot name drawn red, the highlights disabled.
    void GiveWidgets()
    {
        NuvraEngine::GameObject* root = NewObject("UpgradePanel");
        auto text = [&](const char* name) { return NewObject(name, root)->AddComponent<NuvraEngine::UI::Text>(); };
        auto button = [&](const char* name) { return NewObject(name, root)->AddComponent<NuvraEngine::UI::Button>(); };
        panel->slotViews = System::ArrayOf<SlotUpgradeView*>::New(SlotUpgradePanel::kSlotCount);
        for (int32_t i = 0; i < SlotUpgradePanel::kSlotCount; ++i)
        {
            auto* view = Runtime::New<SlotUpgradeView>();
            view->highlight = NewObject("Highlight", root)->AddComponent<NuvraEngine::UI::Image>();
            // With the highlights off at the start, Highlighted returns an empty string until
            // something enables one.
            view->highlight->set_enabled(false);
            panel->slotViews->At(i) = view;
        }
        panel->pickButton = button("PickButton");
        panel->upgradeButton = button("UpgradeButton");
        panel->thirdButton = button("ThirdButton");
        panel->slotNameText = text("SlotName");
        panel->slotNameText->set_color(NuvraEngine::Color{1, 0, 0, 1});
        panel->firstInfoText = text("InfoA");
        panel->secondInfoText = text("InfoB");
        panel->requirementArea = NewObject("Requirement", root);
        panel->requirementText = text("RequirementText");
        panel->levelText = text("LevelText");
        panel->stars = System::ArrayOf<NuvraEngine::GameObject*>::New(SlotUpgradePanel::kStarCount);
        for (int32_t i = 0; i < SlotUpgradePanel::kStarCount; ++i)
            panel->stars->At(i) = NewObject("Star", root);
    }
    int32_t ShownStars() const
    {
        int32_t shown = 0;
        // Counts each star's own active flag, so the state of the parent object does not change
        // the result.
        for (int32_t i = 0; i < panel->stars->GetLength(); ++i)
            shown += panel->stars->At(i)->get_activeSelf() ? 1 : 0;
        return shown;
    }
    // The slots whose highlight is enabled, as their indices.
    std::string Highlighted() const
    {
        // Indices are joined without a separator: slots 0 and 2 lit give "02".
        std::string lit;
        for (int32_t i = 0; i < panel->slotViews->GetLength(); ++i)
            if (panel->slotViews->At(i)->highlight->get_enabled())
                lit += std::to_string(i);
        return lit;
    }
    // Returns the channel as a byte, so that tests can compare it with the 0 to 255 values used
    // for ColorTable::FromBytes.
    static uint8_t Red(NuvraEngine::UI::Text* widget) { return ColorTable::ChannelByte(widget->get_color().r); }
    static uint8_t Green(NuvraEngine::UI::Text* widget) { return ColorTable::ChannelByte(widget->get_color().g); }
    // Invokes the click event directly, without any pointer input.
    static void Click(NuvraEngine::UI::Button* button) { button->get_onClick()->Invoke(); }
    std::string Tip() const { return Text(tip->GetTipText()); }
    std::string Sent(int32_t ms = 1000) { return NetTest::NextSentFrame(server); }
    std::string NothingSent()
    {
        // Waits a short time for a frame and returns "none" if nothing came. Otherwise the result
        // names the frame, such as "3/30", so a failed comparison tells what was sent.
        auto frame = server.ReadFrame(60);
        return frame ? std::to_string(frame->group) + "/" + std::to_string(frame->subtype) : "none";
    }
    // A 3/30 answer with entries of (id, kind, amount).
    static std::vector<uint8_t> Entries(const std::vector<std::tuple<uint8_t, uint8_t, uint32_t>>& entries)
    {
        // The entry count is a single byte, so a list of more than 255 entries would wrap.
        std::vector<uint8_t> body{static_cast<uint8_t>(entries.size())};
        for (const auto& [id, kind, amount] : entries)
        {
            body.insert(body.end(), {id, 0, 0, kind});
            // The amount is written lowest byte first: 300 becomes 2C 01 00 00.
            for (int32_t i = 0; i < 4; ++i)
                body.push_back(static_cast<uint8_t>(amount >> (8 * i)));
            // The rest of an entry is zero. With 4 bytes of head, 4 of amount and these 19 an
            // entry takes 27 bytes, so two entries make a body of 55.
            body.insert(body.end(), 7 + 8 + 4, 0);
        }
        return body;
    }
    void Receive(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body, const std::function<bool()>& done)
    {
        // A failed ASSERT leaves this helper only; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_TRUE(server.SendFrame(group, subtype, body));
        // The condition has to be one that the answer makes true. If it already holds before the
        // frame is handled, success says nothing about the answer.
        ASSERT_TRUE(NetTest::PumpUntil(done, 2000));
    }

    EchoTextSource texts;
    TipWindow* tip = nullptr;
    DialogWindow* dialog = nullptr;
    FormationWindow* window = nullptr;
    SlotUpgradePanel* panel = nullptr;
    uint32_t handle = 0;
    LoopbackGameServer server;
};

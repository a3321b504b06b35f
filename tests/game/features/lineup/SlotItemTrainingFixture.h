// Window 28's test fixture: the window with its named widgets, registered with the tip window,
// the loopback game server, the server clock the test sets, stage hooks that record their calls
// and 4/52 replies delivered to the lineup handlers. Unit 3 has an entry record of kind 5 (name
// text 500), unit 4 one of kind 1; item rows 0 and 1 are slot items (quality 3, row 0 at level
// byte 1 with 250 experience), row 2 an item of another kind. Texts echo "t" and their id.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace training_fixture
{
using NuvraEngine::GameObject;
using SlotText = NuvraEngine::UI::Text;

// The constructor hands this to DataMgr as the server clock. As it is fixed, the end times built
// by DateIn do not depend on when the test runs.
constexpr double kServerTime = 46000.5;

// What the stage hooks were asked, one line a call.
inline std::vector<std::string>& StageCalls()
{
    // The static lives in an inline function, so all files that include this header share one
    // list, and the hooks reach it without a capture. The fixture's destructor empties it, so a
    // test sees only its own calls.
    static std::vector<std::string> calls;
    return calls;
}

// Hooks that only write down what they were asked. The fixture does not install them itself: a
// test passes them to SetStageHooks before it loads the window, or the calls made during loading
// are missed.
inline TrainingStageHooks RecordingStage()
{
    TrainingStageHooks hooks;
    // Optional parts appear only when they apply: slot 0 with unit type 13 and model 62 under an
    // anchor reads "load 0 13 model 62 at anchor", while model 0 and a null parent leave just
    // "load 0 13".
    hooks.load = [](int32_t slot, NuvraEngine::Transform* parent, uint16_t unitType, uint16_t modelId, SlotItemTrainingWindow*) {
        StageCalls().push_back("load " + std::to_string(slot) + " " + std::to_string(unitType) + (modelId != 0 ? " model " + std::to_string(modelId) : "") +
                               (parent != nullptr ? " at anchor" : ""));
        // There is no load to step through, so the enumerator is null.
        return static_cast<System::Collections::IEnumerator*>(nullptr);
    };
    hooks.remove = [](int32_t slot) { StageCalls().push_back("remove " + std::to_string(slot)); };
    hooks.play = [](int32_t slot, int32_t state) { StageCalls().push_back("play " + std::to_string(slot) + " " + std::to_string(state)); };
    hooks.clearAll = [] { StageCalls().push_back("clear"); };
    hooks.playEffect = [](int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent, NuvraEngine::Vector3) {
        StageCalls().push_back("effect " + std::to_string(kind) + " " + std::to_string(id) + (loop ? " looping" : "") +
                               (parent != nullptr ? " at hint" : ""));
        // The parent doubles as the effect's handle. An effect started with a parent is therefore
        // later recorded as "stop", and one started without a parent hands back null, which
        // stopEffect records as "stop null".
        return static_cast<System::Object*>(parent);
    };
    hooks.stopEffect = [](System::Object* handle) { StageCalls().push_back(handle != nullptr ? "stop" : "stop null"); };
    return hooks;
}

// Tests derive from this class. The constructor prepares data and managers only; the connection
// and the window are made on demand, by LoadedWindow in one go or by Connect and BuildWindow
// separately.
class SlotItemTrainingFixture : public ApiTest
{
protected:
    SlotItemTrainingFixture() : texts("t")
    {
        // Clears what an earlier test left in the singletons, so it has to come before any of the
        // rows below are stored.
        Reset();
        RegisterPromptViewClasses();
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        RegisterSlotItemTrainingClasses();
        // Puts the lineup handlers into NetClient's table, where Deliver looks them up by group
        // and subtype.
        LineupHandlers::Register();
        PlayerVarMgr::RegisterHandlers();
        texts.Set(SlotItemTrainingWindow::kCountdownText, "left %112&0%");
        TextUtil::SetTextSource(&texts);
        // Fills argument marks in texts: the number after the ampersand arrives as the parameter
        // and is an index into args, so "%112&0% +%112&1%" with a name and a gain becomes "t5005
        // +234". Another code, null args or an index outside the array returns false and leaves
        // value untouched.
        TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args) {
            if (code != TextUtil::kArgumentKind || args == nullptr || parameter < 0 || parameter >= args->GetLength())
                return false;
            value = args->At(parameter)->ToString();
            return true;
        });
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* holder = NewObject("Tip");
        // Made inactive before the component goes on, so the tip window starts on an inactive
        // object. Tests read its queue of tips instead of what it shows.
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        // The wait manager is not among the singletons that Reset destroys, so requests still
        // waiting from another test are cleared separately, here and in the destructor.
        RequestWaitMgr::get_Instance()->ClearAll();

        ScannedRows<ItemRow> items;
        // Item 1 has the type of a slot item and item 3 another type. Bag rows 0 and 1 both hold
        // item 1 and row 2 holds item 3, so a test has two usable rows and one of the wrong kind.
        for (const auto& [id, kind] : std::vector<std::pair<uint16_t, uint8_t>>{{1, 151}, {3, 160}})
        {
            ItemRow row{};
            row.Init(0);
            row.id = id;
            row.type = kind;
            row.grade = 3;
            items.push_back(row);
        }
        auto* array = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            array->At(static_cast<int32_t>(i)) = items[i];
        DataMgr::get_Instance()->StoreItemRows(array);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(0);
        const uint16_t ids[] = {1, 1, 3};
        for (int32_t i = 0; i < 3; ++i)
        {
            PlayerRowRecord row = PlayerRowRecord::NewRow();
            row.id = ids[i];
            row.byteA = 1;
            // byteD is the level byte and pair[1] the experience. Row 1 has 0 in both, so the two
            // rows of the same item can be told apart.
            row.byteD = i == 0 ? 1 : 0;
            row.pair[1] = i == 0 ? 250 : 0;
            player->SetItemRow(i, row);
        }
        std::vector<EntryRecord> entries;
        // The ids must agree with the units stored further down, where roster slot s gets dataId
        // 10 + s: slot 3 finds entry 13 and slot 4 entry 14.
        for (const auto& [id, kind] : std::vector<std::pair<uint16_t, uint8_t>>{{13, 5}, {14, 1}})
        {
            EntryRecord record{};
            record.id = id;
            record.kind = kind;
            record.nameTextId = id == 13 ? 500 : 501;
            entries.push_back(record);
        }
        LineupTables::get_Instance()->StoreEntries(entries.data(), static_cast<int32_t>(entries.size()));
        for (uint8_t slot = 3; slot <= 4; ++slot)
        {
            PlayerRow unit{};
            unit.dataId = static_cast<uint16_t>(10 + slot);
            unit.valueA = 30;
            player->StoreUnit(slot, unit);
        }
        DataMgr::get_Instance()->SetServerTime(kServerTime);
    }
    // The client closes before the server stops, and only if Connect got through. The hooks, the
    // resolver and the text source are static and would outlive the fixture, so they are put back
    // to empty. The text source in particular points at the member texts, which is destroyed right
    // after this body.
    ~SlotItemTrainingFixture() override
    {
        if (connected)
            NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        SlotItemTrainingWindow::SetStageHooks({});
        StageCalls().clear();
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTextSource(nullptr);
    }
    // UIMgr and RequestWaitMgr are not reset here: the constructor attaches a new UIMgr, and the
    // wait manager is cleared on its own.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        PaidActionMgr::DestroyInstance();
    }

    // The server has to listen before the client connects. A failed assertion returns from this
    // method only, so the caller runs on, and connected stays false, which keeps the destructor
    // from closing a client that never connected.
    void Connect()
    {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
        connected = true;
    }

    std::string NextRequest(int32_t ms = 1000)
    {
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(ms);
        if (!frame.has_value())
            return "<none>";
        std::string text = std::to_string(frame->group) + "/" + std::to_string(frame->subtype) + ":";
        for (uint8_t byte : frame->body)
            text += " " + std::to_string(byte);
        return text;
    }

    // The window with every slot widget, the level lock and the panel's widgets; each main
    // button holds its label.
    SlotItemTrainingWindow* BuildWindow()
    {
        GameObject* root = NewObject(SlotItemTrainingWindow::kName);
        // Creates a named object under the given parent. The widgets are told apart by these
        // names, so they are built from the window's own constants.
        const auto child = [&](const std::string& name, GameObject* parent) {
            GameObject* object = NewObject(name.c_str());
            object->get_transform()->SetParent(parent->get_transform(), false);
            return object;
        };
        for (int32_t slot = 0; slot < SlotItemTrainingWindow::kSlotCount; ++slot)
        {
            // A slot's widgets are direct children of the root and not grouped under a slot
            // object. The prefix alone, "Slot0" or "Slot1", keeps the slots apart.
            const std::string prefix = "Slot" + std::to_string(slot);
            for (const char* part : {SlotItemTrainingWindow::kOwnerNamePart, SlotItemTrainingWindow::kItemQualityPart,
                                     SlotItemTrainingWindow::kItemLevelPart, SlotItemTrainingWindow::kItemNamePart,
                                     SlotItemTrainingWindow::kExperiencePart, SlotItemTrainingWindow::kCountdownPart,
                                     SlotItemTrainingWindow::kRatePart, SlotItemTrainingWindow::kBonusBPart,
                                     SlotItemTrainingWindow::kBonusAPart})
                child(prefix + part, root)->AddComponent<SlotText>();
            child(prefix + SlotItemTrainingWindow::kExperienceBarPart, root)->AddComponent<NuvraEngine::UI::Image>();
            child(prefix + SlotItemTrainingWindow::kItemFramePart, root)->AddComponent<NuvraEngine::UI::Image>();
            // Tint names are numbered from 1, so the loop includes kTintCount.
            for (int32_t i = 1; i <= TrainingSlotView::kTintCount; ++i)
                child(prefix + SlotItemTrainingWindow::kTintPart + std::to_string(i), root)->AddComponent<NuvraEngine::UI::Image>();
            GameObject* icon = child(prefix + SlotItemTrainingWindow::kItemIconPart, root);
            icon->AddComponent<NuvraEngine::RectTransform>();
            icon->AddComponent<NuvraEngine::UI::Image>();
            GameObject* main = child(prefix + SlotItemTrainingWindow::kMainButtonPart, root);
            main->AddComponent<NuvraEngine::UI::Image>();
            main->AddComponent<NuvraEngine::UI::Button>();
            // The label has to be a child of the button, since Label finds it through
            // GetComponentInChildren.
            child("Label", main)->AddComponent<SlotText>();
            for (const char* part : {SlotItemTrainingWindow::kItemButtonPart, SlotItemTrainingWindow::kOwnerButtonPart})
                child(prefix + part, root)->AddComponent<NuvraEngine::UI::Button>();
            // These are plain objects without a widget of their own. The placeholder is the
            // exception and receives its image just below, looked up again by name because the
            // loop keeps no pointer to it.
            for (const char* part : {SlotItemTrainingWindow::kSparePart, SlotItemTrainingWindow::kItemDetailsPart,
                                     SlotItemTrainingWindow::kPlaceholderPart, SlotItemTrainingWindow::kHintPart,
                                     SlotItemTrainingWindow::kModelAnchorPart})
                child(prefix + part, root);
            GameObject* placeholder = root->get_transform()->Find(System::String::NewUtf8((prefix + SlotItemTrainingWindow::kPlaceholderPart).c_str()))->get_gameObject();
            placeholder->AddComponent<NuvraEngine::UI::Image>();
        }
        for (const char* name : SlotItemTrainingWindow::kDecorationNames)
            child(name, root)->AddComponent<NuvraEngine::UI::Image>();
        child(SlotItemTrainingWindow::kLevelLockName, root);
        // From here on the parent is the panel and not the root, so its texts, bar, images and
        // buttons hang one level deeper than the slots' widgets.
        GameObject* panel = child(SlotItemTrainingWindow::kPanelName, root);
        for (const char* name : SlotItemTrainingWindow::kPanelTextNames)
            child(name, panel)->AddComponent<SlotText>();
        for (const char* name : SlotItemTrainingWindow::kOptionLabelNames)
            child(name, panel)->AddComponent<SlotText>();
        child(SlotItemTrainingWindow::kPanelExperienceBarName, panel)->AddComponent<NuvraEngine::UI::Image>();
        for (const char* name : SlotItemTrainingWindow::kPanelImageNames)
            child(name, panel)->AddComponent<NuvraEngine::UI::Image>();
        child(SlotItemTrainingWindow::kPanelCloseName, panel)->AddComponent<NuvraEngine::UI::Button>();
        for (const char* name : SlotItemTrainingWindow::kOptionNames)
            child(name, panel)->AddComponent<NuvraEngine::UI::Button>();
        // The component goes on last, when the whole tree stands, and the window is initialised
        // before it is registered. Widgets added after this point would come too late for
        // InitAfterLoad.
        auto* window = root->AddComponent<SlotItemTrainingWindow>();
        window->InitAfterLoad();
        // An EXPECT, because the fatal ASSERT form returns without a value and cannot be used in a
        // method that returns a pointer.
        EXPECT_TRUE(ui->RegisterWindow(SlotItemTrainingWindow::kWindowId, window));
        return window;
    }

    static System::ArrayOf<int32_t>* Zero()
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = 0;
        return args;
    }

    // The server date the seconds after the server clock.
    static double DateIn(double seconds) { return DataMgr::get_Instance()->GetServerNow().ToOADate() + seconds / 86400.0; }
    // Stores an absolute end date under the player variable key. Dates count in days, so 3600
    // seconds add 3600 / 86400, about 0.0417. With 0 the end equals the server clock, which means
    // finished.
    static void EndsIn(uint8_t key, double seconds) { PlayerVarMgr::get_Instance()->SetDoubleVar(key, DateIn(seconds)); }

    static void Deliver(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        // The handler is called directly and not through the socket, so the reply has been handled
        // in full when Deliver returns. Without a registered handler the assertion ends the method
        // before the call.
        void (*handler)(Packet&) = NetClient::GetHandler(LineupHandlers::kGroup, subtype);
        ASSERT_NE(handler, nullptr);
        Packet packet = HandlerPacket(LineupHandlers::kGroup, subtype, body);
        handler(packet);
    }

    // A mode-1 4/52 status reply for the current slot.
    static void Status(uint8_t owner, uint16_t row, uint8_t bonusB = 0, int32_t bonusA = 0, uint8_t option = 0)
    {
        // The order and widths must match what the handler reads: mode, owner, two bytes of row,
        // bonusB, four bytes of bonusA and the option, ten bytes in all. The body names no slot,
        // so which slot it fills depends on when it is delivered.
        Deliver(LineupHandlers::kItemSlots,
                FrameWriter().PutByte(1).PutByte(owner).PutUInt16(row).PutByte(bonusB).PutUInt32(static_cast<uint32_t>(bonusA)).PutByte(option).Body());
    }

    // Loaded against the loopback server: slot 0 with unit 3 and item row 0 on option 1, its end
    // time the seconds ahead (finished at 0), slot 1 empty.
    SlotItemTrainingWindow* LoadedWindow(double slot0Ends = 0)
    {
        // The connection and both end times must be ready before Show, which sends the first
        // request. Variables 5 and 6 hold the end times of slots 0 and 1.
        Connect();
        EndsIn(5, slot0Ends);
        EndsIn(6, 0);
        SlotItemTrainingWindow* window = BuildWindow();
        window->Show(Zero());
        // The slots load one after the other: Show asks for slot 0, its reply makes the window ask
        // for slot 1, and the second reply, with owner 255 and row 0xFFFF, leaves that slot empty.
        // Both requests are read and dropped here, so a test's first NextRequest sees what the
        // test itself caused.
        NextRequest();
        Status(3, 0, 0, 0, 1);
        NextRequest();
        Status(255, 0xFFFF);
        return window;
    }

    // A missing widget or text becomes "<null>", so a failed comparison prints that instead of
    // crashing the test.
    static std::string Shown(SlotText* text) { return text == nullptr || text->get_text() == nullptr ? "<null>" : text->get_text()->ToUtf8(); }
    static std::string Label(const TrainingSlotView& view)
    {
        // Needs a view whose main button was found; only the label under it may be missing.
        return Shown(view.mainButton->get_gameObject()->GetComponentInChildren<SlotText>());
    }

    EchoTextSource texts;
    LoopbackGameServer server;
    // Set by Connect once both of its steps succeed, and read by the destructor to decide whether
    // there is a client to close.
    bool connected = false;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};
} // namespace training_fixture

// The entry training windows' group-4 replies through the network client's handler table: 4/21
// to window 27 (the tip of its code, the multiplier without booster A, the full refresh or, after
// a failed transfer that used up a booster B, the boosters alone) and 4/31 to window 25 (the
// offered options, a selection whose option went away cleared); short bodies and unregistered
// windows change nothing.
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/windows/bag/BagMgr.h"
#include "game/windows/entrytraining/AttributeDrawWindow.h"
#include "game/windows/entrytraining/EntryTrainingHandlers.h"
#include "game/windows/entrytraining/SlotTransferWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/windows/items/ItemFixtures.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& TrainingTips()
{
    static std::vector<std::string> tips;
    return tips;
}

class EntryTrainingHandlersTest : public ApiTest
{
protected:
    EntryTrainingHandlersTest()
    {
        RegisterEntryTrainingClasses();
        EntryTrainingHandlers::Register();
        Reset();
        ItemFixtures::Store({ItemFixtures::Row(SlotTransferWindow::kBoosterA, 1),
                             ItemFixtures::Row(SlotTransferWindow::kBoosterB, 1)});
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            TrainingTips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
    }
    ~EntryTrainingHandlersTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        Reset();
    }
    static void Reset()
    {
        TrainingTips().clear();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
    }
    // The bag holds count a of booster A and count b of booster B (0: none).
    static void Own(uint8_t a, uint8_t b)
    {
        BagMgr::DestroyInstance();
        if (a != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(SlotTransferWindow::kBoosterA, a), 1);
        if (b != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(SlotTransferWindow::kBoosterB, b), 2);
    }
    static void Deliver(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        void (*handler)(Packet&) = NetClient::GetHandler(EntryTrainingHandlers::kGroup, subtype);
        ASSERT_NE(handler, nullptr);
        Packet packet = HandlerPacket(EntryTrainingHandlers::kGroup, subtype, body);
        handler(packet);
    }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(EntryTrainingHandlersTest, TheSlotTransferResultShowsItsTipAndRefreshesTheWindow)
{
    // Before the reply: entry 5, candidate 9, slot 3, both boosters on, one booster B owned.
    struct Case
    {
        std::vector<uint8_t> body;
        uint8_t ownedA, ownedB; // what the bag holds when the reply arrives
        const char* tip;        // "" for none
        uint8_t candidate;      // 9: kept, 0: the full refresh
        float multiplier;
        bool boosterA, boosterB;
        int32_t remembered;
    } cases[] = {
        {{1}, 2, 1, "7 #20867", 0, 1.5f, true, true, 1},
        {{12}, 2, 1, "7 #68723", 0, 1.5f, true, true, 1},
        {{4}, 2, 0, "7 #68716", 9, 1.5f, true, false, 0},  // booster B used up: boosters only
        {{1}, 2, 0, "7 #20867", 0, 1.5f, true, false, 0},  // code 1 always refreshes in full
        {{0}, 0, 1, "", 0, 1.0f, false, true, 1},          // no booster A left: multiplier 1.0
        {{13}, 1, 1, "", 0, 1.5f, true, true, 1},
        {{}, 0, 0, "", 9, 1.5f, true, true, 1},            // empty body refused
    };
    auto* window = NewObject("UI027")->AddComponent<SlotTransferWindow>();
    Deliver(EntryTrainingHandlers::kTransferResult, {1}); // no window 27 yet: nothing
    EXPECT_EQ(TrainingTips().size(), 0u);
    ASSERT_TRUE(ui->RegisterWindow(SlotTransferWindow::kWindowId, window));
    for (const Case& c : cases)
    {
        Own(2, 1);
        window->Select(5, 9, 3);
        window->SetBoosters(true, true);
        window->RememberBoosterCount();
        Own(c.ownedA, c.ownedB);
        TrainingTips().clear();
        Deliver(EntryTrainingHandlers::kTransferResult, c.body);
        const std::string what = c.body.empty() ? "empty" : std::to_string(c.body[0]);
        EXPECT_EQ(TrainingTips(), c.tip[0] ? std::vector<std::string>{c.tip} : std::vector<std::string>{}) << what;
        EXPECT_EQ(window->GetCandidate(), c.candidate) << what;
        EXPECT_EQ(window->GetLastLine(), -1) << what;
        EXPECT_EQ(window->GetMainEntry(), 5) << what;
        EXPECT_EQ(window->GetSlotPosition(), 3) << what;
        EXPECT_FLOAT_EQ(window->GetRateMultiplier(), c.multiplier) << what;
        EXPECT_EQ(window->IsBoosterAOn(), c.boosterA) << what;
        EXPECT_EQ(window->IsBoosterBOn(), c.boosterB) << what;
        EXPECT_EQ(window->GetRememberedBoosterCount(), c.remembered) << what;
    }
    for (int32_t code = 0; code < 256; ++code)
        EXPECT_EQ(SlotTransferWindow::TransferResultText(static_cast<uint8_t>(code)) != 0, code >= 1 && code <= 12);
}

TEST_F(EntryTrainingHandlersTest, TheDrawOptionsReachWindow25AndAnEmptiedSelectionIsCleared)
{
    auto* window = NewObject("UI025")->AddComponent<AttributeDrawWindow>();
    ASSERT_TRUE(ui->RegisterWindow(AttributeDrawWindow::kWindowId, window));
    const std::vector<uint8_t> options = FrameWriter().PutUInt16(501).PutUInt16(0).PutUInt16(0xFFFF).Body();
    struct Case
    {
        std::vector<uint8_t> body;
        uint8_t selectedBefore;
        uint16_t first;
        uint8_t selectedAfter;
        bool highlighted, reload;
    } cases[] = {
        {options, 2, 501, 0, false, true},  // the selected option went away
        {options, 3, 501, 3, true, true},
        {options, 0, 501, 0, false, true},
        {std::vector<uint8_t>(options.begin(), options.end() - 1), 2, 0, 2, true, false}, // cut short
        {{}, 1, 0, 1, true, false},
    };
    for (const Case& c : cases)
    {
        const uint16_t none[AttributeDrawWindow::kOptionCount] = {};
        window->OnOptionIds(none);
        window->ClearReloadModels();
        window->SelectSlot(c.selectedBefore);
        Deliver(EntryTrainingHandlers::kDrawOptions, c.body);
        const std::string what = std::to_string(c.body.size()) + " bytes, slot " + std::to_string(c.selectedBefore);
        EXPECT_EQ(window->GetOfferedId(0), c.first) << what;
        EXPECT_EQ(window->GetOfferedId(2), c.reload ? 0xFFFF : 0) << what;
        EXPECT_EQ(window->GetSelectedSlot(), c.selectedAfter) << what;
        EXPECT_EQ(window->IsHighlighted(), c.highlighted) << what;
        EXPECT_EQ(window->GetReloadModels(), c.reload) << what;
    }
}

// The tip window (window 5): floating-tip queueing and slots, announcements, the item tip and the
// sliding panel, frame by frame.
#include "game/data/DataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/prompts/PromptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives one TipWindow by hand and compares its queues, texts and positions after chosen amounts
// of time. Show, called directly or through PromptMgr, hands over a text with a style: 7 floats, 8
// is announced, 9 is the item tip and 12 the sliding panel. Time passes only through UpdateFor, so
// the results don't depend on the speed of the machine. The tests that call OnVisible themselves
// do so before their first Show.
class TipWindowTest : public ApiTest
{
protected:
    TipWindowTest()
    {
        ui = UIMgr::Attach(NewObject("UIMgr"));
        holder = NewObject("Tips");
        holder->SetActive(false);
        tips = holder->AddComponent<TipWindow>();
        tips->OnInit();
        // PromptMgr is given no window, so the test that goes through it relies on this
        // registration; the others call the window directly.
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tips));
    }
    ~TipWindowTest() override { UIMgr::ResetStatics(); }

    // Copies the waiting tips, oldest first, so that a whole queue can be compared at once.
    std::vector<std::string> Queued() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < tips->GetFloatQueueCount(); ++i)
            texts.push_back(Shown(tips->GetFloatQueued(i)));
        return texts;
    }
    // Frames of the given length until seconds have passed.
    void Run(float seconds, float frame = 0.05f)
    {
        // The small margin absorbs rounding in the summed time, which could otherwise add a frame:
        // 0.2 seconds at 0.05 should give four frames, not five.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame)
            tips->UpdateFor(frame);
    }

    UIMgr* ui = nullptr;
    NuvraEngine::GameObject* holder = nullptr;
    TipWindow* tips = nullptr;
};
} // namespace

TEST_F(TipWindowTest, ATextEqualToTheLastQueuedIsQueuedOnceAndTheQueueIsBounded)
{
    PromptMgr* prompts = PromptMgr::get_Instance();
    prompts->ShowMessage(7, Text("same"));
    prompts->ShowMessage(7, Text("same"));
    prompts->ShowMessage(7, Text("other"));
    // Only the last queued text is compared, so "same" is accepted again once "other" stands
    // between. The empty text after it is not queued.
    prompts->ShowMessage(7, Text("same"));
    prompts->ShowMessage(7, Text(""));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"same", "other", "same"}));
    EXPECT_TRUE(tips->IsShown());
    EXPECT_TRUE(tips->IsFloatActive());

    // No update runs, so no tip leaves the queue by being shown. With 3 texts waiting and 40 added
    // there are 43 for 32 places; the oldest 11 go, which are the first three and tips 0 to 7.
    for (int32_t i = 0; i < 40; ++i)
        tips->AddFloatingTip(Text(("tip " + std::to_string(i)).c_str()));
    ASSERT_EQ(tips->GetFloatQueueCount(), TipWindow::kQueueLimit);
    EXPECT_EQ(Shown(tips->GetFloatQueued(0)), "tip 8");
    EXPECT_EQ(Shown(tips->GetFloatQueued(31)), "tip 39");
}

TEST_F(TipWindowTest, AQueuedTipWaitsUntilTheOtherSlotIsFreeOrOldEnough)
{
    tips->Show(7, Text("first"), 0, false);
    tips->Show(7, Text("second"), 0, false);
    // One frame starts one tip, although both slots are free.
    tips->UpdateFor(0.05f);
    EXPECT_TRUE(tips->GetSlot(0)->IsActive());
    EXPECT_EQ(Shown(tips->GetSlot(0)->GetText()), "first");
    EXPECT_FALSE(tips->GetSlot(1)->IsActive());

    // Brackets the waiting time: about 2.15 seconds after the first update the second tip still
    // waits, and 0.2 seconds later it has its slot.
    Run(2.1f);
    EXPECT_FALSE(tips->GetSlot(1)->IsActive());
    EXPECT_TRUE(tips->GetSlot(0)->IsRisen());
    Run(0.2f);
    EXPECT_TRUE(tips->GetSlot(1)->IsActive());
    EXPECT_EQ(Shown(tips->GetSlot(1)->GetText()), "second");

    // Both slots clear at their life's end and the display stops.
    Run(3.2f);
    EXPECT_FALSE(tips->GetSlot(0)->IsActive());
    EXPECT_FALSE(tips->GetSlot(1)->IsActive());
    EXPECT_FALSE(tips->IsFloatActive());
    // The cleared text is empty and not null, which Shown would print as "<null>".
    EXPECT_EQ(Shown(tips->GetSlot(0)->GetText()), "");
}

TEST_F(TipWindowTest, UrgentAnnouncementsComeFirstAndEachScrollsOut)
{
    tips->OnVisible(true);
    // Both sizes are set before the first announcement starts, because its start position and the
    // end of its fast part depend on them.
    tips->marqueeWidth = 10.0f;
    tips->marqueeLeadIn = 2.0f;
    tips->Show(8, Text("old"), 0, false);
    tips->Show(8, Text("older"), 0, false);
    tips->UpdateFor(0.02f);
    EXPECT_EQ(Shown(tips->GetMarqueeText()), "old");
    // An urgent text doesn't interrupt the one being scrolled; it goes ahead of "older", which is
    // still waiting.
    tips->Show(8, Text("urgent"), 0, true);
    // Start x = 10 / 2 + 18 = 23, fast steps of 1 down to 21, then steps of 0.5.
    tips->UpdateFor(0.02f);
    // The update that started "old" only placed it at 23, so this is its first step.
    EXPECT_FLOAT_EQ(tips->GetMarqueeX(), 22.0f);
    tips->UpdateFor(0.02f);
    tips->UpdateFor(0.02f);
    // One more fast step reaches 21, which is the start less the lead-in of 2, and the next is a
    // slow one to 20.5.
    EXPECT_FLOAT_EQ(tips->GetMarqueeX(), 20.5f);
    // The limit of 200 frames ends the loop even if the text never scrolls out.
    for (int32_t i = 0; i < 200 && tips->IsMarqueeVisible(); ++i)
        tips->UpdateFor(0.02f);
    EXPECT_FALSE(tips->IsMarqueeVisible());
    // The frame that hides one text doesn't start the next, so a further update is needed.
    tips->UpdateFor(0.02f);
    EXPECT_EQ(Shown(tips->GetMarqueeText()), "urgent");
    EXPECT_EQ(tips->GetMarqueeQueueCount(), 1);
}

TEST_F(TipWindowTest, OtherStylesOnlyShowTheWindowAndTheItemTipKeepsItsLastName)
{
    tips->OnVisible(true);
    for (int32_t style : {10, 11, 3})
    {
        tips->Show(style, Text("ignored"), 4, false);
        EXPECT_TRUE(tips->IsShown());
        EXPECT_EQ(tips->GetTipText(), nullptr);
        EXPECT_EQ(tips->GetFloatQueueCount(), 0);
    }
    // The picture tag is removed from the message, and only the words after it are expected.
    tips->Show(9, Text("<quad name=coin/>You got it"), 0, false);
    EXPECT_TRUE(tips->IsItemTipVisible());
    EXPECT_EQ(Shown(tips->GetItemTipMessage()), "You got it");
    EXPECT_EQ(tips->GetItemTipNameText(), nullptr);
    // Visible after 2.9 seconds and gone after 3.1, so the item tip's time ends between the two.
    Run(2.9f);
    EXPECT_TRUE(tips->IsItemTipVisible());
    Run(0.2f);
    EXPECT_FALSE(tips->IsItemTipVisible());
    tips->UpdateFor(0.05f);
    EXPECT_FALSE(tips->IsItemTipActive());
    EXPECT_EQ(Shown(tips->GetItemTipMessage()), "");
}

TEST_F(TipWindowTest, ThePanelSlidesInHoldsAndSlidesOut)
{
    tips->OnVisible(true);
    tips->panelWidth = 100.0f;
    tips->Show(12, Text("Panel"), 0, false);
    EXPECT_TRUE(tips->IsPanelVisible());
    // The first update places the panel one width to the left. Each later quarter second moves it
    // by 25, so it stands at -75 after the second and at 0 after three more.
    tips->UpdateFor(0.25f);
    EXPECT_FLOAT_EQ(tips->GetPanelX(), -100.0f);
    tips->UpdateFor(0.25f);
    EXPECT_FLOAT_EQ(tips->GetPanelX(), -75.0f);
    Run(0.75f, 0.25f);
    EXPECT_EQ(tips->GetPanelState(), 1);
    EXPECT_FLOAT_EQ(tips->GetPanelX(), 0.0f);
    // The hold lasts through these eight frames, and the next one begins the slide out.
    Run(2.0f, 0.25f);
    tips->UpdateFor(0.25f);
    EXPECT_EQ(tips->GetPanelState(), 2);
    Run(1.25f, 0.25f);
    EXPECT_FALSE(tips->IsPanelVisible());
    // The panel leaves on the far side, at +100, and doesn't go back to where it came from.
    EXPECT_FLOAT_EQ(tips->GetPanelX(), 100.0f);
    tips->UpdateFor(0.25f);
    EXPECT_FALSE(tips->IsPanelActive());
    EXPECT_EQ(Shown(tips->GetPanelMessage()), "");
}

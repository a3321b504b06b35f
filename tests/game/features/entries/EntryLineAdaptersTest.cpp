// The pager line adapter that windows 15 and 22 share: a page goes to window 15 while that window
// is on screen and to window 22 otherwise, with its line; a pager scrolled through 50 lines hands
// each page's line to window 22's model slots (line modulo 3).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test fresh UI statics and entry lists, plus helpers that build windows 15 and 22 and
// register them through ui. A test that replaces the UI manager must reassign ui before calling a
// helper, or the window goes to the old manager.
class EntryLineAdaptersTest : public ApiTest
{
protected:
    EntryLineAdaptersTest()
    {
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        EntryListMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
    }
    ~EntryLineAdaptersTest() override
    {
        EntryListMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }
    UnitTrainingWindow* Training(bool active)
    {
        NuvraEngine::GameObject* root = NewObject("Training");
        // The active state is what separates a shown window 15 from a hidden one; both are
        // registered, so being registered is not enough to receive the page.
        root->SetActive(active);
        auto* window = root->AddComponent<UnitTrainingWindow>();
        EXPECT_TRUE(ui->RegisterWindow(UnitTrainingWindow::kWindowId, window));
        return window;
    }
    UnitUpgradeWindow* Upgrade()
    {
        auto* window = NewObject("Upgrade")->AddComponent<UnitUpgradeWindow>();
        EXPECT_TRUE(ui->RegisterWindow(UnitUpgradeWindow::kWindowId, window));
        return window;
    }

    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(EntryLineAdaptersTest, APageGoesToAShownWindow15ElseToWindow22)
{
    enum Window15
    {
        kNone,
        kShown,
        kHidden
    };
    struct Case
    {
        Window15 training;
        bool upgrade;
        bool toTraining;
        bool toUpgrade;
    };
    // A shown window 15 takes the page even when window 22 exists. Hidden or absent, it leaves the
    // page to window 22, and with neither available the page goes nowhere.
    const Case cases[] = {
        {kShown, true, true, false},  {kHidden, true, false, true}, {kNone, true, false, true},
        {kShown, false, true, false}, {kHidden, false, false, false}, {kNone, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "training " << c.training << ", upgrade " << c.upgrade);
        // Windows registered for the previous case would still be found, so each case starts on a
        // new manager.
        EntryListMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        UnitTrainingWindow* training = c.training == kNone ? nullptr : Training(c.training == kShown);
        UnitUpgradeWindow* upgrade = c.upgrade ? Upgrade() : nullptr;
        auto* page = NewObject("Page")->AddComponent<Window15Or22Line>();
        page->Fill(4);
        if (training != nullptr)
        {
            // Comparing the match with the expected flag also checks the negative cases, where the
            // slot must not hold this page.
            EXPECT_EQ(training->GetModelAnchor(1) == page->get_transform(), c.toTraining);
        }
        if (upgrade != nullptr)
        {
            EXPECT_EQ(upgrade->modelAnchors->At(1) == page->get_transform(), c.toUpgrade);
        }
    }
}

TEST_F(EntryLineAdaptersTest, APagerScrolledThrough50LinesHandsEachPageItsLine)
{
    UnitUpgradeWindow* window = Upgrade();
    NuvraEngine::GameObject* area = NewObject("Pager", window->get_gameObject());
    auto* list = area->AddComponent<LoopScrollList>();
    NuvraEngine::GameObject* page = NewObject("Page", area);
    // The line component sits on the page given to Configure, so it has to be added before the
    // list is set up.
    page->AddComponent<Window15Or22Line>();
    list->Configure(page, UnitUpgradeWindow::kModelSlots);
    list->EnsureInit();
    ASSERT_TRUE(list->SetLineCount(50));
    for (int32_t first = 0; first + UnitUpgradeWindow::kModelSlots <= 50; ++first)
    {
        for (int32_t slot = 0; slot < UnitUpgradeWindow::kModelSlots; ++slot)
            window->modelAnchors->At(slot) = nullptr;
        list->ScrollToLine(first);
        for (int32_t row = 0; row < UnitUpgradeWindow::kModelSlots; ++row)
        {
            const int32_t line = list->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            ASSERT_EQ(window->modelAnchors->At(line % UnitUpgradeWindow::kModelSlots), list->GetRow(row)->get_transform())
                << "line " << line;
        }
    }
}

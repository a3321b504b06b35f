// The main screen's badge flags and the view they drive, and window 113's manager: the badge it
// clears and the window it hands out again after the cached one was destroyed.
#include "game/ui/UIMgr.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/badges/Window113Mgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Holds each value the badge view receives, in call order, so a test can check how often the view
// was called as well as what it was told.
std::vector<bool> s_Shown;
int32_t s_MarkersHidden = 0;

class HudBadgeMgrTest : public ApiTest
{
protected:
    // The instances go first so that no flag carries over from an earlier test. The two recorders
    // live outside the fixture and keep their contents between tests, so they are reset by hand.
    HudBadgeMgrTest()
    {
        HudBadgeMgr::DestroyInstance();
        Window113Mgr::DestroyInstance();
        s_Shown.clear();
        s_MarkersHidden = 0;
        HudBadgeMgr::SetBadgeView([](bool shown) { s_Shown.push_back(shown); });
        Window113Mgr::SetMarkerHider([] { ++s_MarkersHidden; });
    }
    ~HudBadgeMgrTest() override
    {
        HudBadgeMgr::SetBadgeView(nullptr);
        Window113Mgr::SetMarkerHider(nullptr);
        HudBadgeMgr::DestroyInstance();
        Window113Mgr::DestroyInstance();
    }
};
} // namespace

TEST_F(HudBadgeMgrTest, TheBadgeShowsWhileAnyFlagIsSetAndClearingTheFifthHidesItOnlyWhenAlone)
{
    HudBadgeMgr* badges = HudBadgeMgr::get_Instance();
    badges->Refresh();
    EXPECT_EQ(s_Shown, std::vector<bool>{false});
    // Flags outside the array change nothing.
    badges->SetFlag(-1, 1);
    // kFlagCount is one past the last valid index, so together with -1 it covers both ends;
    // reading there gives 0.
    badges->SetFlag(HudBadgeMgr::kFlagCount, 1);
    EXPECT_FALSE(badges->AnyFlagSet());
    EXPECT_EQ(badges->GetFlag(HudBadgeMgr::kFlagCount), 0);

    struct Case
    {
        std::vector<int32_t> set;
        bool shownAfterClear;
    };
    // Only the badge flag is cleared, so {kBadgeFlag, 0} still shows because flag 0 stays set, and
    // {7} because flag 7 does. The empty case clears a flag that was never set.
    const Case cases[] = {{{Window113Mgr::kBadgeFlag}, false}, {{Window113Mgr::kBadgeFlag, 0}, true}, {{}, false}, {{7}, true}};
    for (const Case& c : cases)
    {
        for (int32_t i = 0; i < HudBadgeMgr::kFlagCount; ++i)
            badges->ClearFlag(i);
        for (int32_t flag : c.set)
            badges->SetFlag(flag, 1);
        // Drops whatever the setup above reported, so that only ClearHudBadge is measured.
        s_Shown.clear();
        s_MarkersHidden = 0;
        Window113Mgr::ClearHudBadge();
        EXPECT_EQ(badges->GetFlag(Window113Mgr::kBadgeFlag), 0);
        // Comparing the whole vector demands exactly one view call, even when the flag was already
        // clear.
        EXPECT_EQ(s_Shown, std::vector<bool>{c.shownAfterClear}) << c.set.size() << " flags set";
        EXPECT_EQ(badges->IsBadgeShown(), c.shownAfterClear);
        EXPECT_EQ(s_MarkersHidden, 1);
    }
}

TEST_F(HudBadgeMgrTest, TheWindowIsLookedUpAgainOnceTheCachedOneIsDestroyed)
{
    EXPECT_EQ(Window113::Find(), nullptr) << "no UI manager";
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    EXPECT_EQ(Window113::Find(), nullptr) << "not registered";
    auto* first = NewObject("Window113")->AddComponent<Window113>();
    ASSERT_TRUE(ui->RegisterWindow(Window113::kWindowId, first));
    EXPECT_EQ(Window113::Find(), first);

    // Destroyed: the registry's entry is dead too, so nothing; a new UI root's window is found.
    NuvraEngine::Object::DestroyImmediate(first->get_gameObject());
    EXPECT_EQ(Window113::Find(), nullptr);
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
    UIMgr* next = UIMgr::Attach(NewObject("UIMgr2"));
    auto* second = NewObject("Window113b")->AddComponent<Window113>();
    ASSERT_TRUE(next->RegisterWindow(Window113::kWindowId, second));
    EXPECT_EQ(Window113::Find(), second);
    // The repeated call must give the same window, with nothing changed in between.
    EXPECT_EQ(Window113::Find(), second);

    // A window 113 of another class is not handed out.
    NuvraEngine::Object::DestroyImmediate(second->get_gameObject());
    NuvraEngine::Object::DestroyImmediate(next->get_gameObject());
    UIMgr* third = UIMgr::Attach(NewObject("UIMgr3"));
    // Registration accepts a plain WindowBase under this id, so the null below comes from the
    // window's class and not from a missing entry.
    ASSERT_TRUE(third->RegisterWindow(Window113::kWindowId, NewObject("Other")->AddComponent<WindowBase>()));
    EXPECT_EQ(Window113::Find(), nullptr);
    // The fixture's destructor drops only the two badge managers, so the test removes its last UI
    // root itself.
    NuvraEngine::Object::DestroyImmediate(third->get_gameObject());
}

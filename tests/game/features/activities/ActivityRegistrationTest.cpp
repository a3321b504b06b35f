// The order of the game's registrations around the activity result listener: the activities' own
// entry registers window 88's classes, which install window 88's listener alone; the start-up's
// follower, installed after every entry, replaces it, and nothing registered with the entries
// (the session's classes, the chat's) takes it back.
#include "game/features/activities/ActivityMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "game/world/startup/GameSwitchboard.h"

#include <gtest/gtest.h>

// Kept by TestMain.cpp right after the game's registration.
extern ActivityMgr::ResultListener g_ResultListenerAfterRegistration;

TEST(ActivityRegistrationTest, TheStartUpsFollowerHearsTheResultsAfterEveryEntry)
{
    const ActivityMgr::ResultListener before = ActivityMgr::GetResultListener();
    ASSERT_NE(g_ResultListenerAfterRegistration, nullptr);
    EXPECT_NE(g_ResultListenerAfterRegistration, &Window88Mgr::OnActivityResult) << "window 88's listener alone";
    // The listener the registration left is the start-up's follower.
    InstallRequestResultFollowers();
    EXPECT_EQ(ActivityMgr::GetResultListener(), g_ResultListenerAfterRegistration);

    // The session's classes (with the chat's) and window 88's registered again leave it.
    RegisterGroup1Classes();
    RegisterChatClasses();
    RegisterWindow88Classes();
    EXPECT_EQ(ActivityMgr::GetResultListener(), g_ResultListenerAfterRegistration);
    ActivityMgr::SetResultListener(before);
}

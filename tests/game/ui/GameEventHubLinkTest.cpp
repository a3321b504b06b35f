// The game-event hub's handling of links clicked in shown texts: the hub is the link texts' click
// handler once its classes are registered, keeps a copy of each clicked link and opens the window
// a window link names through the registered UI manager.
#include "game/ui/LinkText.h"
#include "game/features/events/GameEventHub.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class GameEventHubLinkTest : public UIFrameworkTest
{
};
} // namespace

TEST_F(GameEventHubLinkTest, AClickedLinkReachesTheHubAsACopy)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    const int32_t before = hub->GetLinkClickCount();
    auto* linkText = Runtime::New<LinkText>();
    linkText->SetText(System::String::NewUtf8("[[4,3,5|open]] [[5,9|_more]]"));
    ASSERT_TRUE(linkText->HasLinks());

    linkText->OnLinkClicked(1);
    ASSERT_EQ(hub->GetLinkClickCount(), before + 1);
    EXPECT_EQ(hub->GetLastLink().kind, LinkKind::Kind5);
    EXPECT_EQ(hub->GetLastLink().args->At(0), 9);
    EXPECT_TRUE(hub->GetLastLink().underlined);

    // Outside the list nothing reaches the hub.
    linkText->OnLinkClicked(2);
    linkText->OnLinkClicked(-1);
    EXPECT_EQ(hub->GetLinkClickCount(), before + 1);

    // The hub holds a copy: changing the text's entry leaves it as clicked.
    LinkInfo changed = linkText->GetLinks()->Get(1);
    changed.start = 40;
    linkText->SetLink(1, changed);
    EXPECT_NE(hub->GetLastLink().start, 40);

    linkText->OnLinkClicked(0);
    EXPECT_EQ(hub->GetLinkClickCount(), before + 2);
    EXPECT_EQ(hub->GetLastLink().kind, LinkKind::Kind4);
}

TEST_F(GameEventHubLinkTest, AClickedWindowLinkOpensItsWindowThroughTheUIManager)
{
    UIMgr* ui = StartManager();
    ASSERT_EQ(GameEventHub::get_Instance()->GetUIMgr(), ui);
    RecordingWindow* window = RegisterTestWindow(ui, 10);
    auto* linkText = Runtime::New<LinkText>();
    linkText->SetText(System::String::NewUtf8("[[5,10|more]] [[2,10,7|open]]"));
    ASSERT_EQ(linkText->GetLinks()->GetCount(), 2);

    // A link of a kind that names no window opens nothing.
    linkText->OnLinkClicked(0);
    EXPECT_EQ(ui->GetTopWindowId(), 0);

    linkText->OnLinkClicked(1);
    ASSERT_FALSE(window->Hooks().empty());
    EXPECT_EQ(window->Hooks().back(), "show 7");
    EXPECT_EQ(ui->GetTopWindowId(), 10);
}

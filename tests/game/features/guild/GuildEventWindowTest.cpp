// Window 118's guild sign-up: what the sign-up button does for each standing of the guild (a
// message, the sign-up at once or a dialog naming the two targets), the texts of the selected
// target, and the requests 15/5, 15/29 and 15/30 read back at a loopback server.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/features/guild/GuildEventMgr.h"
#include "engine/ui/RawImage.h"
#include "game/features/guild/views/GuildEventWindow.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/GuildRecords.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using Step = GuildEventWindow::SignUpStep;

class GuildEventWindowTest : public ApiTest
{
protected:
    GuildEventWindowTest()
    {
        RegisterGuildEventClasses();
        RegisterGuildEventWindowClasses(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"));
        GuildEventMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        // Targets 40 (owned by guild 7), 41 (guild 9) and 42 (no owner).
        auto* targets = System::ArrayOf<GuildEventTarget>::New(3);
        const char* names[] = {"North", "East", "South"};
        const uint16_t owners[] = {7, 9, 0};
        for (int32_t i = 0; i < 3; ++i)
        {
            GuildEventTarget& target = targets->At(i);
            target.name = System::String::NewUtf8(names[i]);
            target.id = static_cast<uint16_t>(40 + i);
            target.ownerText = System::String::NewUtf8(owners[i] != 0 ? "Owner" : "");
            target.secondText = System::String::NewUtf8("Second");
            target.ownerGuildId = owners[i];
        }
        events = GuildEventMgr::get_Instance();
        events->SetTargets(targets);
        events->state = 0;
    }
    ~GuildEventWindowTest() override
    {
        TextUtil::SetTextSource(savedTexts);
        GuildEventMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
    }

    EchoTextSource texts{"#"};
    TextSource* savedTexts = nullptr;
    GuildEventMgr* events = nullptr;
};
} // namespace

TEST_F(GuildEventWindowTest, TheSignUpButtonFollowsTheGuildsStanding)
{
    struct Case
    {
        const char* what;
        int32_t state, selected;
        uint16_t signedUp, ownGuild;
        bool mayManage;
        Step::Kind kind;
        uint32_t text;
        uint16_t second;
    };
    for (const Case& c : {
             Case{"no data", -1, 0, 0, 7, true, Step::Nothing, 0, 0},
             Case{"already signed up for it", 0, 1, 41, 7, true, Step::Message, GuildEventWindow::kSignedUpText, 0},
             Case{"signed up, even without the right", 0, 1, 41, 7, false, Step::Message, GuildEventWindow::kSignedUpText, 0},
             Case{"no right", 0, 2, 0, 7, false, Step::Message, GuildEventWindow::kNoPermissionText, 0},
             Case{"owns it, not signed up", 0, 0, 0, 7, true, Step::Confirm, 0, 0},
             Case{"owns it, signed up elsewhere", 0, 0, 42, 7, true, Step::Ask, GuildEventWindow::kMoveOwnedText, 42},
             Case{"owns another", 0, 2, 0, 7, true, Step::Ask, GuildEventWindow::kGiveUpOwnedText, 40},
             Case{"owns another, signed up elsewhere", 0, 2, 41, 7, true, Step::Ask, GuildEventWindow::kGiveUpOwnedText, 40},
             Case{"owns none, not signed up", 0, 1, 0, 5, true, Step::Confirm, 0, 0},
             Case{"owns none, signed up elsewhere", 0, 1, 42, 5, true, Step::Ask, GuildEventWindow::kMoveSignUpText, 42},
             Case{"no guild", 0, 0, 0, 0, true, Step::Confirm, 0, 0},
         })
    {
        events->state = c.state;
        events->selectedIndex = c.selected;
        events->signedUpId = c.signedUp;
        const Step step = GuildEventWindow::DecideSignUp(*events, c.mayManage, c.ownGuild);
        EXPECT_EQ(step.kind, c.kind) << c.what;
        EXPECT_EQ(step.textId, c.text) << c.what;
        if (c.kind == Step::Ask)
        {
            EXPECT_EQ(step.firstIndex, c.selected) << c.what;
            EXPECT_EQ(step.secondId, c.second) << c.what;
        }
    }
}

// The selected target's texts: a target without an owner shows text 21461 for both, the status
// names the sign-up first, then the guild's own target; no data empties every text.
TEST_F(GuildEventWindowTest, TheTextsShowTheSelectedTargetAndItsStatus)
{
    GuildInfo info{};
    info.id = 7;
    GuildMgr::get_Instance()->SetGuildInfo(info);
    GameObject* root = NewObject("Wi118GuildEvent");
    auto* window = root->AddComponent<GuildEventWindow>();
    auto text = [&](const char* name) { return NewObject(name, root)->AddComponent<NuvraEngine::UI::Text>(); };
    window->nameText = text("Name");
    window->ownerText = text("Owner");
    window->secondText = text("Second");
    window->statusText = text("Status");
    window->countText = text("Count");
    auto shown = [&] {
        std::string line = window->nameText->get_text()->ToUtf8();
        for (NuvraEngine::UI::Text* t : {window->ownerText, window->secondText, window->statusText, window->countText})
            line += "|" + t->get_text()->ToUtf8();
        return line;
    };
    struct Case
    {
        int32_t state, selected;
        uint16_t signedUp;
        const char* line;
    };
    for (const Case& c : {Case{0, 0, 0, "North|Owner|Second|#100477|#100478"},
                          Case{0, 0, 40, "North|Owner|Second|#210477|#100478"},
                          Case{0, 1, 0, "East|Owner|Second|#100476|#100478"},
                          Case{0, 2, 0, "South|#21461|#21461|#100476|#100478"},
                          Case{-1, 0, 0, "||||"}})
    {
        events->state = c.state;
        events->selectedIndex = c.selected;
        events->signedUpId = c.signedUp;
        window->Refresh();
        EXPECT_EQ(shown(), c.line) << c.selected << " state " << c.state;
    }
}

// The confirmed sign-up sends 15/5 with the selected target's id (only for the answer 1); the
// selected target goes as 15/30, not before any data; the list is asked for with 15/29.
TEST_F(GuildEventWindowTest, TheRequestsCarryTheSelectedTargetsId)
{
    NetClient::Init();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    GameObject* root = NewObject("Wi118GuildEvent");
    auto* window = root->AddComponent<GuildEventWindow>();
    events->selectedIndex = 2;
    EXPECT_EQ(SentFrames(server, [&] { window->OnConfirm(0); window->OnConfirm(1); }, 250, 1),
              std::vector<std::string>{"15/5 42 0"});
    EXPECT_EQ(SentFrames(server, [&] { window->SendSelected(); GuildEventMgr::RequestList(); }, 250, 1),
              (std::vector<std::string>{"15/30 42 0", "15/29"}));
    events->state = -1;
    EXPECT_TRUE(SentFrames(server, [&] { window->SendSelected(); }, 250, 1).empty()) << "no data: nothing sent";
    // Without a guild nothing is owned and no right is held: the button only tells so.
    events->state = 0;
    EXPECT_TRUE(SentFrames(server, [&] { window->SignUp(); }, 250, 1).empty());
    // A show loads the picture (hidden while it loads) and asks for the list.
    window->picture = NewObject("Picture", root)->AddComponent<NuvraEngine::UI::RawImage>();
    EXPECT_EQ(SentFrames(server, [&] { window->Reload(); }, 250, 1), std::vector<std::string>{"15/29"});
    EXPECT_FALSE(window->picture->get_gameObject()->get_activeSelf());
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}

// Window 102: opening (toggles reset, the class shown on the stage, the opening sound, the random
// action held for 4.5 s), the random action's cooldown (two presses, two actions, one voice cue),
// creating (no class, a refused name, the role sent to the loopback server as 1/72 with its gender
// and class, then 1/86) and the account panel with the account and password it exists to show,
// whose card the session keeps.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/creation/views/Window102.h"
#include "game/features/session/SessionMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
// Server time is counted in days, so one second is 1/86400 of a day. The start lies a quarter into
// a day and can be held exactly in a double. At this size a double still resolves steps below a
// microsecond, far finer than the tenths of a second the tests use.
constexpr double kStart = 46000.25;
constexpr double kSecond = 1.0 / 86400.0;

// What the window is told when it asks whether the stage is still loading. It outlives a single
// test, so the fixture sets it back to false each time.
bool g_StageLoading = false;

// One log takes the stage calls, the tips and the card capture in the order they happen, so
// comparing it with a list checks the order and the absence of extra calls as well. The static
// lives as long as the process, which is why the fixture empties it before each test.
std::vector<std::string>& CreationEvents()
{
    static std::vector<std::string> s_Events;
    return s_Events;
}

std::string CreationUtf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

// Builds the window by hand with just the widgets it needs and replaces its surroundings with
// recorders. The tests call the window's handlers directly and move the server clock themselves,
// so nothing waits for real time to pass.
class RoleCreationWindowTest : public ApiTest
{
protected:
    RoleCreationWindowTest()
    {
        // The login and session singletons and the network state flag are process-wide, so what an
        // earlier test left in them is dropped before the window is built.
        LoginMgr::DestroyInstance();
        SessionMgr::DestroyInstance();
        NetClient::SetStateFlag(0);
        RegisterWindow102Classes();
        // Members are initialised before the constructor body runs, so the address of the text
        // source is already valid here.
        TextUtil::SetTextSource(&texts);
        CreationEvents().clear();
        g_StageLoading = false;
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            CreationEvents().push_back("tip " + std::to_string(style) + ":" + CreationUtf8(text));
        });
        SessionMgr::SetAccountCardCapture([] { CreationEvents().push_back("card"); });
        // The calls are matched by position. The pending and the immediate gender calls take the
        // same argument, as do the action and sound calls, so swapping two of them would still
        // compile and only put the wrong label in the log.
        Window102::SetStageCalls(Window102::StageCalls{
            [] { return g_StageLoading; },
            [](uint8_t g) { CreationEvents().push_back("pending " + std::to_string(g)); },
            [](uint8_t g) { CreationEvents().push_back("gender " + std::to_string(g)); },
            [](int32_t a) { CreationEvents().push_back("action " + std::to_string(a)); },
            [] { CreationEvents().push_back("stage"); },
            [](int32_t id) { CreationEvents().push_back("sound " + std::to_string(id)); },
            [] { CreationEvents().push_back("cue"); }});
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Creation");
        // The window has to exist before the toggles are made, because the Toggle helper parents
        // them to the window's own object.
        window = root->AddComponent<Window102>();
        GameObject* name = NewObject("Name", root);
        window->nameField = name->AddComponent<NuvraEngine::UI::InputField>();
        window->nameField->set_labelText(NewObject("Text", name)->AddComponent<UIText>());
        window->genderToggleA = Toggle("A");
        window->genderToggleB = Toggle("B");
        window->classToggle0 = Toggle("C0");
        window->classToggle2 = Toggle("C2");
        window->classToggle1 = Toggle("C1");
        window->randomActionButton = NewObject("Random", root)->AddComponent<NuvraEngine::UI::Button>();
        window->classText = NewObject("ClassText", root)->AddComponent<UIText>();
        window->accountPanel = NewObject("AccountPanel", root);
        window->accountPanelText = NewObject("AccountText", window->accountPanel)->AddComponent<UIText>();
        EXPECT_TRUE(ui->RegisterWindow(Window102::kWindowId, window));
        // Puts the clock at the start, so the seconds in a test count from the moment its window
        // is opened.
        At(0.0);
    }
    ~RoleCreationWindowTest() override
    {
        SessionMgr::SetAccountCardCapture(nullptr);
        // The client is shut down before the loopback server stops, so the connection is closed
        // from the client's side first.
        NetClient::Shutdown();
        NetClient::SetStateFlag(0);
        SessionMgr::DestroyInstance();
        server.Stop();
        Window102::SetStageCalls(Window102::StageCalls{});
        TextUtil::SetTipHandler(nullptr);
        // The text source is a member of this fixture and dies right after this body, so the
        // pointer to it must be withdrawn here.
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        LoginMgr::DestroyInstance();
    }

    NuvraEngine::UI::Toggle* Toggle(const char* name)
    {
        return NewObject(name, window->get_gameObject())->AddComponent<NuvraEngine::UI::Toggle>();
    }
    // Seconds are measured from kStart, not from the last call: At(5.0) followed by At(5.5) moves
    // the clock on by half a second.
    static void At(double seconds)
    {
        DataMgr::get_Instance()->SetServerTime(kStart + seconds * kSecond);
        DataMgr::get_Instance()->UpdateServerTime();
    }
    // The clock moves first, then one Update runs at that time, and only then is the button read.
    // Without the Update the result would be the state of an earlier frame.
    bool ButtonEnabledAt(double seconds)
    {
        At(seconds);
        window->Update();
        return window->randomActionButton->get_interactable();
    }

    // Answers a text id with the prefix and the id, such as t20539 for 20539, so the expectations
    // name the id that was asked for and not its wording.
    EchoTextSource texts{"t"};
    UIMgr* ui = nullptr;
    Window102* window = nullptr;
    LoopbackGameServer server;
};

TEST_F(RoleCreationWindowTest, OpeningResetsTheChoiceShowsClassZeroAndHoldsTheRandomActionForFourAndAHalfSeconds)
{
    // Class 1, the other gender and an old name are set first, so the checks after opening pass
    // only if the window really resets them.
    window->classToggle0->set_isOn(false);
    window->classToggle1->set_isOn(true);
    window->genderToggleA->set_isOn(false);
    window->nameField->set_text(System::String::NewUtf8("old"));
    window->OnVisible(true);
    EXPECT_TRUE(CreationUtf8(window->nameField->get_text()).empty());
    EXPECT_EQ(window->GetGender(), 0);
    EXPECT_EQ(window->GetClass(), 0);
    EXPECT_EQ(CreationUtf8(window->classText->get_text()), "t20539");
    // The stage forgets a pending gender, shows class 0 and starts; the opening sound plays.
    EXPECT_EQ(CreationEvents(), (std::vector<std::string>{"pending 255", "action 9", "stage", "sound 4001"}));
    // The times 4.4 and 4.6 enclose the 4.5 s hold and avoid the exact limit, where rounding of
    // the day fraction could decide. The frame at 9.0 shows that the button stays enabled.
    const struct
    {
        double at;
        bool enabled;
    } frames[] = {{0.0, false}, {2.0, false}, {4.4, false}, {4.6, true}, {9.0, true}};
    for (const auto& frame : frames)
        EXPECT_EQ(ButtonEnabledAt(frame.at), frame.enabled) << frame.at;

    // Each class shows its action and description.
    const struct
    {
        // Actions follow the class number, 9 for class 0, 10 for class 1 and 11 for class 2, but
        // the description ids do not: 20539, 20538 and 20540.
        NuvraEngine::UI::Toggle* toggle;
        const char* action;
        const char* text;
    } classes[] = {{window->classToggle1, "action 10", "t20538"}, {window->classToggle2, "action 11", "t20540"}};
    for (const auto& c : classes)
    {
        // All three are switched off before one is switched on, so exactly one class is selected
        // when the handler reads them. The log is cleared after that, which leaves only what the
        // handler itself records.
        window->classToggle0->set_isOn(false);
        window->classToggle1->set_isOn(false);
        window->classToggle2->set_isOn(false);
        c.toggle->set_isOn(true);
        CreationEvents().clear();
        window->OnClassChanged();
        EXPECT_EQ(CreationEvents(), std::vector<std::string>{c.action});
        EXPECT_EQ(CreationUtf8(window->classText->get_text()), c.text);
    }
}

TEST_F(RoleCreationWindowTest, AGenderChosenWhileTheStageLoadsIsKeptForIt)
{
    window->genderToggleA->set_isOn(false);
    // The same choice goes to a different stage call depending on the loading state: it is stored
    // as pending while the stage loads and applied directly once it has loaded.
    const struct
    {
        bool loading;
        const char* event;
    } cases[] = {{true, "pending 1"}, {false, "gender 1"}};
    for (const auto& c : cases)
    {
        g_StageLoading = c.loading;
        CreationEvents().clear();
        window->OnGenderChanged();
        EXPECT_EQ(CreationEvents(), std::vector<std::string>{c.event});
    }
}

TEST_F(RoleCreationWindowTest, TwoRandomActionsWithinTheCooldownPlayTwoActionsButOneVoiceCue)
{
    window->OnVisible(true);
    // Five seconds is past the opening hold of 4.5 s, so the presses below meet only their own
    // cooldown.
    At(5.0);
    window->Update();
    ASSERT_FALSE(window->IsBusy());
    CreationEvents().clear();
    Window102::OnRandomAction();
    At(5.5);
    Window102::OnRandomAction();
    // The three events are one cue and two actions. Which action is drawn is random, so each is
    // only checked to be one of the three class actions.
    ASSERT_EQ(CreationEvents().size(), 3u);
    EXPECT_EQ(CreationEvents()[0], "cue");
    for (size_t i = 1; i < 3; ++i)
        EXPECT_TRUE(CreationEvents()[i] == "action 9" || CreationEvents()[i] == "action 10" ||
                    CreationEvents()[i] == "action 11")
            << CreationEvents()[i];
    // Held until 0.9 s after the first press, not after the second.
    EXPECT_FALSE(ButtonEnabledAt(5.8));
    // The first press at 5.0 holds the button until 5.9, hence disabled at 5.8 and enabled at 6.0.
    // Had the press at 5.5 started the hold again, it would last until 6.4 and this check would
    // fail.
    EXPECT_TRUE(ButtonEnabledAt(6.0));
}

TEST_F(RoleCreationWindowTest, CreatingNeedsAClassAndANameTheCheckAccepts)
{
    NetClient::Init();
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    window->OnVisible(true);
    CreationEvents().clear();
    // Opening selected class 0, so switching it off leaves no class. The name is one that is
    // accepted further down, which makes the missing class the only reason to refuse.
    window->classToggle0->set_isOn(false);
    window->nameField->set_text(System::String::NewUtf8("Ayla"));
    window->OnCreate();
    EXPECT_EQ(CreationEvents(), std::vector<std::string>{std::string("tip 7:") + Window102::kNoClassText});
    EXPECT_FALSE(server.ReadSentFrame(1000).has_value());

    window->classToggle2->set_isOn(true);
    window->genderToggleA->set_isOn(false);
    window->genderToggleB->set_isOn(true);
    // A refused name shows its tip and sends nothing; an accepted one sends the role.
    const struct
    {
        // A name with a space gets tip 28080 and one of nine letters gets tip 28079, and both
        // empty the field. The accepted name comes last, so its frames cannot be mistaken for
        // something a refused name sent.
        const char* name;
        const char* tip;
        bool emptied;
    } cases[] = {
        {"A la", "tip 7:t28080", true},
        {"Aylaaaaaa", "tip 7:t28079", true},
        {"Ayla", nullptr, false},
    };
    for (const auto& c : cases)
    {
        CreationEvents().clear();
        window->nameField->set_text(System::String::NewUtf8(c.name));
        window->OnCreate();
        EXPECT_EQ(CreationUtf8(window->nameField->get_text()).empty(), c.emptied) << c.name;
        if (c.tip != nullptr)
        {
            EXPECT_EQ(CreationEvents(), std::vector<std::string>{c.tip}) << c.name;
            EXPECT_FALSE(server.ReadSentFrame(1000).has_value()) << c.name;
            continue;
        }
        EXPECT_TRUE(CreationEvents().empty());
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadSentFrame(1000);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->group, SessionMgr::kGroup);
        EXPECT_EQ(frame->subtype, SessionMgr::kCreateSubtype);
        FrameWriter role;
        // The body is the name, then the gender, then the class. Gender 1 and class 2 differ on
        // purpose here, as equal values would hide a swap of the two bytes.
        role.PutText(u"Ayla").PutByte(1).PutByte(2);
        EXPECT_EQ(frame->body, role.Body());
        // Frames are read in the order they were sent, so this also shows that the follow-up
        // request goes out after the role.
        frame = server.ReadSentFrame(1000);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->subtype, SessionMgr::kCreateFollowSubtype);
    }
}

TEST_F(RoleCreationWindowTest, TheAccountPanelShowsTheAccountAndItsPasswordAndKeepsACard)
{
    LoginMgr::get_Instance()->SetAccount(System::String::NewUtf8("guest_7731"));
    LoginMgr::get_Instance()->SetPassword(System::String::NewUtf8("k3y-9"));
    window->ShowAccountPanel(true);
    EXPECT_TRUE(window->accountPanel->get_activeSelf());
    // Two lines pair a label with its value, and the third is a text on its own.
    EXPECT_EQ(CreationUtf8(window->accountPanelText->get_text()), "t20296: guest_7731\nt20298: k3y-9\nt21396");
    EXPECT_EQ(CreationEvents(), std::vector<std::string>{"card"});
    window->ShowAccountPanel(false);
    EXPECT_FALSE(window->accountPanel->get_activeSelf());

    // Without an account there is no card to keep.
    SessionMgr::get_Instance()->LogOut(false);
    // Removes the card recorded by the first opening, so an empty log afterwards speaks for the
    // second opening alone.
    CreationEvents().clear();
    window->ShowAccountPanel(true);
    EXPECT_TRUE(CreationEvents().empty());
}
} // namespace

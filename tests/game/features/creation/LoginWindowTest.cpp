// Window 101: the checks of the log-in and register forms (a table of typed texts with the tip and
// the emptied field; the session manager takes the account only once they pass), the mismatch
// hint following the confirm field every frame, the server choice's states and the account query,
// the remembered accounts in the drop-down (names only, the template hidden), the social buttons
// following the social login's changes only in the registered, shown window, and the session's
// login reaching the loopback server as 1/71 once the checks pass, the password kept in the
// credential store's 0600 file.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/session/SessionMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/ios/Keychain.h"
#include "platform/kits/facebook/FB.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/support/MemoryPrefsStore.h"
#include "tools/frames/LoopbackGameServer.h"

#include "engine/core/Utilities/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
// The tips shown so far, each as "style:text", for example "7:bad account". The list outlives a
// test, so the fixture clears it.
std::vector<std::string>& LoginTips()
{
    static std::vector<std::string> s_Tips;
    return s_Tips;
}

System::String* LoginText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// A null string reads as empty, so an account that was never set and one set to empty text compare
// alike.
std::string LoginUtf8(System::String* text)
{
    return text != nullptr ? System::String::ToUtf8(text) : std::string();
}

// The account the session manager's login kept (empty: no login reached it).
std::string SessionAccount()
{
    return LoginUtf8(LoginMgr::get_Instance()->GetAccount());
}

// Builds window 101 by hand from bare objects and points its stores at places of the test's own: a
// temporary folder for the credentials and a store in memory for the preferences. Tips are caught
// by a handler, and texts are echoed as "t" and their id, so "t28073" is text 28073.
class LoginWindowTest : public ApiTest
{
protected:
    LoginWindowTest()
    {
        // The process id keeps test processes that run side by side out of each other's folder. It
        // is emptied first, since an earlier process with the same id may have left files there.
        folder = std::filesystem::temp_directory_path() / ("nuvra-login-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        Keychain::ResetForTests();
        Keychain::SetFolder((folder / "Library").string());
        ::PlayerPrefs::SetStore(&prefs);
        // The managers are dropped after the stores have been swapped, so that instances made from
        // here on work on the test's own empty stores.
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LoginMgr::DestroyInstance();
        SessionMgr::DestroyInstance();
        NetClient::SetStateFlag(0);
        RegisterWindow101Classes();
        TextUtil::SetTextSource(&texts);
        LoginTips().clear();
        // The handler stands in for the tip display and notes the style along with the text, so a
        // test checks both in one comparison.
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            LoginTips().push_back(std::to_string(style) + ":" + LoginUtf8(text));
        });
        GameObject* root = NewObject("Login");
        window = root->AddComponent<Window101>();
        window->accountField = Input("Account");
        window->passwordField = Input("Password");
        window->confirmField = Input("Confirm");
        window->mismatchHint = NewObject("Mismatch", root);
        window->rulesText = Text("Rules");
        window->formTitle = Text("Title");
        window->accountText = Text("AccountText");
        window->accountCaption = Text("Caption");
        window->serverLabel = Text("ServerName");
        window->startPanel = NewObject("Start", root);
        window->serverPanel = NewObject("Servers", root);
        window->accountPanel = NewObject("AccountPanel", root);
        window->formPanelObject = NewObject("Form", root);
        window->accountList = NewObject("AccountList", root);
        // The drop-down's first child is the template for its options: an object with a button,
        // and a text below it for the account name.
        GameObject* option = NewObject("Option", window->accountList);
        option->AddComponent<NuvraEngine::UI::Button>();
        NewObject("Label", option)->AddComponent<UIText>();
        // This id gets a text of its own, so a refused account reads "bad account" in the tips,
        // while other ids are echoed.
        texts.Set(Window101::kAccountRefusedText, "bad account");
    }
    ~LoginWindowTest() override
    {
        FB::Reset();
        // The global managers, the tip handler and the stores are let go here, while the members
        // still exist. The text source and the preferences point at members of this fixture and
        // would dangle if they stayed set after it.
        UIMgr::ResetStatics();
        CoroutineMgr::StopAll();
        SessionMgr::DestroyInstance();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LoginMgr::DestroyInstance();
        ::PlayerPrefs::SetStore(nullptr);
        Keychain::SetFolder("");
        Keychain::ResetForTests();
        std::filesystem::remove_all(folder);
    }

    // The field gets a child text as its label text. The object hangs below the window's, so the
    // window has to be made first.
    NuvraEngine::UI::InputField* Input(const char* name)
    {
        GameObject* object = NewObject(name, window->get_gameObject());
        auto* input = object->AddComponent<NuvraEngine::UI::InputField>();
        input->set_labelText(NewObject("Text", object)->AddComponent<UIText>());
        return input;
    }
    UIText* Text(const char* name) { return NewObject(name, window->get_gameObject())->AddComponent<UIText>(); }
    static std::string Of(NuvraEngine::UI::InputField* field) { return LoginUtf8(field->get_text()); }
    void Type(const std::string& account, const std::string& password)
    {
        window->accountField->set_text(LoginText(account));
        window->passwordField->set_text(LoginText(password));
    }

    std::filesystem::path folder;
    MemoryPrefsStore prefs;
    EchoTextSource texts{"t"};
    Window101* window = nullptr;
};

TEST_F(LoginWindowTest, TheLogInFormRefusesWhatTheChecksRefuseAndEmptiesOnlyFieldsOfTheWrongLength)
{
    // One character over the longest password the form takes, as the refusal below shows.
    const std::string twentyOne(21, 'p');
    struct Case
    {
        const char* account;
        std::string password;
        const char* tip;
        bool accountEmptied;
        bool passwordEmptied;
    };
    // A length out of range empties the field: "abcde" with five characters, "short" with five and
    // the password of 21. A wrong character leaves the typed text to be corrected, as in "ayla
    // ok1", "ayla!x" and "pass word". An empty password has a tip of its own, 28073, where the
    // other refused passwords give 21305.
    const Case cases[] = {
        {"abcde", "secret1", "7:bad account", true, false},
        {"", "secret1", "7:bad account", false, false},
        {"ayla ok1", "secret1", "7:bad account", false, false},
        {"ayla!x", "secret1", "7:bad account", false, false},
        {"ayla01", "", "7:t28073", false, false},
        {"ayla01", "short", "7:t21305", false, true},
        {"ayla01", twentyOne, "7:t21305", false, true},
        {"ayla01", "pass word", "7:t21305", false, false},
        {"ayla01", "secret1", nullptr, false, false},
        // The special form skips the account checks (the mark among the last three characters).
        {"ab$", "secret1", nullptr, false, false},
    };
    for (const Case& c : cases)
    {
        // Opens the form anew for each case, so each one starts from state 2 whatever the case
        // before it did.
        window->OnLogIn();
        ASSERT_EQ(window->GetState(), 2);
        Type(c.account, c.password);
        LoginTips().clear();
        // An account kept from an earlier accepted case would look like a login of this one, so it
        // is cleared before the submit.
        LoginMgr::get_Instance()->SetAccount(nullptr);
        window->OnSubmit();
        if (c.tip != nullptr)
        {
            EXPECT_EQ(LoginTips(), std::vector<std::string>{c.tip}) << c.account << " / " << c.password;
            EXPECT_EQ(SessionAccount(), "") << c.account;
        }
        else
        {
            EXPECT_TRUE(LoginTips().empty()) << c.account;
            EXPECT_EQ(SessionAccount(), c.account);
        }
        // A field is empty afterwards either because the check emptied it or because nothing was
        // typed. The second case is added here, so the table can say "not emptied" for an account
        // that was empty from the start.
        EXPECT_EQ(Of(window->accountField).empty(), c.accountEmptied || *c.account == 0) << c.account;
        EXPECT_EQ(Of(window->passwordField).empty(), c.passwordEmptied || c.password.empty()) << c.password;
        EXPECT_EQ(window->GetState(), 2);
    }
}

TEST_F(LoginWindowTest, TheRegisterFormAsksForTheSamePasswordTwiceAndItsHintFollowsEveryFrame)
{
    window->OnRegister();
    EXPECT_EQ(window->GetState(), 1);
    EXPECT_TRUE(window->IsRegisterCheckOn());
    EXPECT_TRUE(window->confirmField->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LoginUtf8(window->formTitle->get_text()), "t20302");
    Type("ayla01", "secret1");
    // The hint compares whole texts against "secret1": a part of it, "secret", counts as a
    // mismatch, and so does the longer "secret12".
    const struct
    {
        const char* confirm;
        bool hint;
    } frames[] = {{"s", true}, {"secret", true}, {"secret1", false}, {"secret12", true}};
    for (const auto& frame : frames)
    {
        window->confirmField->set_text(LoginText(frame.confirm));
        window->Update();
        EXPECT_EQ(window->mismatchHint->get_activeSelf(), frame.hint) << frame.confirm;
    }
    // The confirm field still holds "secret12" from the last frame, so the submit is refused with
    // the mismatch tip and no account is taken.
    window->OnSubmit();
    EXPECT_EQ(LoginTips(), std::vector<std::string>{"7:t21306"});
    EXPECT_EQ(SessionAccount(), "");
    window->confirmField->set_text(LoginText("secret1"));
    window->OnSubmit();
    EXPECT_EQ(SessionAccount(), "ayla01");

    // The log-in form has no confirm field and no hint to follow.
    window->OnLogIn();
    EXPECT_FALSE(window->confirmField->get_gameObject()->get_activeSelf());
    // The hint is switched off by hand and the confirm field is given a text that differs from the
    // password. If the log-in form still followed it, the update would switch the hint on again.
    window->mismatchHint->SetActive(false);
    window->confirmField->set_text(LoginText("other"));
    window->Update();
    EXPECT_FALSE(window->mismatchHint->get_activeSelf());
}

TEST_F(LoginWindowTest, AServerChosenWithoutAnAccountEndsOnTheServerPanelAndOnlyTheNextAccountPanelStays)
{
    // Without an account the choice passes through the account panel, state 3, and ends on the
    // server panel, state 4. The flag it leaves set lets the next request for state 3 through.
    window->accountField->set_text(System::String::GetEmpty());
    window->OnServerChosen();
    EXPECT_EQ(window->GetState(), 4);
    EXPECT_EQ(window->GetPreviousState(), 3);
    EXPECT_TRUE(window->IsChosenFlagSet());
    window->SetState(3);
    EXPECT_EQ(window->GetState(), 3);
    EXPECT_FALSE(window->IsChosenFlagSet());
    EXPECT_TRUE(window->accountPanel->get_activeSelf());
    // The flag was used up by the call before, so this same request is now turned into state 4.
    window->SetState(3);
    EXPECT_EQ(window->GetState(), 4);

    AccountStore::get_Instance()->SaveAccount(LoginText("ayla01"), LoginText("secret1"));
    window->accountField->set_text(LoginText("ayla01"));
    window->OnServerChosen();
    EXPECT_EQ(window->GetState(), 4);
    // With a remembered account the account panel is skipped: the state before the choice was
    // already 4, where the first choice above had passed through 3.
    EXPECT_EQ(window->GetPreviousState(), 4);
    EXPECT_TRUE(window->serverPanel->get_activeSelf());

    // Entering queries the typed account (no server listed: the query ends at once and takes its
    // wait entry away); back from the form returns to the account panel.
    window->OnEnter();
    EXPECT_EQ(window->GetState(), 5);
    EXPECT_EQ(LoginUtf8(SessionMgr::get_Instance()->GetProbeAccount()), "ayla01");
    // A wait entry left behind would keep the game waiting for an answer that never comes, so the
    // query has to take it away even when there is no server to ask.
    EXPECT_FALSE(RequestWaitMgr::get_Instance()->HasPending(0, 4, 0));
    RequestWaitMgr::get_Instance()->ClearAll();
    window->OnLogIn();
    window->OnBack();
    EXPECT_EQ(window->GetPreviousState(), 0);
    EXPECT_TRUE(window->accountPanel->get_activeSelf() || window->serverPanel->get_activeSelf());
}

TEST_F(LoginWindowTest, TheDropDownListsRememberedAccountNamesAfterItsHiddenTemplate)
{
    // No remembered account: only the hidden template, and showing ends in state 6.
    window->OnInit();
    window->OnVisible(true);
    EXPECT_EQ(window->GetState(), 6);
    // The count includes the template, so an empty list has one option.
    EXPECT_EQ(window->GetAccountOptionCount(), 1);
    EXPECT_FALSE(window->accountList->get_transform()->GetChild(0)->get_gameObject()->get_activeSelf());

    AccountStore::get_Instance()->SaveAccount(LoginText("first01"), LoginText("pw-first"));
    AccountStore::get_Instance()->SaveAccount(LoginText("second02"), LoginText("pw-second"));
    // The list is filled when the window is shown, so it is hidden and shown again to pick up the
    // two accounts saved since.
    window->OnVisible(false);
    EXPECT_EQ(window->GetState(), 0);
    window->OnVisible(true);
    // The template and two accounts.
    ASSERT_EQ(window->GetAccountOptionCount(), 3);
    // The newest account is the remembered one the server panel shows.
    EXPECT_EQ(LoginUtf8(window->accountText->get_text()), "second02");
    // The password is filled in together with the account, so a remembered player can enter
    // without typing.
    EXPECT_EQ(Of(window->passwordField), "pw-second");
    // Starts at 1 because child 0 is the template. The names stand in the order they were saved,
    // the oldest first.
    for (int32_t j = 1; j <= 2; ++j)
    {
        GameObject* option = window->accountList->get_transform()->GetChild(j)->get_gameObject();
        EXPECT_TRUE(option->get_activeSelf());
        EXPECT_EQ(LoginUtf8(option->GetComponentInChildren<UIText>()->get_text()), j == 1 ? "first01" : "second02");
    }
    // A tap on the first account's option makes it the remembered one.
    window->accountList->get_transform()->GetChild(1)->get_gameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    // The tap changes the saved login, the caption and both fields together; were one of them left
    // on second02, the account and the password could belong to different players.
    EXPECT_EQ(LoginUtf8(PlayerDataMgr::get_Instance()->GetSavedLogin().account), "first01");
    EXPECT_EQ(LoginUtf8(window->accountCaption->get_text()), "first01");
    EXPECT_EQ(Of(window->accountField), "first01");
    EXPECT_EQ(Of(window->passwordField), "pw-first");
    // The preferences never hold a password.
    const std::string stored = ::PlayerPrefs::GetString(AccountStore::kPreferenceKey);
    // The name is looked for first: if nothing had been stored at all, the search for the password
    // would also find nothing and prove nothing.
    EXPECT_NE(stored.find("first01"), std::string::npos);
    EXPECT_EQ(stored.find("pw-first"), std::string::npos);
}

TEST_F(LoginWindowTest, TheSocialButtonsFollowTheSocialLoginOnlyInTheRegisteredShownWindow)
{
    FB::Reset();
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    // A second login window that no UI manager holds, joined and shown too.
    Window101* loose = NewObject("Loose")->AddComponent<Window101>();
    // Taken before either window joins, so that the count at the end can be compared with it.
    const int32_t listening = FacebookLoginMgr::Changes().GetListenerCount();
    // Both windows get their buttons before OnInit, which is where they join the social login's
    // changes.
    for (Window101* each : {window, loose})
    {
        each->socialLoginButton = NewObject("SocialLogin", each->get_gameObject());
        each->socialLoggedInButton = NewObject("SocialLoggedIn", each->get_gameObject());
        each->OnInit();
    }
    // Only the fixture's window is registered. The loose one goes through the same steps, so being
    // registered is the one difference between them.
    ASSERT_TRUE(ui->RegisterWindow(Window101::kWindowId, window));
    window->SetVisible(true);
    loose->SetVisible(true);
    // Login shown, logged-in hidden: the buttons of each window as a pair.
    auto buttons = [](Window101* w) {
        return std::make_pair(w->socialLoginButton->get_activeSelf(), w->socialLoggedInButton->get_activeSelf());
    };
    EXPECT_EQ(buttons(window), std::make_pair(true, false));
    // Leaves the loose window with both buttons off, a pair that neither login state produces. Had
    // it followed the login, it would read (false, true).
    loose->socialLoginButton->SetActive(false);

    // The outcome is set ahead of the login, which then ends with it at once.
    ASSERT_TRUE(FB::SetOutcomeFromLine("ok 7 tok"));
    FacebookLoginMgr::get_Instance()->Login();
    EXPECT_EQ(buttons(window), std::make_pair(false, true));
    EXPECT_EQ(buttons(loose), std::make_pair(false, false)) << "only the registered window follows";

    // Hidden, the window keeps its buttons; shown again it shows the state as it is then.
    window->SetVisible(false);
    // The logout happens while the window is hidden and is not followed there. Showing the window
    // has to read the state again, or it would go on offering the logged-in button.
    FacebookLoginMgr::Logout();
    EXPECT_EQ(buttons(window), std::make_pair(false, true));
    window->SetVisible(true);
    EXPECT_EQ(buttons(window), std::make_pair(true, false));

    // Destroyed, both have left the changes.
    GameObject* loginButton = window->socialLoginButton;
    // Destroys the window component and not its object, so the button read above still exists and
    // can be looked at after the login below.
    NuvraEngine::Object::DestroyImmediate(window);
    NuvraEngine::Object::DestroyImmediate(loose);
    // The fixture must not go on holding a pointer to a destroyed window.
    window = nullptr;
    EXPECT_EQ(FacebookLoginMgr::Changes().GetListenerCount(), listening);
    // With both windows gone nothing may react to this login: the button stays as it was after the
    // logout.
    FacebookLoginMgr::get_Instance()->Login();
    EXPECT_TRUE(loginButton->get_activeSelf());
}

TEST_F(LoginWindowTest, SwitchAccountForgetsTheLoginAndTheSocialLoginTheContentResetOnlyTheLogin)
{
    FB::Reset();
    FacebookLoginMgr::InitSdk();
    RegisterSessionMgrClasses();
    LoginMgr* login = LoginMgr::get_Instance();
    // Sets each mark that the check below looks for, so that "forgotten" cannot come true just
    // because something was never set. It is run again before the second part, since the first has
    // cleared them.
    auto logIn = [login] {
        // Pending first, so the social login's result starts no game-server login.
        login->SetLoginPending(true);
        login->SetLoggedIn(true);
        login->SetIssuedCredentials(LoginText("guest_7"), LoginText("pw-guest"));
        ASSERT_TRUE(FB::SetOutcomeFromLine("ok 7 tok"));
        FacebookLoginMgr::get_Instance()->Login();
        ASSERT_TRUE(FacebookLoginMgr::IsLoggedIn());
    };
    // True only when the flags, the issued credentials, the account and the password are all gone;
    // one that stays is enough to fail.
    auto forgotten = [login] {
        return !login->IsLoggedIn() && !login->IsLoginPending() && !login->HasIssuedCredentials() &&
               SessionAccount().empty() && LoginUtf8(login->GetPassword()).empty();
    };

    // A content folder changed under the running game: the login goes, the social login stays.
    logIn();
    // This reset ends the game's login alone. The social login belongs to the player and not to
    // the content folder, so it stays valid.
    ResUpdateMgr::ResetAccount();
    EXPECT_TRUE(forgotten());
    EXPECT_TRUE(FacebookLoginMgr::IsLoggedIn());

    // The switch-account button: both go.
    logIn();
    window->OnSwitchAccount();
    EXPECT_TRUE(forgotten());
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
}

// Puts a real connection under the login window: the net client talks to a server in the same
// process on the loopback address, so a test can see what the form sends, or that it sends
// nothing.
class LoginRoadTest : public LoginWindowTest
{
protected:
    LoginRoadTest()
    {
        NetClient::Init();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        SessionMgr::DestroyInstance();
        // The server has to be running before the host is set, because its port becomes part of
        // the host text.
        EXPECT_TRUE(server.Start());
        SessionMgr::SetGameHost(LoginText("127.0.0.1:" + std::to_string(server.GetPort())));
    }
    ~LoginRoadTest() override
    {
        // Runs before the base fixture's destructor. The routines stop first so that none of them
        // opens the connection again, then the client closes, and the server goes last.
        CoroutineMgr::StopAll();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        SessionMgr::SetGameHost(nullptr);
        SessionMgr::DestroyInstance();
        NetClient::Shutdown();
        server.Stop();
    }
    // Engine frames (the routines) and game frames (the pump) until done holds.
    // The default limit is a guard against a hang.
    bool Run(const std::function<bool()>& done, int32_t ms = 10000)
    {
        // The condition is tested before the deadline and before a frame is run, so one that
        // already holds returns true without a frame. At the deadline the result is false, and the
        // caller decides whether that is a failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            Frame();
            NetTest::PumpOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    LoopbackGameServer server;
};

TEST_F(LoginRoadTest, AnAcceptedFormLogsInThroughTheSessionAndARefusedOneConnectsNowhere)
{
    window->OnLogIn();
    Type("ayla01", std::string(21, 'p'));
    window->OnSubmit();
    int32_t frames = 0;
    // The condition counts its own calls and holds on the sixth, so five frames run: time for a
    // connection to start if the refused form had asked for one.
    Run([&] { return ++frames > 5; });
    EXPECT_EQ(server.GetAcceptCount(), 0u);

    // The refused password left the window on its form, so it is filled in again without reopening
    // it.
    Type("ayla01", "secret1");
    window->OnSubmit();
    std::optional<LoopbackGameServer::ReceivedFrame> frame;
    // The frame is read inside the condition, because it arrives only while the loop keeps running
    // the routines and the pump.
    ASSERT_TRUE(Run([&] { return (frame = server.ReadFrame(1)).has_value(); }));
    EXPECT_EQ(frame->group, 1);
    EXPECT_EQ(frame->subtype, 71);
    EXPECT_EQ(LoginUtf8(AccountStore::get_Instance()->GetAccounts()->Get(0)->Account), "ayla01");
    // The password went to the credential store's own file (mode 0600), not to the preferences.
    struct stat info;
    ASSERT_EQ(stat(Keychain::GetFilePath().c_str(), &info), 0);
    // The mask drops the file type bits from the mode, leaving the permissions: read and write for
    // the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(::PlayerPrefs::GetString(AccountStore::kPreferenceKey).find("secret1"), std::string::npos);
}
} // namespace

// Window101 (LoginWindow): window 101, the login window, a small state machine over its panels:
// 0 start, 1 register form, 2 log-in form, 3 account panel, 4 server panel, 5 account query
// pending, 6 choose 3 or 4 by the remembered account, 7 quick start (SetState runs a state's
// actions; see Window101.cpp). Showing the window runs the current state's actions and ends in
// state 6; hiding resets the state and the previous state to 0.
// - Submit checks the typed account and password (log-in form: 6 to 20 characters, the login
//   manager's character checks, unchanged by trimming and by removing spaces; a length outside
//   6..20 also empties the field: text 28072 for the account, 28073 for an empty password, 21305
//   for a refused one; register form: 21306 while the confirm field is empty or differs) and then
//   asks the session to log in. Accounts of the special form skip the account checks.
// - The remembered accounts (AccountStore, whose passwords live in the credential store) fill the
//   account drop-down: option 0 of its list is the hidden template, option j + 1 names account j;
//   the drop-down shows account names only. Choosing one makes it the player data's saved login.
// - OnServerChosen (after a choice in the server list): state 4 with an account typed, else 3
//   (which, the chosen flag being set only afterwards, ends in 4; the next entry into 3 stays).
// - Refresh shows the selected server's name in the server label; HidePanel (HideDecoration)
//   hides the start decoration.
// The form's log-in, the account query and the quick start are the session manager's
// (SessionMgr::Login, StartProbe, QuickStart). The social buttons follow the social login's state
// (FacebookLoginMgr::IsLoggedIn): shown by it, and again on each of its changes while this is the
// registered, shown window 101.
// Initialising the window initialises the social login SDK and joins the server list's choices
// and the social login's changes, both until OnDestroy; each frame paces its web login. Neither
// the account nor the password is ever logged. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/features/account/LoginMgr.h"
#include "game/features/session/SessionMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
} // namespace NuvraEngine
namespace NuvraEngine::Events
{
class EngineAction;
}
namespace NuvraEngine::UI
{
class InputField;
class Text;
} // namespace NuvraEngine::UI

class Window101 final : public WindowBase,
                        public IGameEventListener<ServerChoiceChange>,
                        public IGameEventListener<SocialStateChange>
{
public:
    static constexpr int32_t kWindowId = 101;
    static constexpr const char* kName = "UI101Login";
    static constexpr int32_t kServerWindow = 116;
    static constexpr int32_t kNoticeWindow = 53;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kAccountRefusedText = 28072;
    static constexpr uint32_t kPasswordEmptyText = 28073;
    static constexpr uint32_t kPasswordRefusedText = 21305;
    static constexpr uint32_t kConfirmRefusedText = 21306;
    static constexpr uint32_t kAccountLabelText = 20297;
    static constexpr uint32_t kPasswordLabelText = 20299;
    static constexpr uint32_t kConfirmLabelText = 20301;
    static constexpr uint32_t kRegisterTitleText = 20302;
    static constexpr uint32_t kLoginTitleText = 20309;
    static constexpr uint32_t kRulesText = 20304;
    static constexpr uint32_t kCredentialsHintText = 21396;
    static constexpr int32_t kMinLength = 6;
    static constexpr int32_t kMaxLength = 20;
    // The special account form: this character at index 9, or this one among the last three.
    static constexpr char16_t kSpecialMarkAtNine = u'#';
    static constexpr char16_t kSpecialMarkAtEnd = u'$';
    // Removed before the comparison: a text that holds it is refused.
    static constexpr char16_t kRemovedCharacter = u' ';

    Window101() {}

    System::String* GetWindowName() override;
    // Also joins the server list's choices (ServerChoices) and the social login's changes
    // (FacebookLoginMgr::Changes), until OnDestroy.
    void OnInit() override;
    // A server chosen: Refresh and OnServerChosen, while this is the registered window 101.
    void OnGameEvent(ServerChoiceChange change) override;
    // The social login's state changed: UpdateSocialButtons (show), while this is the registered
    // window 101 and shown.
    void OnGameEvent(SocialStateChange change) override;
    void OnDestroy();
    void OnVisible(bool visible) override;
    void Update();

    void SetState(int32_t value);
    int32_t GetState() const { return state; }
    int32_t GetPreviousState() const { return previousState; }
    bool IsChosenFlagSet() const { return chosenFlag; }
    bool IsRegisterCheckOn() const { return registerCheck; }

    // The prefab's buttons.
    void OnRegister();
    void OnLogIn();
    void OnEnter();
    void OnQuickStart();
    void OnSwitchAccount();
    void OnBack();
    void OnSubmit();
    void OnNotice();
    void OnRetry();
    // The social login buttons: the social login (whose result logs in to the game server) and
    // its logout.
    void OnSocialLogin();
    void OnSocialLogout();

    void OnServerChosen();
    // With show, the social login button exactly while the SDK reports no logged-in user and the
    // logged-in button exactly while it reports one; without show both hidden.
    void UpdateSocialButtons(bool show);
    void ShowCredentials(System::String* account, System::String* password);
    void FillAccountList();
    // The option at the index (1 and up: the remembered accounts) was chosen.
    void OnAccountOption(int32_t index);
    // The number of options in the account list, template included.
    int32_t GetAccountOptionCount() const;
    void Refresh();
    void HidePanel();
    void HideDecoration() { HidePanel(); }

    // The account query's completion: the wait entry removed, the server list (window 116) shown.
    static void OnAccountQueried();

    NuvraEngine::GameObject* serverPanel = nullptr;
    NuvraEngine::UI::InputField* accountField = nullptr;
    NuvraEngine::UI::InputField* passwordField = nullptr;
    NuvraEngine::UI::InputField* confirmField = nullptr;
    NuvraEngine::GameObject* mismatchHint = nullptr;
    NuvraEngine::UI::Text* rulesText = nullptr;
    NuvraEngine::RectTransform* formPanel = nullptr;
    NuvraEngine::RectTransform* leftElement = nullptr;
    NuvraEngine::RectTransform* rightElement = nullptr;
    // The account drop-down: its caption and the list whose first child is the template option
    // (a button with a text under it).
    NuvraEngine::UI::Text* accountCaption = nullptr;
    NuvraEngine::GameObject* accountList = nullptr;
    NuvraEngine::UI::Text* serverText = nullptr;
    NuvraEngine::UI::Text* serverListText = nullptr;
    // The server name text.
    NuvraEngine::UI::Text* serverLabel = nullptr;
    NuvraEngine::UI::Text* accountLabel = nullptr;
    NuvraEngine::UI::Text* passwordLabel = nullptr;
    NuvraEngine::UI::Text* confirmLabel = nullptr;
    NuvraEngine::UI::Text* accountText = nullptr;
    NuvraEngine::UI::Text* formTitle = nullptr;
    // The start decoration.
    NuvraEngine::GameObject* childPanel = nullptr;
    NuvraEngine::GameObject* startPanel = nullptr;
    NuvraEngine::GameObject* serverPanel2 = nullptr;
    NuvraEngine::GameObject* accountPanel = nullptr;
    NuvraEngine::GameObject* formPanelObject = nullptr;
    NuvraEngine::GameObject* socialLoginButton = nullptr;
    NuvraEngine::GameObject* socialLoggedInButton = nullptr;
    NuvraEngine::UI::Text* versionText = nullptr;
    NuvraEngine::RectTransform* serverBox = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window101>& builder);

private:
    void LayOutForm(bool registering);
    void ShowRememberedAccount();
    bool CheckLogIn(System::String* account, System::String* password);
    bool CheckRegister(System::String* account, System::String* password);
    static bool IsSpecialForm(System::String* account);

    bool registerCheck = false;
    int32_t state = 0;
    int32_t previousState = 0;
    bool chosenFlag = false;
};

using LoginWindow = Window101;

// Registers window 101's classes in the game's assembly; later calls do nothing.
void RegisterWindow101Classes();

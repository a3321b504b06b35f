// FacebookLoginMgr (FacebookMgr): the game's use of the social login SDK, a plain singleton.
// - Login: the SDK login with the three read permissions; a logged-in result takes the user id
//   and token from the result table and starts the game-server login with them (the session's
//   platform login, installed by the session: SetServerLogin). LoginAndSendToken: the same login,
//   whose logged-in result sends the token to the game server as 1/73 (one text).
// - Both results first set resultTitle and resultText and log the two lines. A made login's raw
//   result holds the token: it is neither logged nor shown, and no line ever holds the token.
// - The user id and token are cleared when a login starts, so a logged-in result without a token
//   sends nothing and logs in with nothing (it never re-sends the previous login's token).
// - Logout: the SDK logout, then the login window's social buttons follow the SDK's state (the
//   window's call installed by the session: SetSocialStateCall). IsLoggedIn: the SDK's state,
//   false before its initialisation (InitSdk, with OnInitComplete and OnHideGame).
// - OnHideGame: the engine's time scale 0 while the SDK covers the game, 1 (and the SDK's app
//   activation) when it is shown again.
// - The web login (the game-rule switch UseWebLogin, off in the shipped rules): Login opens the
//   operator's login page in the browser with a new random key (a GUID from the system's CSPRNG)
//   under the wait indicator (pending entry kind 0, 5/0); Tick (every frame) starts a poll of the
//   poll address at most once a second while none runs. The waiting answer counts an empty poll
//   (60 of them end the attempt with the time-out dialog); any other answer is "<id>&<token>"
//   and logs in to the game server (an answer without "&" has no token, so nothing is sent). Both
//   addresses are settings ("{0}" stands for the key) and must be https (or http to 127.0.0.1);
//   without them no page opens. ResetWebLogin ends an attempt and its wait.
// Main thread; the SDK's callbacks arrive on it.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

#include <string>

namespace FB
{
struct LoginResult;
}
namespace NuvraEngine
{
class WWW;
}
namespace System
{
class String;
}

class FacebookLoginMgr final : public Singleton<FacebookLoginMgr>
{
public:
    static constexpr uint8_t kTokenGroup = 1;
    static constexpr uint8_t kTokenSubtype = 73;
    static constexpr const char* kPermissions[] = {"public_profile", "email", "user_friends"};
    static constexpr const char* kNoResultText = "No login result";
    static constexpr const char* kFirstTitle = "Social login";
    static constexpr const char* kErrorTitle = "Social login failed";
    static constexpr const char* kErrorPrefix = "Login error: ";
    static constexpr const char* kCancelTitle = "Social login cancelled";
    static constexpr const char* kCancelPrefix = "Login cancelled: ";
    static constexpr const char* kEmptyResultText = "Empty login result";
    static constexpr const char* kSuccessTitle = "Social login succeeded";
    static constexpr const char* kSuccessText = "Logged in";

    FacebookLoginMgr();

    void Login();
    void LoginAndSendToken();
    static void Logout();
    static bool IsLoggedIn();
    static void InitSdk();
    static void OnInitComplete() {}
    static void OnHideGame(bool shown);

    static constexpr float kPollInterval = 1.0f;
    static constexpr int32_t kMaxEmptyPolls = 60;
    static constexpr int32_t kWaitKind = 0;
    static constexpr uint8_t kWaitGroup = 5;
    static constexpr uint8_t kWaitSubtype = 0;
    static constexpr const char* kWaitingAnswer = "waiting";
    static constexpr const char* kKeyPlaceholder = "{0}";
    static constexpr const char* kRefusedAddressText = "Web login: the address is not https";

    // The game-rule switch of the web login (off in the shipped rules).
    static void SetUseWebLogin(bool value) { s_UseWebLogin = value; }
    static bool UseWebLogin() { return s_UseWebLogin; }
    // The login page's and the poll's address formats.
    static void SetWebLoginAddresses(const std::string& pageFormat, const std::string& pollFormat);
    static bool IsAllowedAddress(const std::string& address);
    // A version-4 GUID text from the system's CSPRNG; empty when it fails.
    static std::string NewGuid();

    void Tick();
    void Tick(float deltaTime);
    void ResetWebLogin();
    void StartWebLogin();
    void StartPoll();
    // The web login's routine steps: the page opened one frame after the wait entry was added;
    // the answer of a finished poll.
    void OpenLoginPage();
    void TakePollAnswer(System::String* answer);

    // Shows the web login's time-out dialog (title, text); none installed: nothing.
    static void SetTimeoutDialog(void (*show)(System::String* title, System::String* text)) { s_TimeoutDialog = show; }

    // The game-server login with a user id and a token; none installed: nothing.
    static void SetServerLogin(void (*login)(System::String* userId, System::String* token)) { s_ServerLogin = login; }
    // The login window's social buttons (refreshed only while the window is open).
    static void SetSocialStateCall(void (*call)(bool show)) { s_SocialState = call; }
    static void RefreshSocialState()
    {
        if (s_SocialState != nullptr)
            s_SocialState(true);
    }

    System::String* GetResultText() const { return resultText; }
    void SetResultText(System::String* text) { resultText = text; }
    System::String* GetResultTitle() const { return resultTitle; }
    void SetResultTitle(System::String* text) { resultTitle = text; }
    System::String* GetUserId() const { return userId; }
    System::String* GetAccessToken() const { return accessToken; }
    bool IsPollBusy() const { return pollBusy; }
    bool IsWaitingForWebLogin() const { return waitingForWebLogin; }
    int32_t GetEmptyPolls() const { return emptyPolls; }
    float GetPollTimer() const { return pollTimer; }
    System::String* GetWebLoginKey() const { return webLoginKey; }
    NuvraEngine::WWW* GetPollDownload() const { return pollDownload; }
    void SetPollDownload(NuvraEngine::WWW* download) { pollDownload = download; }

    static void RegisterClass(Runtime::ClassBuilder<FacebookLoginMgr>& builder);

private:
    static void OnGameLogin(const FB::LoginResult* result);
    static void OnTokenLogin(const FB::LoginResult* result);
    // The result texts and their two log lines; false when there is no result.
    bool TakeResultTexts(const FB::LoginResult* result);
    void TakeIds(const FB::LoginResult* result);
    void StartSdkLogin(void (*callback)(const FB::LoginResult*));

    System::String* resultText = nullptr;
    System::String* userId = nullptr;
    System::String* accessToken = nullptr;
    System::String* resultTitle = nullptr;
    bool pollBusy = false;
    bool waitingForWebLogin = false;
    int32_t emptyPolls = 0;
    float pollTimer = 0.0f;
    System::String* webLoginKey = nullptr;
    NuvraEngine::WWW* pollDownload = nullptr;

    static inline bool s_UseWebLogin = false;
    static inline std::string s_PageFormat;
    static inline std::string s_PollFormat;
    static inline void (*s_TimeoutDialog)(System::String*, System::String*) = nullptr;
    static inline void (*s_ServerLogin)(System::String*, System::String*) = nullptr;
    static inline void (*s_SocialState)(bool) = nullptr;
};

using FacebookMgr = FacebookLoginMgr;

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterFacebookLoginClasses();

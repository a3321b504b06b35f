// LoginMgr: the account side of the login, a plain singleton. Built so far: the login-pending
// flag (the login steps wait while it is set; closing the connection clears it), the logged-in
// flag set when the login reply hands over the player's base record (kept by the player data),
// the account and password issued by the quick-account reply with their flag, and the account
// check of the login reply (the session's LogOut forgets the login: the login window's switch
// account and the content update's account reset, run when the content folder changed under a
// running game) and the follow-up routine of the start choice, which counts its runs (its steps come with the login
// scene's hand-over to the game). The
// account and the password are never logged or shown. Main thread.
// With the account's other logins: the social login (FacebookLoginMgr) and the native-dialogs
// listener's push token (NativeEventListener), below.
// Block 3 of the game's features.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/MonoSingleton.h"
#include "game/framework/Singleton.h"

#include <cstdint>

#include <string>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine::Events
{
class EngineAction;
}

namespace System::Collections
{
class IEnumerator;
}

struct PlayerBaseRecord;

class LoginMgr final : public Singleton<LoginMgr>
{
public:
    // The accounts that pass the check: 4 to 32 letters, digits, '_', '.', '@' or '-' (nothing
    // after them, not even a line break).
    static constexpr char16_t kAccountPattern[] = u"^[A-Za-z0-9_.@-]{4,32}\\z";

    LoginMgr() {}

    void SetLoginPending(bool pending) { loginPending = pending; }
    bool IsLoginPending() const { return loginPending; }

    // Sets the logged-in flag and hands the record to the player data.
    void ApplyPlayerRecord(const PlayerBaseRecord& record);
    bool IsLoggedIn() const { return loggedIn; }
    void SetLoggedIn(bool value) { loggedIn = value; }

    // The account text the player logs in with.
    void SetAccount(System::String* text) { account = text; }
    void SetPassword(System::String* text) { password = text; }
    void SetIssuedCredentials(System::String* issuedAccount, System::String* issuedPassword);
    // The login mode flag: set with issued credentials (and by the quick start); the login reply
    // chooses its branch by it.
    bool HasIssuedCredentials() const { return issuedCredentials; }
    void SetIssuedFlag(bool value) { issuedCredentials = value; }
    // The account text of the login (the issued one once issued); null before any.
    System::String* GetAccount() const { return account; }
    System::String* GetPassword() const { return password; }

    // The special account form (such accounts skip the login window's account checks; the quick
    // start sets it).
    void SetSpecialForm(bool value) { specialForm = value; }
    bool IsSpecialForm() const { return specialForm; }

    // True when the text does not match the account pattern (null and empty included).
    static bool AccountFailsCheck(System::String* text);
    // The same for passwords: 4 to 32 visible ASCII characters (no spaces).
    static constexpr char16_t kPasswordPattern[] = u"^[!-~]{4,32}\\z";
    static bool PasswordFailsCheck(System::String* text);

    static constexpr int32_t kProbePort = 15800;
    static constexpr uint8_t kProbeGroup = 1;
    static constexpr uint8_t kProbeSubtype = 50;

    // Splits "host:port" (a port of 1 to 65535 digits after the last colon) into its two parts;
    // any other text is all host, with the default port.
    static System::String* SplitHostPort(System::String* text, int32_t defaultPort, int32_t& port);

    // Probes the hosts in order on the port (a host may name its own as "host:port"), each
    // with the text, then runs done (may be null).
    // The results start at 0, one per host; no hosts: done runs at once. A probe already running
    // is replaced.
    void StartProbe(System::ArrayOf<System::String*>* hosts, int32_t port, System::String* probeText,
                    NuvraEngine::Events::EngineAction* done);
    // The answer of the server being probed: recorded, the connection closed quietly, the next
    // server probed (or the completion run). Nothing outside a probe.
    void OnProbeResult(uint16_t value);
    bool IsProbing() const;
    // The index of the server being probed; -1 outside a probe.
    int32_t GetProbeIndex() const { return probeIndex; }
    // One value per host of the last probe (null before any).
    System::ArrayOf<uint16_t>* GetProbeResults() const { return probeResults; }

    // A new, unstarted follow-up routine (for StartRoutine); each one counts once when it runs.
    System::Collections::IEnumerator* CreateFollowUpRoutine();
    int32_t GetFollowUpRunCount() const { return followUpRuns; }
    void CountFollowUpRun() { ++followUpRuns; }

    static void RegisterClass(Runtime::ClassBuilder<LoginMgr>& builder);

private:
    int32_t followUpRuns = 0;
    bool loginPending = false;
    bool loggedIn = false;
    bool issuedCredentials = false;
    bool specialForm = false;
    System::String* account = nullptr;
    System::String* password = nullptr;
    int32_t probeIndex = -1;
    int32_t probeCount = 0;
    int32_t probePort = kProbePort;
    System::ArrayOf<System::String*>* probeHosts = nullptr;
    System::ArrayOf<uint16_t>* probeResults = nullptr;
    System::String* probeText = nullptr;
    NuvraEngine::Events::EngineAction* probeDone = nullptr;

    void ProbeCurrent();
    void FinishProbe();
    static void OnProbeConnected(bool connected);
    static void OnProbeWait(bool waiting);
};

// Registers the login manager's class in the game's assembly, clears the login-pending flag
// (and refreshes the login window's social buttons) whenever the network client closes its
// connection; later calls do nothing.
void RegisterLoginClasses();

// FacebookLoginMgr (FacebookMgr): the game's use of the social login SDK, a plain singleton.
// - Login: the SDK login with the three read permissions; a logged-in result takes the user id
//   and token from the result table and starts the game-server login with them (the session's
//   platform login, installed by the session: SetServerLogin). LoginAndSendToken: the same login,
//   whose logged-in result sends the token to the game server as 1/73 (one text).
// - Both results first set resultTitle and resultText and log the two lines. A made login's raw
//   result holds the token: it is neither logged nor shown, and no line ever holds the token.
// - The user id and token are cleared when a login starts, so a logged-in result without a token
//   sends nothing and logs in with nothing (it never re-sends the previous login's token).
// - Logout: the SDK logout, then the login window's social buttons follow the SDK's state (a
//   SocialStateChange on Changes(), which window 101 hears). IsLoggedIn: the SDK's state,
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
namespace FB
{
struct LoginResult;
}
namespace NuvraEngine
{
class WWW;
}

// The social login's state may have changed (a login's result, a logout, the connection closed):
// the login window shows its social buttons by the SDK's state again (with show; without it both
// hidden), while it is the registered login window and shown.
struct SocialStateChange
{
    bool show = true;
};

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
    // The social login's state changes, heard by the login window (a function-local channel, so a
    // window made before the manager's instance still hears).
    static HubChannel<SocialStateChange>& Changes();
    // Fires a SocialStateChange with show.
    static void RefreshSocialState();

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
};

using FacebookMgr = FacebookLoginMgr;

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterFacebookLoginClasses();

// NativeEventListener: the game's listener of the native-dialogs plugin, a component singleton
// (MonoSingleton) that the main component puts on the game's persistent root at its start-up.
// Start (by the main component, and by the engine as the component starts) subscribes its handlers to the plugin's events (removing them
// first, so a second start does not double them), then, on the iPhone player only (platform 8),
// clears the icon badge and registers for remote notifications (badge, sound, alert: mask 7). A
// successful registration keeps the token (push state 2); the other events only write debug
// lines, which the game's debug log drops. After a login, ReportPushToken (clear) sends 1/60
// (the push state as a byte, the token as a text): with clear the token is emptied first;
// without it nothing is sent while the token is empty. Main thread.
class NativeEventListener final : public MonoSingleton<NativeEventListener>
{
public:
    static constexpr uint8_t kGroup = 1;
    static constexpr uint8_t kSubtype = 60;
    static constexpr int32_t kRegisteredState = 2;
    static constexpr int32_t kIosPlatform = 8;
    static constexpr int32_t kNotificationTypes = 7;

    NativeEventListener();

    void Start();
    void Init();
    void Subscribe();
    void Unsubscribe();
    void OnPushRegistered(System::String* token);
    void ReportPushToken(bool clear);

    int32_t GetPushState() const { return pushState; }
    System::String* GetPushToken() const { return pushToken; }

    static void RegisterClass(Runtime::ClassBuilder<NativeEventListener>& builder);

private:
    System::String* fixedText = nullptr;
    int32_t pushState = 0;
    System::String* pushToken = nullptr;
};

// Registers the listener's class in the game's assembly; later calls do nothing.
void RegisterNativeEventListenerClass();

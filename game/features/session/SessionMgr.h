// SessionMgr: the connection side of the player's session with the game server, a plain
// singleton (the account side, with the logged-in and login-pending flags, the account texts and
// the probe's machinery, is LoginMgr's; the saved accounts are AccountStore's).
// - Login / PlatformLogin (account, password): nothing while a login is pending, while the
//   network state flag is set, or with a null or empty account or password (not even a
//   connection). Else the texts are kept and a ConnectRoutine connects to the selected server
//   (the -gameHost override when one is set, else the server-list row of the player's selected
//   server id; none: the routine ends without connecting or calling back) on port 15800 or the
//   port the host text names ("host:port"). Once connected the login is sent: 1/71 with the
//   config number and byte (the build's channel key and platform id), the kind (0 plain, 1
//   platform), both texts and for kind 1 the new-account byte (1 when no saved account equals
//   the text), else a byte 1; then the state flag is set. A plain login saves the account in the account store first.
// - QuickStart: 1/80 (config number and byte) the same way, with the login mode flag set.
// - CreateCharacter (name, a, b): 1/72 (name, a, b) and 1/86 (a byte 1), then the state flag;
//   nothing while the flag is set.
// - LogOut (clear): forgets the login locally (the logged-in, login-pending and login mode flags
//   cleared, both texts empty); with clear the probe results read 0 and the platform account
//   (installed at registration: SetPlatformAccount) is logged out when it reports a user. The
//   login window's switch account passes true; the content update's account reset (a content
//   folder changed under a running game) false.
// - ResetAll: the full client reset at logout (SessionResetList), run by the logout routine after
//   its scene switch.
// - StartProbe (account, done): asks each server of the server list in turn for its value about
//   the account (1/50); an empty or repeated account calls done at once and keeps the results.
// - CaptureAccountCard: forwards to the account card's capture into the photo album (installed at
//   start, SetAccountCardCapture: that feature reads this one); nothing while none is installed.
// The password is never logged or shown. Main thread; the routines run in the routine pass.
// Block 3 of the game's features.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace System::Collections
{
class IEnumerator;
}

namespace NuvraEngine::Events
{
class EngineAction;
}

class ConnectCallback;
struct PlayerBaseRecord;

// A server chosen in the server list (or the list closed in server mode): window 101 refreshes
// while it is the registered login window.
struct ServerChoiceChange
{
};

class SessionMgr final : public Singleton<SessionMgr>
{
public:
    static constexpr int32_t kGamePort = 15800;
    static constexpr uint8_t kGroup = 1;
    static constexpr uint8_t kLogoutSubtype = 9;
    static constexpr uint8_t kLoginSubtype = 71;
    static constexpr uint8_t kCreateSubtype = 72;
    static constexpr uint8_t kQuickStartSubtype = 80;
    static constexpr uint8_t kCreateFollowSubtype = 86;
    // The build's values sent with 1/71 and 1/80: the channel key (GameConst::ChannelKey) as a
    // decimal number and the platform id (GameConst::PlatformId) as a byte.
    static int32_t ConfigNumber();
    static uint8_t ConfigByte();

    SessionMgr() {}

    bool IsLoggedIn() const;
    void SetLoggedIn(bool value);
    bool GetLoginModeFlag() const;
    void SetLoginModeFlag(bool value);
    bool IsLoginPending() const;
    void SetLoginPending(bool value);
    System::String* GetAccount() const;
    void CaptureAccountCard();
    static void SetAccountCardCapture(void (*capture)()) { s_AccountCardCapture = capture; }
    // The player data's saved login (PlayerDataMgr::GetSavedLogin): of kind 1; with an account
    // and a password that are both not empty.
    bool IsSavedAccountTypeOne() const;
    bool HasSavedCredentials() const;
    // True when the text does not match the account pattern, or the password pattern
    // (LoginMgr::AccountFailsCheck and PasswordFailsCheck: null and empty texts included).
    static bool AccountTextAllowed(System::String* text);
    static bool PasswordTextAllowed(System::String* text);

    void Login(System::String* account, System::String* password);
    void PlatformLogin(System::String* account, System::String* password);
    void QuickStart();
    void CreateCharacter(System::String* name, uint8_t a, uint8_t b);
    void OnLoginAccepted(const PlayerBaseRecord& record);
    void SetCredentials(System::String* account, System::String* password);
    void LogOut(bool clearPlatform);
    // The platform account's two calls (is a user logged in, log out); null: no platform
    // account.
    struct PlatformAccount
    {
        bool (*isLoggedIn)();
        void (*logOut)();
    };
    static void SetPlatformAccount(PlatformAccount account) { s_PlatformAccount = account; }
    System::Collections::IEnumerator* CreateLogoutRoutine();
    void ResetAll();
    // 1 when no saved account equals the current account (exact text), else 0.
    uint8_t IsNewAccount();

    // The steps the connect callbacks run.
    void DoLogin();
    void DoPlatformLogin();
    void DoQuickStart();

    static void SendLogin(uint8_t kind, System::String* account, System::String* password, uint8_t newAccount);
    static void SendQuickStart();
    static void SendLogout();
    // NetClient::Connect on the host text's own port when it names one ("host:port"), else on
    // port; a host that does not resolve counts as a failed connection (the callback gets false).
    static void Connect(System::String* host, int32_t port, bool quiet, ConnectCallback* callback);

    // The host the session connects to in place of the server list's (the player's -gameHost;
    // null: none).
    static void SetGameHost(System::String* hostAndPort);
    static System::String* GetGameHost();
    // The host of the selected server: the override, else the selected server-list row's host;
    // null when there is none.
    static System::String* SelectedServerHost();

    void StartProbe(System::String* account, NuvraEngine::Events::EngineAction* done);
    // The low 16 bits of the probe result at the index; 0 without results or outside them.
    uint16_t GetProbeResult(int32_t index) const;
    System::String* GetProbeAccount() const { return probeAccount; }

    static void OnLoginConnected(bool connected);
    static void OnPlatformLoginConnected(bool connected);
    static void OnQuickStartConnected(bool connected);

    static void RegisterClass(Runtime::ClassBuilder<SessionMgr>& builder);

    // The server list's choices; window 101 listens from its initialisation until it is destroyed.
    HubChannel<ServerChoiceChange>& ServerChoices() { return serverChoices; }

private:
    HubChannel<ServerChoiceChange> serverChoices;
    void StartConnect(ConnectCallback* callback);

    System::String* probeAccount = nullptr;

    static inline PlatformAccount s_PlatformAccount{};
    static inline void (*s_AccountCardCapture)() = nullptr;
};

// Registers the session's classes (SessionMgr and its two routines) in the game's assembly and
// installs the logout starter of the account store; later calls do nothing.
void RegisterSessionMgrClasses();

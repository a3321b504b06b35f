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
// - Tick: the web login's poll pacing, called every frame. The web login is off in the game's
//   rules (UseWebLogin false) and is not built: Tick does nothing.
// Main thread; the SDK's callbacks arrive on it.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace FB
{
struct LoginResult;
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

    // The game-rule switch of the web login: off.
    static constexpr bool kUseWebLogin = false;
    void Tick() {}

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

    static inline void (*s_ServerLogin)(System::String*, System::String*) = nullptr;
    static inline void (*s_SocialState)(bool) = nullptr;
};

using FacebookMgr = FacebookLoginMgr;

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterFacebookLoginClasses();

// FB: the stand-in of the social login SDK's facade. Linux has no social login service: a login
// ends at once with the outcome the host set (SetOutcome, or SetOutcomeFromLine with the words of
// a scripted line "facebookLogin ok <id> <token> | cancel | error" after its name; the player's
// scenario files do not carry such lines yet). A made login reports a result whose table
// holds the user id under kUserIdKey and the token under kAccessTokenKey, and whose raw text is
// the JSON of that table (so it holds the token); it leaves the SDK logged in until LogOut. The
// SDK counts as logged out before Init. Hide tells the game it was covered or shown again through
// the hide callback given to Init. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace FB
{
constexpr const char* kUserIdKey = "user_id";
constexpr const char* kAccessTokenKey = "access_token";

struct LoginResult
{
    std::string error;
    bool cancelled = false;
    std::string rawResult;
    std::map<std::string, std::string> table;
};

enum class Outcome
{
    LoggedIn,
    Cancelled,
    Failed,
    NoResult, // the callback gets no result at all
};

using InitCallback = void (*)();
using HideCallback = void (*)(bool shown);
// result is null for Outcome::NoResult.
using LoginCallback = void (*)(const LoginResult* result);

void Init(InitCallback onInit, HideCallback onHide);
bool IsInitialized();
bool IsLoggedIn();
void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
void LogOut();
void ActivateApp();
// The host covers (shown false) or shows again (shown true) the game.
void Hide(bool shown);

// The outcome of the next logins. token may be empty: the table then lacks kAccessTokenKey.
void SetOutcome(Outcome outcome, const std::string& userId = {}, const std::string& token = {});
// A scenario line's arguments ("ok 7 tok", "cancel", "error"); false for any other text.
bool SetOutcomeFromLine(const std::string& arguments);

int32_t GetLoginCount();
int32_t GetActivationCount();
const std::vector<std::string>& GetLastPermissions();
void Reset();
} // namespace FB

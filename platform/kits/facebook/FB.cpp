/*
 * Simulates the login service in memory: no network request is made, and each login ends in an
 * outcome chosen beforehand. SetOutcome, or SetOutcomeFromLine from a line of text, stores that
 * outcome, and LogInWithReadPermissions turns it into a result for its callback before returning.
 * All functions share one static state without a lock, and the counters and last permissions can
 * be read back from it.
 */
#include "platform/kits/facebook/FB.h"

#include <sstream>

namespace FB
{
namespace
{
struct State
{
    InitCallback onInit = nullptr;
    HideCallback onHide = nullptr;
    bool initialized = false;
    bool loggedIn = false;
    Outcome outcome = Outcome::Cancelled;
    std::string userId;
    std::string token;
    int32_t logins = 0;
    int32_t activations = 0;
    std::vector<std::string> permissions;
};

State& Get()
{
    static State s_State;
    return s_State;
}

std::string JsonText(const std::map<std::string, std::string>& table)
{
    std::string text = "{";
    for (const auto& [key, value] : table)
    {
        // A size above 1 means a pair already follows the opening brace, so an empty table gives
        // {}.
        if (text.size() > 1)
            text += ",";
        text += "\"" + key + "\":\"" + value + "\"";
    }
    return text + "}";
}
} // namespace

void Init(InitCallback onInit, HideCallback onHide)
{
    State& state = Get();
    state.onInit = onInit;
    state.onHide = onHide;
    state.initialized = true;
    // Called last, so the callback already sees IsInitialized() return true.
    if (onInit != nullptr)
        onInit();
}

bool IsInitialized()
{
    return Get().initialized;
}

bool IsLoggedIn()
{
    // A login made before Init is recorded but reported only once Init has run.
    return Get().initialized && Get().loggedIn;
}

void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback)
{
    State& state = Get();
    ++state.logins;
    state.permissions = permissions;
    LoginResult result;
    switch (state.outcome)
    {
    // The callback gets a null pointer here, yet the attempt and its permissions are already
    // recorded.
    case Outcome::NoResult:
        if (callback != nullptr)
            callback(nullptr);
        return;
    case Outcome::Failed:
        result.error = "The login failed";
        break;
    // Like a failure, this leaves an earlier login in force.
    case Outcome::Cancelled:
        result.cancelled = true;
        result.rawResult = "{\"cancelled\":true}";
        break;
    case Outcome::LoggedIn:
        state.loggedIn = true;
        result.table[kUserIdKey] = state.userId;
        if (!state.token.empty())
            result.table[kAccessTokenKey] = state.token;
        result.rawResult = JsonText(result.table);
        break;
    }
    // The result is a local, so the pointer is valid only during the callback.
    if (callback != nullptr)
        callback(&result);
}

void LogOut()
{
    Get().loggedIn = false;
}

void ActivateApp()
{
    ++Get().activations;
}

void Hide(bool shown)
{
    if (Get().onHide != nullptr)
        Get().onHide(shown);
}

void SetOutcome(Outcome outcome, const std::string& userId, const std::string& token)
{
    State& state = Get();
    state.outcome = outcome;
    state.userId = userId;
    state.token = token;
}

bool SetOutcomeFromLine(const std::string& arguments)
{
    std::istringstream words(arguments);
    std::string kind;
    std::string userId;
    std::string token;
    std::string rest;
    words >> kind;
    // The last read must fail, which proves the line has ended: "ok 42 abc" passes, while "ok 42"
    // and "ok 42 abc x" return false and keep the previous outcome.
    if (kind == "ok" && (words >> userId >> token) && !(words >> rest))
        SetOutcome(Outcome::LoggedIn, userId, token);
    else if (kind == "cancel" && !(words >> rest))
        SetOutcome(Outcome::Cancelled);
    else if (kind == "error" && !(words >> rest))
        SetOutcome(Outcome::Failed);
    else
        return false;
    return true;
}

int32_t GetLoginCount()
{
    return Get().logins;
}

int32_t GetActivationCount()
{
    return Get().activations;
}

const std::vector<std::string>& GetLastPermissions()
{
    return Get().permissions;
}

void Reset()
{
    // Also drops both Init callbacks, so Init must run again.
    Get() = State{};
}
} // namespace FB

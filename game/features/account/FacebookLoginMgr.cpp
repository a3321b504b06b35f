/*
 * Runs the social login in two ways: through the SDK, whose callback brings a LoginResult, and
 * through a browser page whose outcome is polled from a web address. Both ways fill userId and
 * accessToken; the game login passes them to the installed server login, while the token login
 * sends only the token as a packet. On the web path a routine adds the wait entry and opens the
 * page, Tick starts the polls, and each poll's answer goes to TakePollAnswer. The flags
 * waitingForWebLogin and pollBusy steer Tick, and ResetWebLogin clears both along with the key,
 * the download and the wait entry.
 */
#include "game/features/account/LoginMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/kits/facebook/FB.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <sys/random.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// No length is passed on, so a text with a zero byte inside ends at that byte.
System::String* Text(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

void LogLine(System::String* text)
{
    NuvraEngine::Debug::Log(text != nullptr ? text : System::String::GetEmpty());
}

// Replaces the first placeholder only: "k={0}" with the key "ab" becomes "k=ab". A format without
// the placeholder comes back unchanged.
std::string WithKey(const std::string& format, const std::string& key)
{
    std::string text = format;
    const size_t at = text.find(FacebookLoginMgr::kKeyPlaceholder);
    if (at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(FacebookLoginMgr::kKeyPlaceholder), key);
    return text;
}

// The web login's first step: the wait entry, one frame, then the login page.
class WebLoginRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        // The increment comes after the comparison: the first call sees 0 and leaves 1, the second
        // leaves 2 and opens the page. A further call finds 3 and does nothing.
        if (step++ == 0)
        {
            RequestWaitMgr::get_Instance()->Add(FacebookLoginMgr::kWaitKind, FacebookLoginMgr::kWaitGroup,
                                                FacebookLoginMgr::kWaitSubtype, true, nullptr);
            return true;
        }
        if (step == 2)
            FacebookLoginMgr::get_Instance()->OpenLoginPage();
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    void Reset() override { Runtime::ThrowNotSupported(); }
    static void RegisterClass(Runtime::ClassBuilder<WebLoginRoutine>& builder) { builder.Field("step", &WebLoginRoutine::step); }

private:
    int32_t step = 0;
};

// One poll: the download of the poll address, then its answer.
class WebLoginPollRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        // Steps: 0 hands over the download, 1 waits for it, 2 has taken the answer. The manager
        // holds the same download pointer, which is how ResetWebLogin can cancel a running poll.
        FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
        if (step == 0)
        {
            step = 1;
            mgr->SetPollDownload(download);
            current = download;
            return true;
        }
        // A reset released the download (the attempt ended): nothing to take.
        if (step != 1 || mgr->GetPollDownload() != download)
            return false;
        // A resume that comes before the download is done yields the same object again.
        if (!download->get_isDone())
            return true;
        // The step moves on before the answer is handled, so no later call can take the same
        // answer twice.
        step = 2;
        current = nullptr;
        System::String* error = download->get_error();
        System::String* answer = System::String::IsNullOrEmpty(error) ? download->get_text() : System::String::GetEmpty();
        // The answer decides who disposes the download. While the login is still waiting the
        // manager keeps it and the lines below release it; when the attempt ends, ResetWebLogin
        // has disposed it and cleared the pointer, so the comparison prevents a second Dispose.
        mgr->TakePollAnswer(answer);
        // The reset may have released it already.
        if (mgr->GetPollDownload() == download)
        {
            download->Dispose();
            mgr->SetPollDownload(nullptr);
        }
        return false;
    }
    System::Object* get_Current() override { return current; }
    void Reset() override { Runtime::ThrowNotSupported(); }
    static void RegisterClass(Runtime::ClassBuilder<WebLoginPollRoutine>& builder)
    {
        builder.Field("download", &WebLoginPollRoutine::download);
        builder.Field("current", &WebLoginPollRoutine::current);
        builder.Field("step", &WebLoginPollRoutine::step);
    }

    NuvraEngine::WWW* download = nullptr;

private:
    System::Object* current = nullptr;
    int32_t step = 0;
};
} // namespace

FacebookLoginMgr::FacebookLoginMgr() : resultText(System::String::GetEmpty()), resultTitle(Text(kFirstTitle)) {}

void FacebookLoginMgr::Login()
{
    if (s_UseWebLogin)
    {
        StartWebLogin();
        return;
    }
    StartSdkLogin(&FacebookLoginMgr::OnGameLogin);
}

// Uses the SDK even when the web login is switched on; only Login looks at that switch.
void FacebookLoginMgr::LoginAndSendToken()
{
    StartSdkLogin(&FacebookLoginMgr::OnTokenLogin);
}

// The callback is a plain function pointer without an object, so both result handlers are static
// and fetch the manager through get_Instance.
void FacebookLoginMgr::StartSdkLogin(void (*callback)(const FB::LoginResult*))
{
    // A login never falls back on the previous login's id and token.
    userId = nullptr;
    accessToken = nullptr;
    const std::vector<std::string> permissions(std::begin(kPermissions), std::end(kPermissions));
    FB::LogInWithReadPermissions(permissions, callback);
}

HubChannel<SocialStateChange>& FacebookLoginMgr::Changes()
{
    static HubChannel<SocialStateChange> s_Changes;
    return s_Changes;
}

void FacebookLoginMgr::RefreshSocialState()
{
    Changes().Fire(SocialStateChange{true});
}

// The refresh comes after the SDK call, so code that reacts to it by asking IsLoggedIn asks after
// the logout was requested.
void FacebookLoginMgr::Logout()
{
    FB::LogOut();
    RefreshSocialState();
}

bool FacebookLoginMgr::IsLoggedIn()
{
    return FB::IsLoggedIn();
}

void FacebookLoginMgr::InitSdk()
{
    FB::Init(&FacebookLoginMgr::OnInitComplete, &FacebookLoginMgr::OnHideGame);
}

// The argument tells whether the game is visible: false means it is covered, true that it is back.
// On return the scale becomes 1, not a remembered value.
void FacebookLoginMgr::OnHideGame(bool shown)
{
    if (!shown)
    {
        NuvraEngine::Time::set_timeScale(0.0f);
        return;
    }
    NuvraEngine::Time::set_timeScale(1.0f);
    FB::ActivateApp();
}

// Returning true means only that a result exists, so a failed or cancelled login returns true as
// well and callers must still ask FB::IsLoggedIn. An error takes precedence over the cancelled
// mark. A null or empty result leaves the earlier title in place.
bool FacebookLoginMgr::TakeResultTexts(const FB::LoginResult* result)
{
    if (result == nullptr)
    {
        resultText = Text(kNoResultText);
        return false;
    }
    if (!result->error.empty())
    {
        resultTitle = Text(kErrorTitle);
        resultText = Text(kErrorPrefix + result->error);
    }
    else if (result->cancelled)
    {
        resultTitle = Text(kCancelTitle);
        resultText = Text(kCancelPrefix + result->rawResult);
    }
    else if (result->rawResult.empty())
        resultText = Text(kEmptyResultText);
    else
    {
        // The raw result of a made login carries the token.
        resultTitle = Text(kSuccessTitle);
        resultText = Text(kSuccessText);
    }
    LogLine(resultTitle);
    LogLine(resultText);
    return true;
}

// A key missing from the table leaves its field as it was. After StartSdkLogin that is null, so
// the fields can't mix two logins.
void FacebookLoginMgr::TakeIds(const FB::LoginResult* result)
{
    const auto id = result->table.find(FB::kUserIdKey);
    if (id != result->table.end())
        userId = Text(id->second);
    const auto token = result->table.find(FB::kAccessTokenKey);
    if (token != result->table.end())
        accessToken = Text(token->second);
}

void FacebookLoginMgr::OnGameLogin(const FB::LoginResult* result)
{
    FacebookLoginMgr* self = get_Instance();
    if (!self->TakeResultTexts(result))
        return;
    if (FB::IsLoggedIn())
    {
        self->TakeIds(result);
        if (s_ServerLogin != nullptr)
            s_ServerLogin(self->userId, self->accessToken);
    }
    // Reached after failed and cancelled logins too, but not when the result was null.
    RefreshSocialState();
}

void FacebookLoginMgr::OnTokenLogin(const FB::LoginResult* result)
{
    FacebookLoginMgr* self = get_Instance();
    if (!self->TakeResultTexts(result) || !FB::IsLoggedIn())
        return;
    self->TakeIds(result);
    if (System::String::IsNullOrEmpty(self->accessToken))
        return;
    // Send takes no body, so the token has to be written to the codec first.
    PacketCodec::WriteString(self->accessToken);
    NetClient::Send(kTokenGroup, kTokenSubtype, false);
}

// The formats are stored as given; OpenLoginPage checks them with the key filled in.
void FacebookLoginMgr::SetWebLoginAddresses(const std::string& pageFormat, const std::string& pollFormat)
{
    s_PageFormat = pageFormat;
    s_PollFormat = pollFormat;
}

bool FacebookLoginMgr::IsAllowedAddress(const std::string& address)
{
    return address.rfind("https://", 0) == 0 || address.rfind("http://127.0.0.1:", 0) == 0 ||
           address.rfind("http://127.0.0.1/", 0) == 0;
}

std::string FacebookLoginMgr::NewGuid()
{
    unsigned char bytes[16];
    // An error or a short read gives the empty text, which OpenLoginPage treats as a refusal.
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return {};
    // Byte 6 keeps its low four bits and gets 4 as its high digit, so FF becomes 4F. Byte 8 keeps
    // six bits under the variant bits 10, so FF becomes BF and its first digit is 8, 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    char digits[3];
    for (int i = 0; i < 16; ++i)
    {
        // Dashes before bytes 4, 6, 8 and 10 give digit groups of 8-4-4-4-12, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

void FacebookLoginMgr::StartWebLogin()
{
    CoroutineMgr::StartRoutine(Runtime::New<WebLoginRoutine>());
}

void FacebookLoginMgr::OpenLoginPage()
{
    const std::string key = NewGuid();
    const std::string page = WithKey(s_PageFormat, key);
    // The poll address is checked before the browser opens, so a page never opens for a login
    // whose answer could not be fetched.
    if (key.empty() || !IsAllowedAddress(page) || !IsAllowedAddress(WithKey(s_PollFormat, key)))
    {
        LogLine(Text(kRefusedAddressText));
        // WebLoginRoutine has already added the wait entry; without this reset it would stay after
        // the refusal.
        ResetWebLogin();
        return;
    }
    webLoginKey = Text(key);
    NuvraEngine::Application::OpenURL(Text(page));
    // Set last, because it lets Tick start polls and StartPoll needs the key.
    waitingForWebLogin = true;
}

void FacebookLoginMgr::Tick()
{
    Tick(NuvraEngine::Time::get_deltaTime());
}

// The timer stands still while a poll runs, so the pause is counted from the answer and not from
// the poll's start. From a reset timer the first poll starts after about one second of ticks.
void FacebookLoginMgr::Tick(float deltaTime)
{
    if (!s_UseWebLogin || !waitingForWebLogin || pollBusy)
        return;
    if (pollTimer >= kPollInterval)
    {
        pollBusy = true;
        pollTimer = 0.0f;
        StartPoll();
    }
    pollTimer += deltaTime;
}

void FacebookLoginMgr::StartPoll()
{
    auto* routine = Runtime::New<WebLoginPollRoutine>();
    // The download is set before the routine starts, because its first step already uses it.
    routine->download = Runtime::New<NuvraEngine::WWW>(Text(WithKey(s_PollFormat, System::String::ToUtf8(webLoginKey))));
    CoroutineMgr::StartRoutine(routine);
}

// Either keeps the attempt going or ends it. Going on means clearing pollBusy, which lets Tick
// count towards the next poll.
void FacebookLoginMgr::TakePollAnswer(System::String* answer)
{
    const std::string text = answer != nullptr ? System::String::ToUtf8(answer) : std::string();
    if (text == kWaitingAnswer)
    {
        ++emptyPolls;
        pollBusy = false;
        // The 59th waiting answer still returns here; the 60th makes the count 60 and ends the
        // attempt.
        if (emptyPolls < kMaxEmptyPolls)
            return;
        ResetWebLogin();
        if (s_TimeoutDialog != nullptr)
            s_TimeoutDialog(TextUtil::GetCommonText(0), TextUtil::GetWebLoginTimeoutText());
        return;
    }
    const size_t split = text.find('&');
    userId = Text(text.substr(0, split));
    if (split != std::string::npos)
    {
        // Only the second part is the token: "12&ab&x" has its separators at 2 and 5, so the
        // length is 5 - 2 - 1 = 2 and the token is "ab". Without a second "&" the rest of the text
        // is taken.
        const size_t end = text.find('&', split + 1);
        accessToken = Text(text.substr(split + 1, end == std::string::npos ? std::string::npos : end - split - 1));
    }
    // The reset leaves userId and accessToken alone, so they are still there for the server login,
    // which then starts with the wait entry removed.
    ResetWebLogin();
    if (s_ServerLogin != nullptr)
        s_ServerLogin(userId, accessToken);
}

// Can be called at any time, also twice: the download is disposed only if one is held, and
// clearing the pointer tells a running poll routine to stop.
void FacebookLoginMgr::ResetWebLogin()
{
    pollBusy = false;
    waitingForWebLogin = false;
    emptyPolls = 0;
    pollTimer = 0.0f;
    webLoginKey = System::String::GetEmpty();
    if (pollDownload != nullptr)
    {
        pollDownload->Dispose();
        pollDownload = nullptr;
    }
    RequestWaitMgr::get_Instance()->Remove(kWaitKind, kWaitGroup, kWaitSubtype);
}

// Lists the instance fields; the static settings and callbacks are not part of it.
void FacebookLoginMgr::RegisterClass(Runtime::ClassBuilder<FacebookLoginMgr>& builder)
{
    builder.Field("resultText", &FacebookLoginMgr::resultText);
    builder.Field("userId", &FacebookLoginMgr::userId);
    builder.Field("accessToken", &FacebookLoginMgr::accessToken);
    builder.Field("resultTitle", &FacebookLoginMgr::resultTitle);
    builder.Field("pollBusy", &FacebookLoginMgr::pollBusy);
    builder.Field("waitingForWebLogin", &FacebookLoginMgr::waitingForWebLogin);
    builder.Field("emptyPolls", &FacebookLoginMgr::emptyPolls);
    builder.Field("pollTimer", &FacebookLoginMgr::pollTimer);
    builder.Field("webLoginKey", &FacebookLoginMgr::webLoginKey);
    builder.Field("pollDownload", &FacebookLoginMgr::pollDownload);
}

void RegisterFacebookLoginClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a nested call returns as well. The two routine classes are local to
    // this file and have to be registered here.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FacebookLoginMgr, System::Object>(game, "", "FacebookLoginMgr");
    Runtime::RegisterClass<WebLoginRoutine, System::Object>(game, "", "WebLoginRoutine");
    Runtime::RegisterClass<WebLoginPollRoutine, System::Object>(game, "", "WebLoginPollRoutine");
}

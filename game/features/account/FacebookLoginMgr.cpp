#include "game/features/account/FacebookLoginMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Time.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/kits/facebook/FB.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

namespace
{
System::String* Text(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

void LogLine(System::String* text)
{
    NuvraEngine::Debug::Log(text != nullptr ? text : System::String::GetEmpty());
}
} // namespace

FacebookLoginMgr::FacebookLoginMgr() : resultText(System::String::GetEmpty()), resultTitle(Text(kFirstTitle)) {}

void FacebookLoginMgr::Login()
{
    // The web login is off (kUseWebLogin): the SDK login is the one in use.
    StartSdkLogin(&FacebookLoginMgr::OnGameLogin);
}

void FacebookLoginMgr::LoginAndSendToken()
{
    StartSdkLogin(&FacebookLoginMgr::OnTokenLogin);
}

void FacebookLoginMgr::StartSdkLogin(void (*callback)(const FB::LoginResult*))
{
    // A login never falls back on the previous login's id and token.
    userId = nullptr;
    accessToken = nullptr;
    const std::vector<std::string> permissions(std::begin(kPermissions), std::end(kPermissions));
    FB::LogInWithReadPermissions(permissions, callback);
}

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
    PacketCodec::WriteString(self->accessToken);
    NetClient::Send(kTokenGroup, kTokenSubtype, false);
}

void FacebookLoginMgr::RegisterClass(Runtime::ClassBuilder<FacebookLoginMgr>& builder)
{
    builder.Field("resultText", &FacebookLoginMgr::resultText);
    builder.Field("userId", &FacebookLoginMgr::userId);
    builder.Field("accessToken", &FacebookLoginMgr::accessToken);
    builder.Field("resultTitle", &FacebookLoginMgr::resultTitle);
}

void RegisterFacebookLoginClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FacebookLoginMgr, System::Object>(game, "", "FacebookLoginMgr");
}

/*
 * Keeps the login state in one shared object: whether a login is pending, whether the player is
 * in, and the account and password in use. ApplyPlayerRecord marks the login as done and passes
 * the player's record on, while Reset drops the state and both strings. RegisterLoginClasses
 * registers the class once and hooks two plain functions in, one for a closed connection and one
 * for the update dialogs.
 */
#include "game/windows/block3/login/LoginMgr.h"

#include "game/framework/update/ResUpdateMgr.h"
#include "game/lib/misc/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include <iterator>

void LoginMgr::ApplyPlayerRecord(const PlayerBaseRecord& record)
{
    loggedIn = true;
    PlayerDataMgr::get_Instance()->SetBaseRecord(record);
}

void LoginMgr::SetIssuedCredentials(System::String* issuedAccount, System::String* issuedPassword)
{
    account = issuedAccount;
    password = issuedPassword;
    issuedCredentials = true;
}

void LoginMgr::Reset(bool)
{
    loggedIn = false;
    loginPending = false;
    account = nullptr;
    password = nullptr;
}

bool LoginMgr::AccountFailsCheck(System::String* text)
{
    // Empty text is rejected before any matching. True means rejected, hence the negated match at
    // the end.
    if (System::String::IsNullOrEmpty(text))
        return true;
    // The array's size counts its closing zero, so one is taken off the length.
    System::String* pattern =
        System::String::NewUtf16(kAccountPattern, static_cast<int32_t>(std::size(kAccountPattern) - 1));
    return !System::Text::RegularExpressions::Regex::IsMatch(text, pattern);
}

void LoginMgr::RegisterClass(Runtime::ClassBuilder<LoginMgr>& builder)
{
    builder.Field("loginPending", &LoginMgr::loginPending);
    builder.Field("loggedIn", &LoginMgr::loggedIn);
    builder.Field("issuedCredentials", &LoginMgr::issuedCredentials);
    builder.Field("account", &LoginMgr::account);
    builder.Field("password", &LoginMgr::password);
}

namespace
{
void OnConnectionClosed()
{
    // Without a manager there is no pending login to clear.
    if (LoginMgr::HasInstance())
        LoginMgr::get_Instance()->SetLoginPending(false);
}

void ResetStoredAccount()
{
    LoginMgr::get_Instance()->Reset(false);
}
} // namespace

void RegisterLoginClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<LoginMgr, System::Object>(game, "", "LoginMgr");
    NetClient::SetCloseListener(&OnConnectionClosed);
    ResUpdateMgr::DialogHost host;
    host.resetAccount = &ResetStoredAccount;
    ResUpdateMgr::SetDialogHost(host);
}

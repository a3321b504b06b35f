/*
 * Takes the client through connecting, logging in and logging out. Login, PlatformLogin and
 * QuickStart first check that nothing is under way; StartConnect then starts a ConnectRoutine, and
 * the request is sent from the callback once the connection stands. The login manager holds the
 * account and the marks, so the accessors here only pass calls on. The pending mark and the
 * network client's state flag are raised with a request and lowered by the handler of its reply.
 * Logging out is a routine as well and ends in ResetAll.
 */
#include "game/features/session/SessionMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/ServerRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/ConnectCallback.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/features/session/ChoiceListMgr.h"
#include "game/features/session/SessionResetList.h"
#include "game/features/session/SessionRoutines.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Kept as plain text: the override lives for the process.
std::string& GameHostText()
{
    // Built on first use, so it can be set at any point of the start-up. Empty means that no
    // override is set.
    static std::string s_Text;
    return s_Text;
}

template <void (*F)(bool)>
ConnectCallback* NewConnectCallback()
{
    // No target object is bound: the callbacks are static and fetch the session instance
    // themselves.
    return static_cast<ConnectCallback*>(System::Delegate::Of<F>(Runtime::ClassOf<ConnectCallback>(), nullptr));
}

LoginMgr* LoginSide()
{
    return LoginMgr::get_Instance();
}

// The common gate of both logins with an account. It is closed while a login reply is awaited,
// while another request holds the state flag, and when either text is null or empty.
bool Refused(System::String* account, System::String* password)
{
    return LoginSide()->IsLoginPending() || NetClient::GetStateFlag() != 0 || System::String::IsNullOrEmpty(account) ||
           System::String::IsNullOrEmpty(password);
}

// Installed in AccountStore as its logout starter, which is how a logout begun there reaches the
// routine of this class.
void StartLogoutRoutine()
{
    CoroutineMgr::StartRoutine(SessionMgr::get_Instance()->CreateLogoutRoutine());
}
} // namespace

// This and the accessors below keep no copy: the value lives in the login manager, so a change
// made there shows here at once.
bool SessionMgr::IsLoggedIn() const
{
    return LoginSide()->IsLoggedIn();
}

void SessionMgr::SetLoggedIn(bool value)
{
    LoginSide()->SetLoggedIn(value);
}

bool SessionMgr::GetLoginModeFlag() const
{
    return LoginSide()->HasIssuedCredentials();
}

void SessionMgr::SetLoginModeFlag(bool value)
{
    LoginSide()->SetIssuedFlag(value);
}

bool SessionMgr::IsLoginPending() const
{
    return LoginSide()->IsLoginPending();
}

void SessionMgr::SetLoginPending(bool value)
{
    LoginSide()->SetLoginPending(value);
}

System::String* SessionMgr::GetAccount() const
{
    return LoginSide()->GetAccount();
}

void SessionMgr::CaptureAccountCard()
{
    // Does nothing as long as no capture function is installed.
    if (s_AccountCardCapture != nullptr)
        s_AccountCardCapture();
}

void SessionMgr::Login(System::String* account, System::String* password)
{
    if (Refused(account, password))
        return;
    // The texts are stored and not handed to the callback, which receives only a bool. DoLogin
    // reads them back once the connection stands.
    LoginSide()->SetAccount(account);
    LoginSide()->SetPassword(password);
    StartConnect(NewConnectCallback<&SessionMgr::OnLoginConnected>());
}

void SessionMgr::PlatformLogin(System::String* account, System::String* password)
{
    if (Refused(account, password))
        return;
    LoginSide()->SetAccount(account);
    LoginSide()->SetPassword(password);
    // The difference from Login is this callback: it leads to a request of kind 1, and the pair is
    // not saved.
    StartConnect(NewConnectCallback<&SessionMgr::OnPlatformLoginConnected>());
}

void SessionMgr::QuickStart()
{
    // Refused cannot be used here, since it turns away empty texts and a quick start has no
    // account to offer yet.
    if (LoginSide()->IsLoginPending() || NetClient::GetStateFlag() != 0)
        return;
    SetLoginModeFlag(true);
    StartConnect(NewConnectCallback<&SessionMgr::OnQuickStartConnected>());
}

void SessionMgr::StartConnect(ConnectCallback* callback)
{
    auto* routine = Runtime::New<ConnectRoutine>();
    routine->callback = callback;
    // Left empty on purpose: the routine then looks up the selected server's host when it runs,
    // not when it is created.
    routine->host = System::String::GetEmpty();
    CoroutineMgr::StartRoutine(routine);
}

void SessionMgr::OnLoginConnected(bool connected)
{
    // On a failed connection nothing is sent and neither the pending mark nor the state flag is
    // raised, so the next attempt is not refused.
    if (connected)
        get_Instance()->DoLogin();
}

void SessionMgr::OnPlatformLoginConnected(bool connected)
{
    if (connected)
        get_Instance()->DoPlatformLogin();
}

void SessionMgr::OnQuickStartConnected(bool connected)
{
    if (connected)
        get_Instance()->DoQuickStart();
}

void SessionMgr::DoLogin()
{
    // Raised before the request goes out, because OnLogin drops a reply that finds no login
    // pending.
    SetLoginPending(true);
    AccountStore::get_Instance()->SaveAccount(LoginSide()->GetAccount(), LoginSide()->GetPassword());
    SendLogin(0, LoginSide()->GetAccount(), LoginSide()->GetPassword(), 0);
    NetClient::SetStateFlag(1);
}

void SessionMgr::DoPlatformLogin()
{
    SetLoginPending(true);
    // Here the request tells the server whether the account store already knows the account;
    // DoLogin sends a 0 that SendLogin does not use.
    SendLogin(1, LoginSide()->GetAccount(), LoginSide()->GetPassword(), IsNewAccount());
    NetClient::SetStateFlag(1);
}

void SessionMgr::DoQuickStart()
{
    SetLoginPending(true);
    SendQuickStart();
    NetClient::SetStateFlag(1);
}

uint8_t SessionMgr::IsNewAccount()
{
    auto* index = AccountStore::get_Instance()->BuildAccountIndex();
    System::String* account = LoginSide()->GetAccount();
    // Gives 0 for an account in the index and 1 for any other. A missing account counts as new and
    // is not looked up, as a dictionary does not take a null key.
    return account != nullptr && index->ContainsKey(account) ? 0 : 1;
}

void SessionMgr::CreateCharacter(System::String* name, uint8_t a, uint8_t b)
{
    // A second press while a request is still unanswered is dropped.
    if (NetClient::GetStateFlag() != 0)
        return;
    PacketCodec::WriteString(name);
    PacketCodec::WriteByte(a);
    PacketCodec::WriteByte(b);
    // Sends what was written so far, so the byte for the following message may be written only
    // after it. The one state flag below covers both messages.
    NetClient::Send(kGroup, kCreateSubtype, true);
    PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, kCreateFollowSubtype, true);
    NetClient::SetStateFlag(1);
}

void SessionMgr::OnLoginAccepted(const PlayerBaseRecord& record)
{
    LoginSide()->ApplyPlayerRecord(record);
}

void SessionMgr::SetCredentials(System::String* account, System::String* password)
{
    LoginSide()->SetIssuedCredentials(account, password);
}

// Forgets the login in the login manager. With clearPlatform the probe results and the social
// login go too; without it both survive.
void SessionMgr::LogOut(bool clearPlatform)
{
    LoginMgr* login = LoginSide();
    login->SetLoggedIn(false);
    login->SetLoginPending(false);
    login->SetIssuedFlag(false);
    login->SetAccount(System::String::GetEmpty());
    login->SetPassword(System::String::GetEmpty());
    if (clearPlatform)
    {
        // The array is emptied in place and keeps its length, so GetProbeResult gives 0 for the
        // same indexes as before.
        if (System::ArrayOf<uint16_t>* results = login->GetProbeResults())
            for (int32_t i = 0; i < results->GetLength(); ++i)
                results->At(i) = 0;
        // Both functions are tested before either is called, because they may not have been
        // installed. The platform's logout runs only if it reports a login.
        if (s_PlatformAccount.isLoggedIn != nullptr && s_PlatformAccount.logOut != nullptr &&
            s_PlatformAccount.isLoggedIn())
            s_PlatformAccount.logOut();
    }
}

bool SessionMgr::IsSavedAccountTypeOne() const
{
    return PlayerDataMgr::get_Instance()->GetSavedLogin().kind == 1;
}

bool SessionMgr::HasSavedCredentials() const
{
    const SavedLoginRecord& saved = PlayerDataMgr::get_Instance()->GetSavedLogin();
    // One text alone is not enough: an account without a password counts as nothing saved.
    return !System::String::IsNullOrEmpty(saved.account) && !System::String::IsNullOrEmpty(saved.password);
}

bool SessionMgr::AccountTextAllowed(System::String* text)
{
    return LoginMgr::AccountFailsCheck(text);
}

bool SessionMgr::PasswordTextAllowed(System::String* text)
{
    return LoginMgr::PasswordFailsCheck(text);
}

System::Collections::IEnumerator* SessionMgr::CreateLogoutRoutine()
{
    return Runtime::New<LogoutRoutine>();
}

void SessionMgr::ResetAll()
{
    // Also called at registration and again on each reset, so adding the steps has to stand
    // repetition. The list is fetched afterwards and runs in its own order.
    AddSessionOwnResetSteps();
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    for (int32_t i = 0; i < count; ++i)
        steps[i].run();
}

int32_t SessionMgr::ConfigNumber()
{
    return System::Number::ParseInt32(GameConst::ChannelKey());
}

uint8_t SessionMgr::ConfigByte()
{
    // Keeps the low 8 bits, as the message has one byte for it: 257 would go out as 1.
    return static_cast<uint8_t>(GameConst::PlatformId());
}

void SessionMgr::SendLogin(uint8_t kind, System::String* account, System::String* password, uint8_t newAccount)
{
    // The order of the writes is the layout the server reads. Both kinds end in a single byte:
    // kind 1 puts newAccount there, the other a constant 1.
    PacketCodec::WriteInt32(ConfigNumber());
    PacketCodec::WriteByte(ConfigByte());
    PacketCodec::WriteByte(kind);
    PacketCodec::WriteString(account);
    PacketCodec::WriteString(password);
    if (kind == 1)
        PacketCodec::WriteByte(newAccount);
    else
        PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, kLoginSubtype, true);
}

void SessionMgr::SendQuickStart()
{
    // The same two leading fields as in SendLogin, but no account follows.
    PacketCodec::WriteInt32(ConfigNumber());
    PacketCodec::WriteByte(ConfigByte());
    NetClient::Send(kGroup, kQuickStartSubtype, true);
}

void SessionMgr::SendLogout()
{
    PacketCodec::WriteUInt32(PlayerDataMgr::get_Instance()->GetPlayerNumber());
    NetClient::Send(kGroup, kLogoutSubtype, true);
    // Closed only after the message has been handed to Send. The login manager's marks are not
    // touched here; LogOut clears those.
    NetClient::Close();
}

void SessionMgr::Connect(System::String* host, int32_t port, bool quiet, ConnectCallback* callback)
{
    // Starts as the given port and is handed to SplitHostPort, so a host text that carries a port
    // of its own can replace it.
    int32_t hostPort = port;
    System::String* name = LoginMgr::SplitHostPort(host, port, hostPort);
    // An exception must not escape into the routine that called this. The callback gets false in
    // its place, and the login then sends nothing.
    try
    {
        NetClient::Connect(name, hostPort, quiet, callback);
    }
    catch (System::Exception*)
    {
        // A host that does not resolve: a failed connection.
        if (callback != nullptr)
            callback->Invoke(false);
    }
}

void SessionMgr::SetGameHost(System::String* hostAndPort)
{
    // A null removes the override just as an empty text does.
    GameHostText() = hostAndPort != nullptr ? hostAndPort->ToUtf8() : std::string();
}

System::String* SessionMgr::GetGameHost()
{
    return GameHostText().empty() ? nullptr : System::String::NewUtf8(GameHostText().c_str());
}

System::String* SessionMgr::SelectedServerHost()
{
    // The override wins over the player's selection. Without it the list is searched for the
    // selected id; a missing list or an unknown id gives null, and ConnectRoutine then ends
    // without connecting.
    if (!GameHostText().empty())
        return GetGameHost();
    auto* rows = DataMgr::get_Instance()->GetServerList();
    const uint16_t selected = PlayerDataMgr::get_Instance()->GetSelectedServer();
    for (int32_t i = 0; rows != nullptr && i < rows->GetCount(); ++i)
        if (rows->Get(i).id == selected)
            return rows->Get(i).host;
    return nullptr;
}

void SessionMgr::StartProbe(System::String* account, NuvraEngine::Events::EngineAction* done)
{
    // The account of the last probe is not probed again: the caller's action runs at once and the
    // earlier results stay.
    if (System::String::IsNullOrEmpty(account) || System::String::Equals(account, probeAccount))
    {
        if (done != nullptr)
            done->Invoke();
        return;
    }
    probeAccount = account;
    auto* rows = DataMgr::get_Instance()->GetServerList();
    // Without a server list the probe gets an empty array, not a null one. The hosts keep the
    // order of the list, so host 2 belongs to row 2.
    const int32_t count = rows != nullptr ? rows->GetCount() : 0;
    auto* hosts = System::ArrayOf<System::String*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        hosts->At(i) = rows->Get(i).host;
    LoginSide()->StartProbe(hosts, kGamePort, account, done);
}

uint16_t SessionMgr::GetProbeResult(int32_t index) const
{
    System::ArrayOf<uint16_t>* results = LoginSide()->GetProbeResults();
    // 0 also stands for no results yet and for an index out of range, so a caller cannot tell
    // these from results that LogOut has cleared.
    if (results == nullptr || index < 0 || index >= results->GetLength())
        return 0;
    return results->At(index);
}

void SessionMgr::RegisterClass(Runtime::ClassBuilder<SessionMgr>& builder)
{
    builder.Field("probeAccount", &SessionMgr::probeAccount);
}

bool ConnectRoutine::MoveNext()
{
    // State 0 prepares, 1 connects and -1 is finished. Returning true asks to be resumed, which
    // puts the connecting one step after the preparation.
    if (state == 0)
    {
        if (callback == nullptr)
        {
            state = -1;
            return false;
        }
        SessionMgr::get_Instance()->SetLoggedIn(false);
        if (System::String::IsNullOrEmpty(host))
            host = SessionMgr::SelectedServerHost();
        if (System::String::IsNullOrEmpty(host))
        {
            // With no host to connect to, the routine ends here and the callback is not invoked.
            state = -1;
            return false;
        }
        state = 1;
        return true;
    }
    if (state == 1)
    {
        // Marked as finished first, since Connect may run the callback before it returns; a
        // further MoveNext then does nothing.
        state = -1;
        SessionMgr::Connect(host, SessionMgr::kGamePort, false, callback);
    }
    return false;
}

void ConnectRoutine::RegisterClass(Runtime::ClassBuilder<ConnectRoutine>& builder)
{
    builder.Field("callback", &ConnectRoutine::callback);
    builder.Field("host", &ConnectRoutine::host);
    builder.Field("state", &ConnectRoutine::state);
}

bool LogoutRoutine::MoveNext()
{
    if (state == 0)
    {
        // The logged-in mark falls in the first step, and the managers are reset one step later.
        SessionMgr::get_Instance()->SetLoggedIn(false);
        state = 1;
        return true;
    }
    if (state == 1)
    {
        // Set before the reset, so that resuming the routine again cannot run the reset steps a
        // second time.
        state = -1;
        SessionMgr::get_Instance()->ResetAll();
    }
    return false;
}

void LogoutRoutine::RegisterClass(Runtime::ClassBuilder<LogoutRoutine>& builder)
{
    builder.Field("state", &LogoutRoutine::state);
}

void RegisterSessionMgrClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a registration that comes back here ends at once.
    s_Registered = true;
    AddSessionOwnResetSteps();
    RegisterLoginClasses();
    RegisterAccountStoreClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SessionMgr, System::Object>(game, "", "SessionMgr");
    Runtime::RegisterClass<ConnectRoutine, System::Object>(game, "", "ConnectRoutine");
    Runtime::RegisterClass<LogoutRoutine, System::Object>(game, "", "LogoutRoutine");
    Runtime::RegisterClass<ChoiceListMgr, System::Object>(game, "", "ChoiceListMgr");
    RegisterReportClasses();
    AccountStore::SetLogoutStarter(&StartLogoutRoutine);
    // The social login: its user id and token log in as the platform login; the session's logout
    // follows its state (the login window hears its changes itself).
    FacebookLoginMgr::SetServerLogin(
        [](System::String* userId, System::String* token) { SessionMgr::get_Instance()->PlatformLogin(userId, token); });
    // Both functions are installed together, because LogOut uses the platform's part only if
    // neither is null.
    SessionMgr::SetPlatformAccount({&FacebookLoginMgr::IsLoggedIn, &FacebookLoginMgr::Logout});
    // A content folder changed under a running game forgets the login, keeping the probe results
    // and the social login.
    ResUpdateMgr::DialogHost host;
    host.resetAccount = [] { SessionMgr::get_Instance()->LogOut(false); };
    ResUpdateMgr::SetDialogHost(host);
}

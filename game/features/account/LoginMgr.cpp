/*
 * Keeps the login state and credentials, checks account and password texts, and probes a list of
 * server hosts one at a time over the game's connection. StartProbe leads to ProbeCurrent, which
 * connects; OnProbeConnected sends the request, and OnProbeResult stores the value, closes the
 * connection and moves to the next host or to FinishProbe. Failures enter the same path with the
 * value 0. probeIndex carries the state, and callbacks that come when it is out of range are
 * ignored.
 */
#include "game/features/account/LoginMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "game/net/ConnectCallback.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/account/LoginFollowUpRoutine.h"
#include "game/net/RequestWaitCallback.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include <iterator>

void LoginMgr::ApplyPlayerRecord(const PlayerBaseRecord& record)
{
    loggedIn = true;
    PlayerDataMgr::get_Instance()->SetBaseRecord(record);
}

// Both texts are taken as given, without the pattern checks below.
void LoginMgr::SetIssuedCredentials(System::String* issuedAccount, System::String* issuedPassword)
{
    account = issuedAccount;
    password = issuedPassword;
    issuedCredentials = true;
}

namespace
{
// True means the text is refused, and a null or empty text is refused without running the pattern.
// N counts the literal's closing zero, hence N - 1. IsMatch accepts a match anywhere in the text,
// so a rule for the whole text needs anchors in the pattern.
template <size_t N>
bool FailsPattern(System::String* text, const char16_t (&pattern)[N])
{
    if (System::String::IsNullOrEmpty(text))
        return true;
    return !System::Text::RegularExpressions::Regex::IsMatch(text,
                                                             System::String::NewUtf16(pattern, static_cast<int32_t>(N - 1)));
}
} // namespace

bool LoginMgr::AccountFailsCheck(System::String* text)
{
    return FailsPattern(text, kAccountPattern);
}

bool LoginMgr::PasswordFailsCheck(System::String* text)
{
    return FailsPattern(text, kPasswordPattern);
}

// Splits at the last colon: "host:7000" gives "host" and port 7000. If the part after the colon is
// no valid port, the whole text comes back with the default port, so "host:0" stays "host:0".
System::String* LoginMgr::SplitHostPort(System::String* text, int32_t defaultPort, int32_t& port)
{
    port = defaultPort;
    if (text == nullptr)
        return nullptr;
    const int32_t length = text->GetLength();
    int32_t colon = length - 1;
    while (colon >= 0 && text->At(colon) != u':')
        --colon;
    const int32_t digits = length - colon - 1;
    // Without a colon the index is -1, and a leading colon leaves no host; both return the text
    // whole. Five digits at most keep the value below 100000, so it can't overflow.
    if (colon <= 0 || digits < 1 || digits > 5)
        return text;
    int32_t value = 0;
    for (int32_t i = colon + 1; i < length; ++i)
    {
        const char16_t c = text->At(i);
        if (c < u'0' || c > u'9')
            return text;
        value = value * 10 + (c - u'0');
    }
    if (value < 1 || value > 65535)
        return text;
    // Written only after every check has passed; until then port holds the default.
    port = value;
    return text->Substring(0, colon);
}

// A null list counts as an empty one. With no hosts, done is invoked before this method returns,
// so the caller must be ready for it by then. The host array is kept by pointer and read as the
// probe advances.
void LoginMgr::StartProbe(System::ArrayOf<System::String*>* hosts, int32_t port, System::String* text,
                          NuvraEngine::Events::EngineAction* done)
{
    probeCount = hosts != nullptr ? hosts->GetLength() : 0;
    probeHosts = hosts;
    probeResults = System::ArrayOf<uint16_t>::New(probeCount);
    probePort = port;
    probeText = text;
    probeDone = done;
    probeIndex = 0;
    if (probeCount == 0)
    {
        FinishProbe();
        return;
    }
    ProbeCurrent();
}

// False at -1, after a finished probe, and also once the index has reached the count.
bool LoginMgr::IsProbing() const
{
    return probeIndex >= 0 && probeIndex < probeCount;
}

void LoginMgr::OnProbeResult(uint16_t value)
{
    // A reply that comes outside a probe (late, or after its end) must neither land past the
    // results nor close the game's connection.
    if (!IsProbing())
        return;
    probeResults->At(probeIndex) = value;
    // Every host is probed over the same client, so the connection is closed before the next
    // Connect.
    NetClient::Close(true);
    ++probeIndex;
    if (probeIndex < probeCount)
        ProbeCurrent();
    else
        FinishProbe();
}

// A host that throws goes through OnProbeResult straight to the next one, so a run of such hosts
// nests one call deeper for each. Three of them store 0, 0, 0, and the innermost call finishes the
// probe.
void LoginMgr::ProbeCurrent()
{
    auto* callback = static_cast<ConnectCallback*>(
        System::Delegate::Of<&LoginMgr::OnProbeConnected>(Runtime::ClassOf<ConnectCallback>(), nullptr));
    try
    {
        int32_t port = probePort;
        System::String* host = SplitHostPort(probeHosts->At(probeIndex), probePort, port);
        NetClient::Connect(host, port, true, callback);
    }
    catch (System::Exception*)
    {
        // A host that does not resolve (or is missing) counts as a failed connection.
        OnProbeResult(0);
    }
}

// The index is reset and probeDone cleared before the call, so done may start a new probe without
// its state being overwritten here.
void LoginMgr::FinishProbe()
{
    probeIndex = -1;
    NuvraEngine::Events::EngineAction* done = probeDone;
    probeDone = nullptr;
    if (done != nullptr)
        done->Invoke();
}

void LoginMgr::OnProbeConnected(bool connected)
{
    LoginMgr* login = get_Instance();
    if (!login->IsProbing())
        return;
    if (!connected)
    {
        login->OnProbeResult(0);
        return;
    }
    // The text must be in the codec before Send, which takes no body.
    PacketCodec::WriteString(login->probeText);
    auto* wait = static_cast<RequestWaitCallback*>(
        System::Delegate::Of<&LoginMgr::OnProbeWait>(Runtime::ClassOf<RequestWaitCallback>(), nullptr));
    NetClient::Send(kProbeGroup, kProbeSubtype, false, wait);
}

void LoginMgr::OnProbeWait(bool waiting)
{
    // A long wait gives up on the server; a time-out has shown the connection-lost dialog.
    if (!waiting)
        return;
    // Drops this request's wait entry before moving on, because the next host is asked with the
    // same group and subtype.
    RequestWaitMgr::get_Instance()->Remove(RequestWaitMgr::kNetworkKind, kProbeGroup, kProbeSubtype);
    get_Instance()->OnProbeResult(0);
}

void LoginMgr::RegisterClass(Runtime::ClassBuilder<LoginMgr>& builder)
{
    builder.Field("followUpRuns", &LoginMgr::followUpRuns);
    builder.Field("loginPending", &LoginMgr::loginPending);
    builder.Field("loggedIn", &LoginMgr::loggedIn);
    builder.Field("issuedCredentials", &LoginMgr::issuedCredentials);
    builder.Field("account", &LoginMgr::account);
    builder.Field("password", &LoginMgr::password);
    builder.Field("probeIndex", &LoginMgr::probeIndex);
    builder.Field("probeCount", &LoginMgr::probeCount);
    builder.Field("probePort", &LoginMgr::probePort);
    builder.Field("probeHosts", &LoginMgr::probeHosts);
    builder.Field("probeResults", &LoginMgr::probeResults);
    builder.Field("probeText", &LoginMgr::probeText);
    builder.Field("probeDone", &LoginMgr::probeDone);
}

namespace
{
void OnConnectionClosed()
{
    // The check keeps a closing connection from creating the manager just to clear its flag.
    if (LoginMgr::HasInstance())
        LoginMgr::get_Instance()->SetLoginPending(false);
    FacebookLoginMgr::RefreshSocialState();
}
} // namespace

System::Collections::IEnumerator* LoginMgr::CreateFollowUpRoutine()
{
    return Runtime::New<LoginFollowUpRoutine>();
}

void RegisterLoginClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LoginMgr, System::Object>(game, "", "LoginMgr");
    Runtime::RegisterClass<LoginFollowUpRoutine, System::Object>(game, "", "LoginFollowUpRoutine");
    // Has its own guard, so it does no harm if those classes were registered earlier.
    RegisterFacebookLoginClasses();
    NetClient::SetCloseListener(&OnConnectionClosed);
}

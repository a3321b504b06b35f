/*
 * Carries one web exchange from settings to fetched text. FillFrom copies a source's values into
 * the fields, OnAnswer checks the JSON reply against the accepted texts, and an accepted one
 * starts a WebTextFetchRoutine, which calls back into BuildAddress and the virtual hooks. The
 * helpers at the top decide which base addresses and paths BuildAddress may join. Window and
 * report calls go through one static host shared by every service, and each checks its callback
 * for null first.
 */
#include "game/net/web/WebService.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/json/JsonTokenKind.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/net/web/WebServiceEx.h"
#include "game/net/web/WebServiceSource.h"
#include "game/net/web/WebTextFetchRoutine.h"
#include "game/net/web/WwwRequestMgr.h"
#include "game/net/web/WwwServiceForwarder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <climits>
#include <string>

namespace
{
WebService::Host s_Host;

System::String* WebText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// "http://" or "https://" followed by a host.
bool IsWebBase(const std::string& base)
{
    for (const char* scheme : {"http://", "https://"})
    {
        const std::string prefix = scheme;
        if (base.size() > prefix.size() && base.compare(0, prefix.size(), prefix) == 0 && base[prefix.size()] != '/')
            return true;
    }
    return false;
}

bool IsRelativeWebPath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return false;
    // Searched over the whole path, so a "://" inside the query is refused too.
    if (path.find("://") != std::string::npos || path.find('\\') != std::string::npos)
        return false;
    // The cast keeps UTF-8 bytes from 0x80 up out of the refused range; as a signed char they
    // would be negative and count as below 0x20.
    for (const char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    size_t start = 0;
    // The bound includes path.size() so that an empty last part, as after a trailing slash, is
    // still a valid position for compare; one step further compare would throw.
    while (start <= path.size())
    {
        size_t end = path.find_first_of("/?#", start);
        if (end == std::string::npos)
            end = path.size();
        // Compares a whole part, so "..." or "a.." passes. For "a/../b" the first part ends at 1,
        // the next spans 2 to 4 and equals "..", so the path is refused.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        if (end < path.size() && path[end] != '/')
            break; // the query and fragment are no path parts
        start = end + 1;
    }
    return true;
}

// A member of the answer as text: a string as it is, a number as written; null otherwise.
System::String* AnswerMember(Json::JsonObjectToken* answer, const char* name)
{
    Json::JsonToken* token = answer->ValueOf(WebText(name));
    if (token == nullptr)
        return nullptr;
    if (token->Kind() == Json::JsonTreeKind::String)
        return static_cast<System::String*>(static_cast<Json::JsonValueToken*>(token)->Value());
    // Lets "result": 1 and "result": "1" both match the accepted text "1"; a boolean, an object or
    // a missing member gives null and so matches nothing.
    if (token->Kind() == Json::JsonTreeKind::Integer)
        return token->ToText();
    return nullptr;
}

bool SameText(System::String* a, System::String* b)
{
    // Compares content, not pointers. Null equals nothing, not even another null, so a missing
    // member can't be taken for a match.
    return a != nullptr && b != nullptr && System::String::ToUtf8(a) == System::String::ToUtf8(b);
}
} // namespace

// Gives each text field a string object, so none is null before FillFrom or a setter runs. Until a
// source supplies them, both limits stay at INT_MAX and the entry index at -1.
WebService::WebService()
    : acceptedStatus(WebText(kAcceptedStatus)), acceptedResult(WebText("1")), serviceName(WebText("www")),
      Path(WebText("")), account(WebText("")), session(WebText("")), channel(WebText("")), version(WebText("")),
      BaseUrl(WebText("")), deviceId(WebText("")), extra(WebText("")), firstLimit(INT_MAX), secondLimit(INT_MAX),
      entryIndex(-1), extended(false), Busy(false)
{
}

System::Collections::IEnumerator* WebService::FetchText()
{
    return Runtime::New<WebTextFetchRoutine>(this);
}

void WebService::FillFrom(WebServiceSource* source)
{
    channel = source->get_Channel();
    session = source->get_Session();
    firstLimit = source->get_FirstLimit();
    secondLimit = source->get_SecondLimit();
    entryIndex = source->get_EntryIndex();
    version = source->get_Version();
    // A plain source leaves BaseUrl, extended and extra as they were, including values from an
    // earlier extended source. For an extended one the version set above is overwritten.
    if (auto* extendedSource = dynamic_cast<WebServiceSourceEx*>(source))
    {
        version = extendedSource->get_ExtendedVersion();
        BaseUrl = extendedSource->get_BaseUrl();
        extended = extendedSource->get_Extended();
        extra = extendedSource->get_Extra();
    }
    OnStatus(WebText("Web service settings taken"));
}

void WebService::OnAnswer(System::String* text)
{
    bool accepted = false;
    // The length is tested before parsing, so an oversized answer never reaches the parser;
    // exactly 1048576 still passes.
    if (text != nullptr && text->GetLength() <= kMaxTextBytes)
    {
        try
        {
            Json::JsonToken* root = Json::JsonToken::Parse(text);
            if (root != nullptr && root->Kind() == Json::JsonTreeKind::Object)
            {
                auto* answer = static_cast<Json::JsonObjectToken*>(root);
                accepted = SameText(AnswerMember(answer, "status"), acceptedStatus) &&
                           SameText(AnswerMember(answer, "result"), acceptedResult);
            }
        }
        catch (System::Exception*)
        {
            accepted = false; // a damaged answer is a refused one
        }
    }
    // The hook runs outside the try block, so an exception it raises reaches the caller instead of
    // being taken for a damaged answer.
    if (!accepted)
    {
        OnFailed();
        return;
    }
    // Only starts the routine. Its later outcome arrives through the text, error, done and failed
    // hooks, not through this call.
    CoroutineMgr::StartRoutine(FetchText());
}

void WebService::OnComplete()
{
    OnStatus(WebText("Web service exchange complete"));
    OnDone();
}

// Returns either an address with error null or null with a reason in error, never both. The base
// is checked before the path, so when both are bad the reason names the base.
System::String* WebService::BuildAddress(System::String*& error) const
{
    error = nullptr;
    const std::string base = System::String::ToUtf8(BaseUrl);
    const std::string path = System::String::ToUtf8(Path);
    if (!IsWebBase(base))
    {
        error = WebText("The web service has no web address to fetch from.");
        return nullptr;
    }
    if (!IsRelativeWebPath(path))
    {
        error = WebText("Refused web text path \"" + path + "\": it would leave the service's address.");
        return nullptr;
    }
    // The prefix "/" is inserted every time, which is why a path with its own leading slash is
    // refused above.
    return WebText(base + kPathPrefix + path);
}

void WebService::InstallHost(const Host& host)
{
    // Replaces the whole set at once: a callback left null in the new host is switched off even if
    // the earlier host had it.
    s_Host = host;
}

const WebService::Host& WebService::GetHost()
{
    return s_Host;
}

void WebService::ShowWait()
{
    if (s_Host.showWait != nullptr)
        s_Host.showWait(true);
}

void WebService::HideWait()
{
    if (s_Host.showWait != nullptr)
        s_Host.showWait(false);
}

void WebService::OnText(System::String*)
{
}

void WebService::OnStatus(System::String* text)
{
    NuvraEngine::Debug::Log(text);
}

// Logs just like OnStatus; a derived class that must tell errors from progress overrides this one.
void WebService::OnError(System::String* text)
{
    NuvraEngine::Debug::Log(text);
}

void WebService::Report(int32_t category, int32_t code, System::String* source, System::String* extraText)
{
    if (s_Host.report != nullptr)
        s_Host.report(category, code, source, extraText);
}

// Each string must stay paired with its own member pointer, as the field is registered under that
// name.
void WebService::RegisterClass(Runtime::ClassBuilder<WebService>& builder)
{
    builder.Field("acceptedStatus", &WebService::acceptedStatus);
    builder.Field("acceptedResult", &WebService::acceptedResult);
    builder.Field("serviceName", &WebService::serviceName);
    builder.Field("Path", &WebService::Path);
    builder.Field("account", &WebService::account);
    builder.Field("session", &WebService::session);
    builder.Field("channel", &WebService::channel);
    builder.Field("version", &WebService::version);
    builder.Field("BaseUrl", &WebService::BaseUrl);
    builder.Field("deviceId", &WebService::deviceId);
    builder.Field("extra", &WebService::extra);
    builder.Field("firstLimit", &WebService::firstLimit);
    builder.Field("secondLimit", &WebService::secondLimit);
    builder.Field("entryIndex", &WebService::entryIndex);
    builder.Field("extended", &WebService::extended);
    builder.Field("Busy", &WebService::Busy);
}

void RegisterWebServiceClasses(Runtime::Image* image)
{
    // WebService stands for the whole group: once it is found, none of the five is registered
    // again, so a class added to the group belongs below this test.
    if (Runtime::MetadataRegistry::FindClass(image, "", "WebService") != nullptr)
        return;
    Runtime::RegisterClass<WebService, System::Object>(image, "", "WebService");
    Runtime::RegisterClass<WebServiceEx, WebService>(image, "", "WebServiceEx");
    Runtime::RegisterClass<WebTextFetchRoutine, System::Object>(image, "", "WebTextFetchRoutine");
    Runtime::RegisterClass<WwwRequestMgr, System::Object>(image, "", "WwwRequestMgr");
    Runtime::RegisterClass<WwwServiceForwarder, NuvraEngine::MonoBehaviour>(image, "", "WwwServiceForwarder");
}

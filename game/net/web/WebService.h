// WebService: the game's one web service besides the game server, kept by WwwRequestMgr. Once
// its answer is accepted it fetches a text (FetchText: BaseUrl, the path prefix and Path) with the
// engine's WWW and hands it to its hooks. The hooks are overridable: send (the caller sets Busy
// afterwards), prepare, done, failed, text received, status text and error text; the base ones
// log the status and error texts and do nothing else. Every fetch is recorded with the client
// report service: (category 2, code 8) when it starts, (category 2, code 5) when it fails.
// The wait indicator, the reports and the prompts live above the network layer: the game
// installs them at start (InstallHost); one not installed does nothing.
//
// The fetched address never leaves BaseUrl: BaseUrl must be an absolute "http://" or "https://"
// address with a host, and a Path that is absolute, holds a scheme, a ".." part, a backslash, a
// control character or a space fails the fetch before any request; an answer over 1 MB fails it
// too (code 5).
//
// The service's answer (OnAnswer, from WwwRequestMgr) is a JSON object: when its "status" and
// "result" members equal the accepted texts ("ok" and "1") the text fetch starts on the routine
// manager; any other answer, one that is no JSON object or one over 1 MB runs the failed hook.
// OnComplete reports a status text and runs the done hook. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}
namespace Runtime
{
class Image;
}
class WebServiceSource;

class WebService : public System::Object
{
public:
    // What the service shows and where it reports, installed by the game at start.
    struct Host
    {
        // The wait indicator (window 3): shown with no arguments unless it shows (true), hidden
        // with notice while it shows (false).
        void (*showWait)(bool show) = nullptr;
        // Records with the client report service.
        void (*report)(int32_t category, int32_t code, System::String* source, System::String* extra) = nullptr;
        // A dialog of a title and a text without buttons, in the alignment.
        void (*showDialog)(System::String* title, System::String* text, int32_t alignment) = nullptr;
    };
    static void InstallHost(const Host& host);
    static const Host& GetHost();

    static constexpr const char* kAcceptedStatus = "ok";
    static constexpr const char* kPathPrefix = "/";
    static constexpr int32_t kReportCategory = 2;
    static constexpr int32_t kFetchStartedCode = 8;
    static constexpr int32_t kFetchFailedCode = 5;
    static constexpr int32_t kMaxTextBytes = 1024 * 1024;
    // The wait indicator.
    static constexpr int32_t kWaitWindow = 3;

    WebService();

    // Takes the settings of the source (and of its extended form when it offers it), then
    // reports a status text.
    void FillFrom(WebServiceSource* source);
    // The service's JSON answer and the end of its exchange.
    void OnAnswer(System::String* text);
    void OnComplete();

    // The fetch routine, for the caller to start on the routine manager.
    System::Collections::IEnumerator* FetchText();

    // Window 3 with no arguments unless it shows; hidden (notifying) while it shows: the installed
    // host's wait indicator.
    static void ShowWait();
    static void HideWait();

    virtual void OnSend() {}
    virtual void OnPrepare() {}
    virtual void OnDone() {}
    virtual void OnFailed() {}
    virtual void OnText(System::String* text);
    virtual void OnStatus(System::String* text);
    virtual void OnError(System::String* text);
    // Records with the client report service (the installed report).
    virtual void Report(int32_t category, int32_t code, System::String* source, System::String* extra);

    System::String* get_Path() const { return Path; }
    void set_Path(System::String* value) { Path = value; }
    System::String* get_BaseUrl() const { return BaseUrl; }
    void set_BaseUrl(System::String* value) { BaseUrl = value; }
    bool get_Busy() const { return Busy; }
    void set_Busy(bool value) { Busy = value; }
    System::String* get_AcceptedStatus() const { return acceptedStatus; }
    System::String* get_AcceptedResult() const { return acceptedResult; }
    System::String* get_Channel() const { return channel; }
    System::String* get_Session() const { return session; }
    System::String* get_Version() const { return version; }
    System::String* get_Extra() const { return extra; }
    int32_t get_FirstLimit() const { return firstLimit; }
    int32_t get_SecondLimit() const { return secondLimit; }
    int32_t get_EntryIndex() const { return entryIndex; }
    bool get_Extended() const { return extended; }
    // The address FetchText requests, or null with the reason in error when it would leave BaseUrl.
    System::String* BuildAddress(System::String*& error) const;

    static void RegisterClass(Runtime::ClassBuilder<WebService>& builder);

protected:
    System::String* acceptedStatus;
    System::String* acceptedResult;
    System::String* serviceName;
    System::String* Path;
    System::String* account;
    System::String* session;
    System::String* channel;
    System::String* version;
    System::String* BaseUrl;
    System::String* deviceId;
    System::String* extra;
    int32_t firstLimit;
    int32_t secondLimit;
    int32_t entryIndex;
    bool extended;
    bool Busy;
};

// Registers the web service's classes (service, derived service, fetch routine, manager) in
// the game's image.
void RegisterWebServiceClasses(Runtime::Image* image);

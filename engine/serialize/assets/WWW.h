// `WWW`: the engine's web download request, in the form the bundle road needs. A transport (the
// host's HTTP layer) derives from it, is made by the factory the host installs
// (`WWW::SetFactory`), and hands every received byte range to `FeedDownloadedBytes`. The request
// keeps the bytes received so far and parses the container header over all of them: a result of
// 2 makes the download a plain file, 1 waits for more, 0 creates a `WebStream` (with the cache key
// and expected CRC set by the requester), retains it and from then on passes every new byte range
// to it. Is-done, wait and the size follow the stream once there is one; the asset-bundle getter
// extracts the stream's bundle. The transport also stores the response headers (one text) and
// its cross-domain answer: 1 (the default) allows scripts to read the data, anything else refuses.
//
// Reference counted: `Create` answers one reference; the release that reaches zero destroys the
// request (and releases its stream). The count is atomic (transports retain and release from their
// connection callbacks). The stream's decompression thread runs at the request's thread priority
// (normal until set; a priority set before the stream exists applies when it is made). Main thread; the transport feeds on the main thread. Readers
// of a plain download's bytes on other threads (an audio clip's file functions) bracket their
// reads with the partial-data lock, which feeding takes too.
#pragma once

#include "engine/core/Utilities/Hash128.h"

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class WebStream;

namespace Nuvra
{
class AssetBundle;
}

class WWW
{
public:
    using Headers = std::map<std::string, std::string>;
    // Makes a transport request; null when the URL cannot be requested.
    using Factory = WWW* (*)(const char* url, const void* postData, int postLength, const Headers& headers,
                             bool crossDomainChecking);
    enum Kind : int
    {
        kKindNormal = 1,
        kKindCached = 2,
    };

    static void SetFactory(Factory factory);
    // Null without a factory. `postLength` -1: no post data. A URL starting with "http" (so "https"
    // too; not "file", nor a shorter URL) gets the header "X-Nuvra-Version: 5.2.5f1", replacing the
    // caller's.
    static WWW* Create(const char* url, const void* postData, int postLength, const Headers& headers,
                       bool crossDomainChecking = true);

    void Retain();
    void Release();
    int GetReferenceCount() const { return m_ReferenceCount.load(); }

    // Before the first bytes: keep the download in the asset-bundle cache under this key.
    void SetCacheKey(const std::string& url, const Hash128& versionHash);
    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }

    virtual void Cancel() {}
    virtual Kind GetKind() const { return kKindNormal; }
    virtual bool IsDone() const;
    // Waits for the transport, then for the stream's thread.
    void WaitUntilDone();
    bool IsFinished() const { return m_Finished; }
    // Null when there is none; the stream's error once there is a stream.
    virtual const char* GetError() const;
    const std::string& GetURL() const { return m_URL; }
    // The bytes of a plain download.
    const uint8_t* GetData() const { return m_Data.data(); }
    // The header's complete file size once parsed, else the bytes received.
    size_t GetSize() const;
    // The complete size the stream's header announced; 0 before there is a stream. Transports use
    // it as the expected length when the server sent none.
    size_t GetStreamSize() const { return m_Stream != nullptr ? m_CompleteSize : 0; }
    // The decompression thread's priority (a `ThreadPriority` value).
    virtual void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_ThreadPriority; }
    // The fraction received: 1 once finished; the base knows no expected length, so 0 before.
    virtual float GetProgress() const { return m_Finished ? 1.0f : 0.0f; }
    // Guards the bytes of a plain download while they are read off the main thread.
    void LockPartialData() const { m_PartialLock.lock(); }
    void UnlockPartialData() const { m_PartialLock.unlock(); }
    // The audio clip this download feeds (null when none); the clip sets and clears it.
    void SetAudioClip(void* clip) { m_AudioClip = clip; }
    void* GetAudioClip() const { return m_AudioClip; }
    WebStream* GetWebStream() const { return m_Stream; }
    bool IsPlainFile() const { return m_PlainFile; }
    Nuvra::AssetBundle* GetAssetBundle();
    // "" until the transport received them.
    const std::string& GetResponseHeaders() const { return m_ResponseHeaders; }
    int GetCrossDomainAnswer() const { return m_CrossDomainAnswer; }

protected:
    explicit WWW(const char* url);
    virtual ~WWW();
    // The transport's feeding step.
    void FeedDownloadedBytes(const uint8_t* bytes, size_t length, bool final);
    // Room for that many bytes before they arrive (the transport caps what it asks for).
    void ReserveDownloadedBytes(size_t length) { m_Data.reserve(length); }
    void SetTransportError(const std::string& text);
    void SetResponseHeaders(const std::string& text) { m_ResponseHeaders = text; }
    void SetCrossDomainAnswer(int answer) { m_CrossDomainAnswer = answer; }
    // The transport blocks until its download completed (the base has nothing to wait for).
    virtual void WaitForTransport() {}

private:
    std::atomic<int> m_ReferenceCount{1};
    int m_ThreadPriority = 2;
    std::string m_URL;
    std::string m_CacheURL;
    Hash128 m_VersionHash;
    uint32_t m_ExpectedCrc = 0;
    std::vector<uint8_t> m_Data;
    WebStream* m_Stream = nullptr;
    uint32_t m_CompleteSize = 0;
    bool m_PlainFile = false;
    bool m_Finished = false;
    std::string m_Error;
    mutable std::string m_StreamError;
    std::string m_ResponseHeaders;
    int m_CrossDomainAnswer = 1;
    mutable std::mutex m_PartialLock;
    void* m_AudioClip = nullptr;
};

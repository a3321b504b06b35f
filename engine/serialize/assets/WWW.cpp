/*
 * Sorts an arriving download into a plain file or a web stream and forwards the state queries to
 * whichever it became. Until the header is decided the bytes gather in m_Data; a plain file keeps
 * them there, while a stream takes them over and the vector is emptied. A transport error takes
 * precedence over the stream's own state in both IsDone and GetError.
 */
#include "engine/serialize/assets/WWW.h"

#include "engine/serialize/assets/AssetBundleUtility.h"
#include "engine/serialize/assets/WebStreamHeader.h"
#include "engine/serialize/assets/WebStream.h"

#include <cstring>

namespace
{
WWW::Factory gWWWFactory = nullptr;
} // namespace

void WWW::SetFactory(Factory factory)
{
    gWWWFactory = factory;
}

WWW* WWW::Create(const char* url, const void* postData, int postLength, const Headers& headers,
                 bool crossDomainChecking)
{
    if (gWWWFactory == nullptr)
        return nullptr;
    // The caller's headers are const, so the version header goes into a copy. The prefix test is
    // case-sensitive, and a null URL reaches the factory unchanged.
    Headers sent = headers;
    if (url != nullptr && std::strncmp(url, "http", 4) == 0)
        sent["X-Nuvra-Version"] = "5.2.5f1";
    return gWWWFactory(url, postData, postLength, sent, crossDomainChecking);
}

WWW::WWW(const char* url) : m_URL(url != nullptr ? url : "") {}

WWW::~WWW()
{
    if (m_Stream != nullptr)
        m_Stream->Release();
}

void WWW::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_relaxed);
}

void WWW::Release()
{
    // Acquire-release ordering lets the thread that deletes see the writes other threads made
    // before dropping their references.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_Stream != nullptr)
        m_Stream->SetThreadPriority(ThreadPriority(priority));
}

void WWW::SetCacheKey(const std::string& url, const Hash128& versionHash)
{
    m_CacheURL = url;
    m_VersionHash = versionHash;
}

// May block: once a stream exists, feeding waits while too many of its buffers are in use.
void WWW::FeedDownloadedBytes(const uint8_t* bytes, size_t length, bool final)
{
    if (m_Stream != nullptr)
    {
        m_Stream->FeedDownloadedData(bytes, length, final);
    }
    else if (m_PlainFile)
    {
        std::lock_guard<std::mutex> guard(m_PartialLock);
        m_Data.insert(m_Data.end(), bytes, bytes + length);
    }
    else
    {
        {
            std::lock_guard<std::mutex> guard(m_PartialLock);
            m_Data.insert(m_Data.end(), bytes, bytes + length);
        }
        WebStreamHeader header;
        // Parsed from the first byte on each call, so a header split over several calls is
        // recognised as soon as its last part arrives.
        const int result = ParseWebStreamHeader(header, m_Data.data(), m_Data.data() + m_Data.size());
        if (result == kWebStreamHeaderNotAWebStream)
            m_PlainFile = true;
        else if (result == kWebStreamHeaderComplete)
        {
            m_CompleteSize = header.completeFileSize;
            // Without a cache URL the stream gets null and unpacks into memory.
            m_Stream = new WebStream(m_CacheURL.empty() ? nullptr : m_CacheURL.c_str(), m_VersionHash, m_ExpectedCrc);
            // Balanced by the one Release in the destructor.
            m_Stream->Retain();
            m_Stream->SetThreadPriority(ThreadPriority(m_ThreadPriority));
            // Everything so far goes to the stream, which keeps its own copy.
            m_Stream->FeedDownloadedData(m_Data.data(), m_Data.size(), final);
            std::lock_guard<std::mutex> guard(m_PartialLock);
            // Swapping with an empty vector gives the memory back, which clear() would not. The
            // lock keeps readers on other threads from holding freed bytes.
            std::vector<uint8_t>().swap(m_Data);
        }
        else if (final)
            // A download that ended before its header was whole is a plain file.
            m_PlainFile = true;
    }
    if (final)
        m_Finished = true;
}

void WWW::SetTransportError(const std::string& text)
{
    m_Error = text;
    m_Finished = true;
}

bool WWW::IsDone() const
{
    if (!m_Error.empty())
        return true;
    // A finished download is not enough here, as the stream may still be unpacking.
    if (m_Stream != nullptr)
        return m_Stream->IsDone();
    return m_Finished;
}

void WWW::WaitUntilDone()
{
    // The transport has to come first: the stream's thread ends normally only after the final
    // bytes were fed.
    WaitForTransport();
    if (m_Stream != nullptr)
        m_Stream->WaitAndUpdate();
}

const char* WWW::GetError() const
{
    if (!m_Error.empty())
        return m_Error.c_str();
    if (m_Stream != nullptr && m_Stream->HasError())
    {
        // Kept in a member so the returned pointer outlives this call; the next call may overwrite
        // it.
        m_StreamError = m_Stream->GetError();
        return m_StreamError.c_str();
    }
    return nullptr;
}

size_t WWW::GetSize() const
{
    if (m_Stream != nullptr)
        return m_CompleteSize;
    return m_Data.size();
}

Nuvra::AssetBundle* WWW::GetAssetBundle()
{
    // IsDone is also true after a failure, hence the separate error check.
    if (m_Stream == nullptr || !IsDone() || GetError() != nullptr)
        return nullptr;
    return ExtractAssetBundle(m_Stream, m_URL.c_str(), true);
}

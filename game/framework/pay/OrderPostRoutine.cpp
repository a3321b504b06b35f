/*
 * Posts one order as a state machine that MoveNext advances: step 0 sends the request, step 1
 * waits for the response, step 2 reads the body in pieces, and step 3 is finished. The completion
 * and the growing reply sit in a process-wide table under the routine's key, and a mutex guards
 * the table since the finalizer reaches it from the collector's thread. Success and failure both
 * end in Complete, which takes the entry out, so the completion runs at most once.
 */
#include "game/framework/pay/OrderPostRoutine.h"

#include "game/framework/pay/PaySettings.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IAsyncResult.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/Net/HttpWebRequest.h"
#include "platform/runtime/System/Net/WebResponse.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{
// The routines' completions by key; a collected routine drops its own (on the collector's thread).
struct PostState
{
    OrderPostRoutine::Completion completion;
    // Raw bytes gathered so far; a UTF-8 character split between two reads becomes whole again
    // here.
    std::string reply;
};

struct CompletionTable
{
    std::mutex lock;
    std::unordered_map<int64_t, PostState> entries;
    // Create increments it before use, so the first key is 1 and a routine still holding its
    // default key 0 matches no entry.
    int64_t lastKey = 0;
};

CompletionTable& Completions()
{
    static CompletionTable table;
    return table;
}

// Removes the entry and hands its completion out, or returns an empty function when the key is
// already gone. Moving it out lets the caller run or destroy it after the lock is released; run
// under the lock, a completion that called Create would lock the same mutex again.
OrderPostRoutine::Completion TakeCompletion(int64_t key)
{
    CompletionTable& table = Completions();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.entries.find(key);
    if (found == table.entries.end())
        return nullptr;
    OrderPostRoutine::Completion completion = std::move(found->second.completion);
    table.entries.erase(found);
    return completion;
}

// Moves the reply out but leaves the entry in place, so the completion can still be taken
// afterwards.
std::string TakeReply(int64_t key)
{
    CompletionTable& table = Completions();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.entries.find(key);
    return found == table.entries.end() ? std::string() : std::move(found->second.reply);
}

std::string MessageOf(System::Exception* exception)
{
    System::String* message = exception->GetMessage();
    return message == nullptr ? std::string("The order post failed.") : System::String::ToUtf8(message);
}

System::String* PostText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}
} // namespace

// The body is copied by length, so zero bytes in it survive, while the address and the type pass
// through c_str() and end at their first zero byte.
OrderPostRoutine* OrderPostRoutine::Create(const std::string& address, const std::string& bytes, const std::string& type,
                                           Completion completion)
{
    auto* routine = Runtime::New<OrderPostRoutine>();
    routine->url = PostText(address);
    routine->contentType = PostText(type);
    routine->body = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(routine->body->Data(), bytes.data(), bytes.size());
    CompletionTable& table = Completions();
    std::lock_guard<std::mutex> guard(table.lock);
    routine->key = ++table.lastKey;
    table.entries.emplace(routine->key, PostState{std::move(completion), std::string()});
    return routine;
}

size_t OrderPostRoutine::GetPendingCount()
{
    CompletionTable& table = Completions();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.entries.size();
}

void OrderPostRoutine::AppendReply(const char* bytes, size_t count)
{
    CompletionTable& table = Completions();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.entries.find(key);
    if (found != table.entries.end())
        found->second.reply.append(bytes, count);
}

// Closes the response if there is one and otherwise aborts the request. This has to come before
// Complete, which clears both pointers.
void OrderPostRoutine::Fail(const std::string& error)
{
    if (response != nullptr)
        response->Close();
    else if (request != nullptr)
        request->Abort();
    Complete(error, std::string());
}

// Marks the routine finished and clears its references before calling out, so IsFinished() is
// already true inside the completion. A second call finds no entry and calls nothing.
void OrderPostRoutine::Complete(const std::string& error, const std::string& reply)
{
    step = 3;
    request = nullptr;
    response = nullptr;
    stream = nullptr;
    buffer = nullptr;
    pending = nullptr;
    if (Completion completion = TakeCompletion(key))
        completion(error, reply);
}

// Returns true while the routine needs another step. False means it has ended; further calls at
// step 3 land in the default case and change nothing.
bool OrderPostRoutine::MoveNext()
{
    switch (step)
    {
    case 0:
    {
        step = 1;
        const std::string address = System::String::ToUtf8(url);
        if (address.rfind("https://", 0) != 0)
        {
            Complete("The order address is not an https address.", std::string());
            return false;
        }
        try
        {
            request = Runtime::New<System::Net::HttpWebRequest>(url);
            request->set_Method(PostText("POST"));
            request->set_ContentType(contentType);
            request->SetRequestBody(body);
            if (!PaySettings::caFile.empty())
                request->set_CertificateAuthorityFile(PostText(PaySettings::caFile));
            request->set_Timeout(PaySettings::orderTimeoutMilliseconds);
            request->set_MaximumResponseBytes(PaySettings::orderReplyMaxBytes);
            pending = dynamic_cast<System::Object*>(request->BeginGetResponse(nullptr, nullptr));
        }
        catch (System::Exception* exception)
        {
            Fail(MessageOf(exception));
            return false;
        }
        return true;
    }
    case 1:
    {
        auto* result = dynamic_cast<System::IAsyncResult*>(pending);
        if (result == nullptr)
        {
            Complete("The order post did not start.", std::string());
            return false;
        }
        // No answer yet: step stays 1 and the next call asks again.
        if (!result->get_IsCompleted())
            return true;
        try
        {
            response = request->EndGetResponse(result);
            stream = response->GetResponseStream();
            buffer = System::ArrayOf<uint8_t>::New(kReadBytes);
        }
        catch (System::Exception* exception)
        {
            Fail(MessageOf(exception));
            return false;
        }
        step = 2;
        // The finished head result has to go, because step 2 takes a null pending as the sign to
        // start a read. Calling MoveNext directly starts that first read without waiting a frame.
        pending = nullptr;
        return MoveNext();
    }
    case 2:
    {
        // One read at a time, a frame per wait: the main thread never blocks on the server.
        try
        {
            if (pending == nullptr)
                pending = dynamic_cast<System::Object*>(stream->BeginRead(buffer, 0, kReadBytes, nullptr, nullptr));
            auto* result = dynamic_cast<System::IAsyncResult*>(pending);
            if (result == nullptr)
            {
                Fail("The order reply could not be read.");
                return false;
            }
            if (!result->get_IsCompleted())
                return true;
            // Cleared so that the next call starts a fresh read. A 10000-byte reply needs at least
            // three reads with data (for example 4096, 4096 and 1808) and then one that returns
            // zero.
            pending = nullptr;
            const int32_t count = stream->EndRead(result);
            if (count > 0)
            {
                AppendReply(reinterpret_cast<const char*>(buffer->Data()), static_cast<size_t>(count));
                return true;
            }
        }
        catch (System::Exception* exception)
        {
            Fail(MessageOf(exception));
            return false;
        }
        // Reached when a read returns no bytes, the end of the reply. TakeReply runs as an
        // argument, before Complete erases the entry holding the text. Being outside the try, an
        // exception from the completion is not turned into a read failure.
        response->Close();
        Complete(std::string(), TakeReply(key));
        return false;
    }
    default: return false;
    }
}

// A routine collected before it ended loses its completion without a call. After a normal end the
// key is already gone and this does nothing.
void OrderPostRoutine::Finalize()
{
    TakeCompletion(key);
}

void OrderPostRoutine::RegisterClass(Runtime::ClassBuilder<OrderPostRoutine>& builder)
{
    builder.Field("url", &OrderPostRoutine::url);
    builder.Field("contentType", &OrderPostRoutine::contentType);
    builder.Field("body", &OrderPostRoutine::body);
    builder.Field("request", &OrderPostRoutine::request);
    builder.Field("response", &OrderPostRoutine::response);
    builder.Field("stream", &OrderPostRoutine::stream);
    builder.Field("buffer", &OrderPostRoutine::buffer);
    builder.Field("pending", &OrderPostRoutine::pending);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&OrderPostRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&OrderPostRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

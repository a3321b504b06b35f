// OrderPostRoutine: one HTTPS POST of a payment order, as a routine for the routine manager. The
// first step starts the request (the body, its content type, the pay settings' authority file
// when one is set: peer and host checks are always on); the later steps wait, a frame at a time,
// for the answer's head and then read the reply one read at a time (at most
// PaySettings::orderReplyMaxBytes; the main thread never blocks on the server), and hand (error
// text, reply text) to the completion once: an empty error text is an answer. Only
// https addresses are posted to (another address completes with an error before anything is
// sent). The completion is native and lives in a table keyed by the routine's key, dropped when
// the routine ends or is collected. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System
namespace System::IO
{
class Stream;
}
namespace System::Net
{
class HttpWebRequest;
class WebResponse;
} // namespace System::Net

class OrderPostRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    using Completion = std::function<void(const std::string& error, const std::string& reply)>;

    OrderPostRoutine() {}
    static OrderPostRoutine* Create(const std::string& url, const std::string& body, const std::string& contentType,
                                    Completion completion);

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    bool IsFinished() const { return step >= 3; }
    void Finalize() override;

    // Completions still waiting for their routine (tests).
    static size_t GetPendingCount();

    static void RegisterClass(Runtime::ClassBuilder<OrderPostRoutine>& builder);

private:
    static constexpr int32_t kReadBytes = 4096;

    void AppendReply(const char* bytes, size_t count);
    // Releases the request and completes with the error.
    void Fail(const std::string& error);
    void Complete(const std::string& error, const std::string& reply);

    System::String* url = nullptr;
    System::String* contentType = nullptr;
    System::ArrayOf<uint8_t>* body = nullptr;
    System::Net::HttpWebRequest* request = nullptr;
    System::Net::WebResponse* response = nullptr;
    System::IO::Stream* stream = nullptr;
    System::ArrayOf<uint8_t>* buffer = nullptr;
    // The IAsyncResult (an AsyncResult) of the request's head, then of the read under way.
    System::Object* pending = nullptr;
    int64_t key = 0;
    int32_t step = 0;
};

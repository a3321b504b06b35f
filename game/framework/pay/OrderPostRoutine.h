// OrderPostRoutine: one HTTPS POST of a payment order, as a routine for the routine manager. The
// first step starts the request (the body, its content type, the pay settings' authority file
// when one is set: peer and host checks are always on), later steps wait a frame each until the
// answer is there; the last step reads the reply (at most PaySettings::orderReplyMaxBytes) and
// hands (error text, reply text) to the completion once: an empty error text is an answer. Only
// https addresses are posted to (another address completes with an error before anything is
// sent). The completion is native and lives in a table keyed by the routine's key, dropped when
// the routine ends or is collected. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System
namespace System::Net
{
class HttpWebRequest;
}

class OrderPostRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    using Completion = std::function<void(const std::string& error, const std::string& reply)>;

    OrderPostRoutine() {}
    static OrderPostRoutine* Create(const std::string& url, const std::string& body, const std::string& contentType,
                                    Completion completion);

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    bool IsFinished() const { return step >= 2; }
    void Finalize() override;

    // Completions still waiting for their routine (tests).
    static size_t GetPendingCount();

    static void RegisterClass(Runtime::ClassBuilder<OrderPostRoutine>& builder);

private:
    void Complete(const std::string& error, const std::string& reply);

    System::String* url = nullptr;
    System::String* contentType = nullptr;
    System::ArrayOf<uint8_t>* body = nullptr;
    System::Net::HttpWebRequest* request = nullptr;
    // The request's IAsyncResult (an AsyncResult).
    System::Object* pending = nullptr;
    int64_t key = 0;
    int32_t step = 0;
};

// WebTextFetchRoutine: WebService::FetchText. State 0 builds the address, reports the start
// (category 2, code 8) and yields the WWW request; state 1 (the request finished) hands an error,
// or an answer over 1 MB, to the error hook, reports it (category 2, code 5) and runs the failed
// hook, else hands the text to the text hook and runs the done hook. An address that would leave
// BaseUrl fails in state 0 the same way, without a request. Reset raises NotSupportedException.
// Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class WWW;
}
namespace System
{
class String;
}
class WebService;

class WebTextFetchRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    WebTextFetchRoutine() {}
    explicit WebTextFetchRoutine(WebService* owner) : service(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<WebTextFetchRoutine>& builder);

private:
    void Fail(System::String* error);

    WebService* service = nullptr;
    System::String* address = nullptr;
    NuvraEngine::WWW* request = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
};

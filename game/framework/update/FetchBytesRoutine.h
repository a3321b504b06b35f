// FetchBytesRoutine: ResUpdateMgr::FetchBytes: fetches a file of the selected content folder
// (with or without the time suffix) and puts its bytes in the holder, or null when the request
// failed; the request is disposed either way. Main thread.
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

class DataHolder;

class FetchBytesRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    FetchBytesRoutine() {}
    FetchBytesRoutine(System::String* address, DataHolder* result) : url(address), holder(result) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<FetchBytesRoutine>& builder);

private:
    System::String* url = nullptr;
    DataHolder* holder = nullptr;
    NuvraEngine::WWW* request = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};

// System::Net::WebResponse ("System.Net.WebResponse"): the base of answers to web requests. The
// base class supports nothing. Any attached thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::IO
{
class Stream;
}

namespace System::Net
{
class WebResponse : public Object
{
public:
    virtual IO::Stream* GetResponseStream();
    virtual void Close() {}
    // -1 when the answer gave no length.
    virtual int64_t get_ContentLength() const { return -1; }

    static void RegisterClass(Runtime::ClassBuilder<WebResponse>& builder);
};
} // namespace System::Net

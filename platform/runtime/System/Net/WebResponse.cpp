/*
 * Gives the base response its defaults: asking for the stream raises, so a response with a body
 * overrides GetResponseStream.
 */
#include "platform/runtime/System/Net/WebResponse.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

namespace System::Net
{
IO::Stream* WebResponse::GetResponseStream()
{
    Runtime::ThrowNotImplemented("This method is not implemented by this class.");
}

void WebResponse::RegisterClass(Runtime::ClassBuilder<WebResponse>&)
{
}
} // namespace System::Net

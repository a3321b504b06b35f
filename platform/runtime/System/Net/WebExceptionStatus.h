// System::Net::WebExceptionStatus ("System.Net.WebExceptionStatus"): why a web request failed
// (the class library's numbering).
#pragma once

#include <cstdint>

namespace System::Net
{
enum class WebExceptionStatus : int32_t
{
    Success = 0,
    NameResolutionFailure = 1,
    ConnectFailure = 2,
    ReceiveFailure = 3,
    RequestCanceled = 6,
    ProtocolError = 7,
    UnknownError = 16,
};
} // namespace System::Net

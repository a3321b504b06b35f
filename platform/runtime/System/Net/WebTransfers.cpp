/*
 * Forwards the process-wide abort and count to CurlTransfer, keeping libcurl's wrapper out of
 * callers' includes.
 */
#include "platform/runtime/System/Net/WebTransfers.h"

#include "platform/runtime/System/Net/internal/CurlTransfer.h"

namespace System::Net
{
bool AbortRunningTransfers(int32_t waitMilliseconds)
{
    return internal::CurlTransfer::AbortAll(waitMilliseconds);
}

int32_t RunningTransferCount()
{
    return internal::CurlTransfer::RunningCount();
}
} // namespace System::Net

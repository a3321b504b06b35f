// The class library's web transfers as a whole, for the host's quit. Any thread.
#pragma once

#include <cstdint>

namespace System::Net
{
// Aborts every transfer still running and waits up to the time for their threads to end, each
// with its handle and its name resolver cleaned up. True when none is left running.
bool AbortRunningTransfers(int32_t waitMilliseconds);
int32_t RunningTransferCount();
} // namespace System::Net

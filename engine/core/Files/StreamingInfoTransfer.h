// Transfer function of `StreamingInfo`: type "StreamingInfo", fields "m_Source" ("string",
// aligned to 4 after its characters), "m_Offset" and "m_Size" ("UInt64"), each with meta flag 1.
// An empty record streams as a 4-byte zero length and 16 zero bytes. Fields a safe reader does
// not find keep their values; a remapping transfer has nothing to visit. Any thread may run it on
// a record it owns.
#pragma once

#include <cstdint>

class Transfer;
struct StreamingInfo;

void TransferStreamingInfo(Transfer& transfer, const char* name, StreamingInfo& info, uint32_t metaFlags = 0);

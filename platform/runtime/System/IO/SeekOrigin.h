// System::IO::SeekOrigin: the reference point of Stream::Seek. Values as in managed code.
#pragma once

#include <cstdint>

namespace System::IO
{
enum class SeekOrigin : int32_t
{
    Begin = 0,
    Current = 1,
    End = 2,
};
} // namespace System::IO

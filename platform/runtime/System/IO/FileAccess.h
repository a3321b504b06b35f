// System::IO::FileAccess: the access FileStream asks for. Values as in managed code.
#pragma once

#include <cstdint>

namespace System::IO
{
enum class FileAccess : int32_t
{
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};
} // namespace System::IO

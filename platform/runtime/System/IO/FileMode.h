// System::IO::FileMode: how FileStream opens or creates its file. Values as in managed code.
#pragma once

#include <cstdint>

namespace System::IO
{
enum class FileMode : int32_t
{
    CreateNew = 1,
    Create = 2,
    Open = 3,
    OpenOrCreate = 4,
    Truncate = 5,
    Append = 6,
};
} // namespace System::IO

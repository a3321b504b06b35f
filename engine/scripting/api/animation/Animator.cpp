#include "engine/scripting/api/animation/Animator.h"

#include "platform/runtime/System/String.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace NuvraEngine
{
int32_t Animator::StringToHash(const System::String* name)
{
    if (name == nullptr)
        return 0;
    const std::string utf8 = name->ToUtf8();
    const size_t length = std::strlen(utf8.c_str());
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(utf8.data()), static_cast<uInt>(length));
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}
} // namespace NuvraEngine

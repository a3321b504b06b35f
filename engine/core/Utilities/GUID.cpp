#include "engine/core/Utilities/GUID.h"

#include "engine/core/Logging/LogAssert.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/random.h>

static_assert(sizeof(GUID) == 16, "a GUID is 16 bytes");

namespace
{
bool ReadRandomBytes(unsigned char* bytes, size_t count)
{
    size_t filled = 0;
    while (filled < count)
    {
        const ssize_t read = getrandom(bytes + filled, count - filled, 0);
        if (read < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += size_t(read);
    }
    return true;
}
} // namespace

void GenerateGUID(GUID& guid)
{
    unsigned char bytes[16];
    if (!ReadRandomBytes(bytes, sizeof(bytes)))
    {
        NUVRA_ERROR_MSG(Format("Failed to generate a GUID: %s", strerror(errno)).c_str());
        ClearGUID(guid);
        return;
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // variant 10
    std::memcpy(guid.data, bytes, sizeof(bytes));
}

void ClearGUID(GUID& guid)
{
    for (uint32_t& word : guid.data)
        word = 0;
}

/*
 * Supplies the type texts and derives their tags with a table-driven CRC-32. The lookup table and
 * both tags are function-local statics, built on the first call and reused afterwards. A tag
 * depends on each character of its text, so editing a text changes the tag that comparisons must
 * expect.
 */
#include "engine/modules/audio/sound/SoundUserData.h"

#include <cstring>

namespace
{
uint32_t Crc32(const char* text)
{
    static uint32_t table[256];
    static const bool built = [] {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)built;
    // Starting from all ones and inverting at the end makes an empty text give 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        crc = table[(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
} // namespace

const char* SoundHandleInstanceUserDataString()
{
    return "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundHandle::Instance]";
}

const char* SoundChannelInstanceUserDataString()
{
    return "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundChannelInstance]";
}

uint32_t SoundHandleInstanceUserDataTag()
{
    static const uint32_t tag = Crc32(SoundHandleInstanceUserDataString());
    return tag;
}

uint32_t SoundChannelInstanceUserDataTag()
{
    static const uint32_t tag = Crc32(SoundChannelInstanceUserDataString());
    return tag;
}

// The kit user data every kit object the engine creates carries: a type tag, the owner and the
// type's text. The tag is the CRC-32 of the text; kit callbacks trust the owner only when the
// tag matches the type they expect.
#pragma once

#include <cstdint>

struct SoundUserDataGeneric
{
    uint32_t typeTag = 0;
    void* owner = nullptr;
    const char* typeText = nullptr;
};

// The type texts and their tags (computed once).
const char* SoundHandleInstanceUserDataString();
const char* SoundChannelInstanceUserDataString();
uint32_t SoundHandleInstanceUserDataTag();
uint32_t SoundChannelInstanceUserDataTag();

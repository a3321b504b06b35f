// ASCII case folding for the text and path helpers: only "A" to "Z" change, every other byte
// stays as it is. Pure; any thread may call it.
#pragma once

inline unsigned char ToLowerASCII(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

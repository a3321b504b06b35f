/*
 * Keeps the text in a function-local static built on first use, so reading before the first write
 * gives an empty string.
 */
#include "engine/core/Utilities/SystemCopyBuffer.h"

namespace
{
std::string& CopyBuffer()
{
    static std::string s_Text;
    return s_Text;
}
} // namespace

std::string GetSystemCopyBuffer()
{
    return CopyBuffer();
}

void SetSystemCopyBuffer(const std::string& text)
{
    CopyBuffer() = text;
}

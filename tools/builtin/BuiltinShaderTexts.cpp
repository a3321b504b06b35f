/*
 * Looks names up in the compiled-in table one by one, by exact, case-sensitive comparison.
 */
#include "tools/builtin/BuiltinShaderTexts.h"

#include <cstring>

const char* FindBuiltinShaderText(const char* fileName)
{
    for (int i = 0; i < kBuiltinShaderTextCount; ++i)
    {
        if (std::strcmp(kBuiltinShaderTexts[i].fileName, fileName) == 0)
            return kBuiltinShaderTexts[i].text;
    }
    return nullptr;
}

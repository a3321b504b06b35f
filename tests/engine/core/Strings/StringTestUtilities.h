// Short spellings shared by the tests that build engine strings from literals.
#pragma once

#include "engine/core/Strings/EngineString.h"

inline EngineString S(const char* text)
{
    return EngineString(text);
}

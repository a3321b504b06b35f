// The ordering of the registries' name maps (classes, messages, shader property names): the
// zero-terminated texts compared byte by byte. Pure; any thread may call it.
#pragma once

#include <cstring>

struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// `ShaderKeywords`: the process-wide registry that numbers shader keyword names 0 to 127 in order
// of first registration. The 31 built-in names are registered first, in their fixed order, so
// their indices never change. Names are case-sensitive and compared byte by byte; they are only
// ever added until `Cleanup`. At most 128 names: a further name is not registered, answers 127
// and reports the overflow once per distinct message.
//
// The registry is created on demand (or by `InitBuiltins` at the shader module's start-up) and
// freed by `Cleanup`. Main thread only: it has no lock.
#pragma once

#include <string>

class ShaderKeywords
{
public:
    static constexpr int kMaxKeywords = 128;
    static constexpr int kBuiltinCount = 31;

    static void InitBuiltins();
    static void Cleanup();
    // The index of the name, registering it when new; 127 once the registry is full.
    static int Create(const char* name);
    // The name registered under the index, or "" when none is.
    static std::string GetName(int index);
    // The number of names registered (creating the registry when needed).
    static int GetCount();
};

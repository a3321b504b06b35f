// `EngineStack` (NuvraEngine): the API assembly's stack of object references, the class
// library's non-generic stack with only a default constructor, which leaves it empty with
// room for 16 references. Registered by RegisterNuvraEngineHelperClasses; one thread at a time.
#pragma once

#include "platform/runtime/System/Collections/Stack.h"

namespace NuvraEngine
{
class EngineStack : public System::Collections::Stack
{
public:
    static constexpr int32_t kInitialCapacity = 16;

    EngineStack() : Stack(kInitialCapacity) {}
};
} // namespace NuvraEngine

// ModelSlotRequest: the one load a busy preview slot keeps waiting (a later one replaces it).
// Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class Transform;
}
class ModelDesc;

class ModelSlotRequest final : public System::Object
{
public:
    ModelSlotRequest() {}

    void Set(NuvraEngine::Transform* target, ModelDesc* value)
    {
        pending = true;
        parent = target;
        description = value;
    }
    void Clear()
    {
        pending = false;
        parent = nullptr;
        description = nullptr;
    }
    // Starts the waiting load (not from a show) and clears the request.
    void Flush(int32_t slot);

    bool pending = false;
    NuvraEngine::Transform* parent = nullptr;
    ModelDesc* description = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ModelSlotRequest>& builder);
};

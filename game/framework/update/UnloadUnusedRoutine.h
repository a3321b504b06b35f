// UnloadUnusedRoutine: ResUpdateMgr::UnloadUnused: starts the engine's unloading of the assets
// nothing references any more, waits for it, then one more frame. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class UnloadUnusedRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<UnloadUnusedRoutine>& builder);

private:
    int32_t step = 0;
    System::Object* current = nullptr;
};

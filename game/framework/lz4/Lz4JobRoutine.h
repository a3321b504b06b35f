// Lz4JobRoutine: the job front's routine, yielding the worker's routine as its single step, so
// that the routine manager runs it to its end before this one ends. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class Lz4JobRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    Lz4JobRoutine() {}
    explicit Lz4JobRoutine(System::Collections::IEnumerator* routine);

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<Lz4JobRoutine>& builder);

private:
    System::Object* inner = nullptr;
    System::Object* current = nullptr;
    int32_t step = 0;
};

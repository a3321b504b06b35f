// RoutineSequence: runs routines one after the other, each to its end before the next starts
// (each one is yielded as a nested routine); it ends after the last. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class RoutineSequence final : public System::Object, public System::Collections::IEnumerator
{
public:
    RoutineSequence() {}
    explicit RoutineSequence(System::ArrayOf<System::Object*>* routines) : items(routines) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<RoutineSequence>& builder);

private:
    System::ArrayOf<System::Object*>* items = nullptr;
    int32_t next = 0;
    System::Object* current = nullptr;
};

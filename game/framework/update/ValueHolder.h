// ValueHolder: one managed value a routine hands back; Reset puts it back to null. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

class ValueHolder final : public System::Object
{
public:
    ValueHolder() {}
    explicit ValueHolder(System::Object* initial) : value(initial) {}

    System::Object* get_Value() const { return value; }
    void set_Value(System::Object* object) { value = object; }
    void Reset() { value = nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<ValueHolder>& builder);

private:
    System::Object* value = nullptr;
};

// DataHolder: the bytes a fetch routine hands back (null until fetched, and after a failed
// fetch). Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class DataHolder final : public System::Object
{
public:
    DataHolder() {}
    explicit DataHolder(System::ArrayOf<uint8_t>* initial) : value(initial) {}

    System::ArrayOf<uint8_t>* get_Value() const { return value; }
    void set_Value(System::ArrayOf<uint8_t>* bytes) { value = bytes; }

    static void RegisterClass(Runtime::ClassBuilder<DataHolder>& builder);

private:
    System::ArrayOf<uint8_t>* value = nullptr;
};

#include "engine/core/Objects/CallbackArray.h"

#include "engine/core/Logging/LogAssert.h"

void CallbackArray::Register(CallbackArray& array, Function function)
{
    if (array.count >= kMaxCallback)
    {
        // Error with mode 17 (0x1 | 0x10), as the engine reports it.
        ReportEngineMessage("Callback registration failed. Increase kMaxCallback.", 0, "", __LINE__, kLogError | 0x10);
        return;
    }
    array.functions[array.count++] = function;
}

void CallbackArray::Unregister(CallbackArray& array, Function function)
{
    for (uint32_t i = 0; i < array.count; ++i)
    {
        if (array.functions[i] != function)
            continue;
        for (uint32_t j = i + 1; j < array.count; ++j)
            array.functions[j - 1] = array.functions[j];
        array.functions[--array.count] = nullptr;
        return;
    }
}

void CallbackArray::RegisterOnce(CallbackArray& array, Function function)
{
    Unregister(array, function);
    Register(array, function);
}

void CallbackArray::Invoke() const
{
    // A function may register into this list while it runs; read the count each time.
    for (uint32_t i = 0; i < count; ++i)
        functions[i]();
}

// NumberError: the failure a negative reading of the number observer sample reaches its readers
// as, carrying the reading. Main thread.
#pragma once

#include "platform/runtime/System/Exception.h"

#include <cstdint>

class NumberError final : public System::Exception
{
public:
    NumberError() {}
    explicit NumberError(int32_t reading);
    int32_t get_Value() const { return value; }

    static void RegisterClass(Runtime::ClassBuilder<NumberError>& builder);

private:
    int32_t value = 0;
};

// System::DBNull: the class library's database-null value, one shared instance (Value). Its
// text is empty. Any thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class DBNull final : public Object
{
public:
    static DBNull* GetValue();
    String* ToString() override;
};
} // namespace System

// IndexCursor: the non-generic enumerator of a list walked by index (0 up to the count asked
// at each step). One thread at a time.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections
{
class IList;
}

namespace Json
{
class IndexCursor final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit IndexCursor(System::Collections::IList* list);
    bool MoveNext() override;
    // InvalidOperationException before the first MoveNext and after the end.
    System::Object* get_Current() override;
    void Reset() override { m_Index = -1; }

private:
    System::Collections::IList* m_List;
    int32_t m_Index = -1;
};
} // namespace Json

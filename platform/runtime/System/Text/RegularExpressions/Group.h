// System::Text::RegularExpressions::Group ("System.Text.RegularExpressions.Group"): what one
// capture group of a match took from the input: its position, length and text. A group that
// took part in no match has Success false, index and length 0 and the empty text. Immutable;
// any attached thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Text::RegularExpressions
{
class Group : public Object
{
public:
    Group() {}
    // The text is the whole input; index and length say which part of it the group took.
    Group(String* text, int32_t index, int32_t length, bool success);

    bool get_Success() const { return m_Success; }
    int32_t get_Index() const { return m_Index; }
    int32_t get_Length() const { return m_Length; }
    // The part of the input the group took (the empty text for a failed group).
    String* get_Value();
    String* ToString() override { return get_Value(); }

    static void RegisterClass(Runtime::ClassBuilder<Group>& builder);

protected:
    String* m_Text = nullptr;
    int32_t m_Index = 0;
    int32_t m_Length = 0;
    bool m_Success = false;
};
} // namespace System::Text::RegularExpressions

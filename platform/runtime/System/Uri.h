// System::Uri ("System.Uri"): a resource identifier kept as the text it was made from; its text
// is that text. A null text raises ArgumentNullException, an empty one UriFormatException's
// stand-in FormatException ("Invalid URI: The URI is empty."). Immutable; any thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class Uri : public Object
{
public:
    explicit Uri(String* text);

    String* GetOriginalString() const { return m_String; }
    String* ToString() override { return m_String; }
    bool Equals(Object* other) override;
    int32_t GetHashCode() override;

private:
    String* m_String;
};
} // namespace System

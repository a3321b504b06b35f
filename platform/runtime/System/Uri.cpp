/*
 * Checks the text once, at construction, so equality and hashing can go straight to the stored
 * string.
 */
#include "platform/runtime/System/Uri.h"

#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

namespace System
{
Uri::Uri(String* text) : m_String(text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("uriString");
    if (text->GetLength() == 0)
        Runtime::ThrowFormat("Invalid URI: The URI is empty.");
}

bool Uri::Equals(Object* other)
{
    // Null and objects of other classes compare unequal; the test also makes the cast below valid.
    if (other == nullptr || !Runtime::IsInstanceOf(other, Runtime::ClassOf<Uri>()))
        return false;
    return String::Equals(m_String, static_cast<Uri*>(other)->m_String);
}

int32_t Uri::GetHashCode()
{
    return m_String->GetHashCode();
}
} // namespace System

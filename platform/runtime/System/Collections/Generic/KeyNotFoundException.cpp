/*
 * Supplies the fixed text a KeyNotFoundException reports by default, through its override of
 * GetDefaultMessage.
 */
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"

namespace System::Collections::Generic
{
const char* KeyNotFoundException::GetDefaultMessage()
{
    return "The given key was not present in the dictionary.";
}
} // namespace System::Collections::Generic

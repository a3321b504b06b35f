/*
 * Logs an error for a double return to a pool; without parameters, it cannot name the element.
 */
#include "engine/ui/ElementPool.h"

#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI::internal
{
void LogElementReturnedTwice()
{
    Debug::LogError(System::String::NewUtf8("An element was returned to its pool while it was already there."));
}
} // namespace NuvraEngine::UI::internal

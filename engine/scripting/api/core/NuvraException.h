// NuvraEngine.NuvraException: the exception the engine raises for scripts on invalid states
// (RaiseScriptingException). A collected object like every managed exception; raise it through
// the bridge's raising functions. Registered in "NuvraEngine.dll".
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace NuvraEngine
{
class NuvraException : public System::SystemException
{
public:
    NuvraException() {}
    explicit NuvraException(System::String* message) : System::SystemException(message) {}
};
} // namespace NuvraEngine

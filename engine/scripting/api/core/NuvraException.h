// NuvraEngine.NuvraException: the exception the engine raises for scripts on invalid states
// (RaiseScriptingException). Every constructor but the deserialising one sets the result code
// 0x80004003; without a message it carries a fixed default one. A collected object like every
// managed exception; raise it through the bridge's raising functions. Registered in
// "NuvraEngine.dll".
#pragma once

#include "platform/runtime/System/SystemException.h"

#include <cstdint>

namespace NuvraEngine
{
class NuvraException : public System::SystemException
{
public:
    static constexpr int32_t kResult = static_cast<int32_t>(0x80004003u);

    NuvraException() {}
    explicit NuvraException(System::String* message) : System::SystemException(message) {}
    NuvraException(System::String* message, System::Exception* inner) : System::SystemException(message, inner) {}
    int32_t GetResult() const { return m_Result; }

protected:
    const char* GetDefaultMessage() override { return "The engine reported an error."; }

private:
    int32_t m_Result = kResult;
};
} // namespace NuvraEngine

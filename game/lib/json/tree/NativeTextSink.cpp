/*
 * Collects UTF-16 text in a native string and builds a managed string from it on request.
 */
#include "game/lib/json/tree/internal/NativeTextSink.h"

#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/String.h"

namespace Json
{
NativeTextSink::NativeTextSink() : System::IO::TextWriter(System::Globalization::CultureInfo::GetInvariantCulture()) {}

System::String* NativeTextSink::ToString()
{
    return System::String::NewUtf16(m_Chars.data(), static_cast<int32_t>(m_Chars.size()));
}

void NativeTextSink::Release()
{
    // The swap gives the buffer's memory back, whereas clear() may keep the capacity.
    std::u16string().swap(m_Chars);
}
} // namespace Json

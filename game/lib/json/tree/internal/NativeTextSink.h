// A text writer whose characters collect outside the collected heap, turned into one string at
// the end: writing a large tree then allocates nothing the collector counts until the text is
// made, so no collection has to mark the live tree while the text grows. The owner calls Release
// on every path (the buffer is not the collector's to free). Invariant culture; one thread.
#pragma once

#include "platform/runtime/System/IO/TextWriter.h"

#include <string>

namespace Json
{
class NativeTextSink final : public System::IO::TextWriter
{
public:
    NativeTextSink();
    using System::IO::TextWriter::Write;
    void Write(char16_t value) override { m_Chars.push_back(value); }
    void Write(const char16_t* units, int32_t count) override { m_Chars.append(units, static_cast<size_t>(count)); }
    System::String* ToString() override;
    // Frees the buffer; the sink stays usable and empty.
    void Release();

private:
    std::u16string m_Chars;
};
} // namespace Json

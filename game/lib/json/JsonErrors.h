// The error types of the library's readers and writers. JsonReadError carries the line number
// and line position where the reader failed (both 0 when it knows none); JsonWriterError and
// JsonMappingError add nothing to the general exception. Raise them with Runtime::Throw.
#pragma once

#include "platform/runtime/System/Exception.h"

#include <cstdint>
#include <initializer_list>

namespace Json
{
class JsonReadError final : public System::Exception
{
public:
    JsonReadError() {}
    explicit JsonReadError(System::String* message, System::Exception* inner = nullptr)
        : System::Exception(message, inner)
    {
    }
    JsonReadError(System::String* message, System::Exception* inner, int32_t lineNumber, int32_t linePosition)
        : System::Exception(message, inner), m_LineNumber(lineNumber), m_LinePosition(linePosition)
    {
    }

    int32_t GetLineNumber() const { return m_LineNumber; }
    int32_t GetLinePosition() const { return m_LinePosition; }

private:
    int32_t m_LineNumber = 0;
    int32_t m_LinePosition = 0;
};

class JsonWriterError final : public System::Exception
{
public:
    JsonWriterError() {}
    explicit JsonWriterError(System::String* message, System::Exception* inner = nullptr)
        : System::Exception(message, inner)
    {
    }
};

// The error of the object mapper, its contracts and the entry points.
class JsonMappingError final : public System::Exception
{
public:
    JsonMappingError() {}
    explicit JsonMappingError(System::String* message, System::Exception* inner = nullptr)
        : System::Exception(message, inner)
    {
    }
};

// A JsonReadError without position; the message is formatted invariantly from UTF-8 text.
[[noreturn]] void ThrowReadError(const char* format, std::initializer_list<System::Object*> args);
[[noreturn]] void ThrowWriterError(const char* format, std::initializer_list<System::Object*> args);
[[noreturn]] void ThrowMappingError(const char* format, std::initializer_list<System::Object*> args,
                                    System::Exception* inner = nullptr);
} // namespace Json

// System::IO::TextReader ("System.IO.TextReader") and StringReader: sources of characters. Read
// answers the next unit (0 .. 65535) or -1 at the end, Peek the same without taking it;
// ReadLine splits at CR, LF and CR LF and answers null at the end. The base reads nothing.
// A closed StringReader raises ObjectDisposedException. One thread at a time.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::IO
{
class TextReader : public Object
{
public:
    virtual int32_t Peek() { return -1; }
    virtual int32_t Read() { return -1; }
    virtual String* ReadLine();
    virtual void Close() {}
    void Dispose() { Close(); }
};

class StringReader final : public TextReader
{
public:
    // A null text raises ArgumentNullException.
    explicit StringReader(String* text);

    int32_t Peek() override;
    int32_t Read() override;
    String* ReadLine() override;
    void Close() override { m_String = nullptr; }

    // For readers that scan runs of characters themselves: the text (null once closed) and the
    // index of the next unit; SetPosition takes an index from 0 to the text's length.
    String* GetText() const { return m_String; }
    int32_t GetPosition() const { return m_Position; }
    void SetPosition(int32_t position)
    {
        if (position < 0 || position > m_Length)
            ThrowBadPosition();
        m_Position = position;
    }

private:
    void CheckOpen() const;
    [[noreturn]] static void ThrowBadPosition();

    String* m_String;
    int32_t m_Position;
    int32_t m_Length;
};
} // namespace System::IO

// System::Security::Cryptography::CryptoStream: a stream that runs the bytes between its user
// and an inner stream through a SymmetricTransform. Write mode: written bytes go through the
// transform to the inner stream; FlushFinalBlock (once; Close does it when it was not done)
// writes the padded last block. Read mode: reads pull the inner stream through the transform
// and finish the pass at its end (bad padding raises CryptographicException). Close closes
// the inner stream. Never seekable. One thread at a time.
#pragma once

#include "platform/runtime/System/IO/Stream.h"

#include <cstdint>

namespace System::Security::Cryptography
{
class SymmetricTransform;

enum class CryptoStreamMode : int32_t
{
    Read = 0,
    Write = 1,
};

class CryptoStream final : public IO::Stream
{
public:
    // Null arguments raise ArgumentNullException.
    CryptoStream(IO::Stream* stream, SymmetricTransform* transform, CryptoStreamMode mode);

    bool CanRead() const override { return m_Mode == CryptoStreamMode::Read && !m_Closed; }
    bool CanWrite() const override { return m_Mode == CryptoStreamMode::Write && !m_Closed; }
    bool CanSeek() const override { return false; }
    int32_t Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    void Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    void Flush() override {}
    // A second call raises NotSupportedException.
    void FlushFinalBlock();
    bool HasFlushedFinalBlock() const { return m_FinalDone; }
    void Close() override;

    static void RegisterClass(Runtime::ClassBuilder<CryptoStream>& builder);

private:
    // Read mode: fills m_Output with the next transformed bytes; false at the end.
    bool Refill();

    IO::Stream* m_Stream;
    SymmetricTransform* m_Transform;
    ArrayOf<uint8_t>* m_Scratch;
    ArrayOf<uint8_t>* m_Output;
    int32_t m_OutputOffset;
    int32_t m_OutputLength;
    CryptoStreamMode m_Mode;
    bool m_FinalDone;
    bool m_Closed;
};
} // namespace System::Security::Cryptography

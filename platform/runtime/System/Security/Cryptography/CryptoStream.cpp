/*
 * Pushes bytes through a SymmetricTransform in pieces of at most 4096 bytes, in one direction
 * fixed at construction. Write transforms each piece into m_Scratch and passes the result to the
 * inner stream, and FlushFinalBlock adds the last block. Read serves bytes from m_Output and calls
 * Refill when that runs dry. m_FinalDone is shared by both directions and records that the
 * transform's pass has been ended, which can happen once.
 */
#include "platform/runtime/System/Security/Cryptography/CryptoStream.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/Security/Cryptography/DESCryptoServiceProvider.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstring>

namespace System::Security::Cryptography
{
namespace
{
constexpr int32_t kCryptoPiece = 4096;
}

CryptoStream::CryptoStream(IO::Stream* stream, SymmetricTransform* transform, CryptoStreamMode mode)
{
    if (stream == nullptr)
        Runtime::ThrowArgumentNull("stream");
    if (transform == nullptr)
        Runtime::ThrowArgumentNull("transform");
    m_Stream = stream;
    m_Transform = transform;
    m_Mode = mode;
    // Holds 4096 + 16 = 4112 bytes. A transform may return up to 8 bytes more than it was given,
    // so a full piece needs at most 4104.
    m_Scratch = ArrayOf<uint8_t>::New(kCryptoPiece + 2 * SymmetricTransform::kBlockSize);
}

void CryptoStream::Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    if (m_Closed)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(nullptr, String::NewUtf8("Cannot access a closed Stream.")));
    if (m_Mode != CryptoStreamMode::Write)
        ThrowNoWrite();
    // A write of 10000 bytes goes through as 4096, 4096 and 1808.
    while (count > 0)
    {
        const int32_t take = std::min(count, kCryptoPiece);
        const int32_t produced = m_Transform->TransformBlock(buffer->Data() + offset, take, m_Scratch->Data());
        // Nothing may come out for a short piece: 5 bytes do not fill a block, so the transform
        // keeps them for the next call.
        if (produced > 0)
            m_Stream->Write(m_Scratch, 0, produced);
        offset += take;
        count -= take;
    }
}

void CryptoStream::FlushFinalBlock()
{
    if (m_FinalDone)
        Runtime::ThrowNotSupported("FlushFinalBlock() method was called twice on a CryptoStream. It can only be called once.");
    // Set before the transform runs, so that when the final block fails, Close does not attempt it
    // again.
    m_FinalDone = true;
    if (m_Mode != CryptoStreamMode::Write)
        return;
    ArrayOf<uint8_t>* last = m_Transform->TransformFinalBlock(nullptr, 0);
    if (last->GetLength() > 0)
        m_Stream->Write(last, 0, last->GetLength());
    m_Stream->Flush();
}

bool CryptoStream::Refill()
{
    // Loops because a successful read can still yield no output. When decrypting, the first 8
    // bytes give nothing, as the cipher holds back a block that might contain the padding.
    while (!m_FinalDone)
    {
        const int32_t got = m_Stream->Read(m_Scratch, 0, kCryptoPiece);
        if (got <= 0)
        {
            m_FinalDone = true;
            m_Output = m_Transform->TransformFinalBlock(nullptr, 0);
            m_OutputOffset = 0;
            m_OutputLength = m_Output->GetLength();
            return m_OutputLength > 0;
        }
        // The first pass allocates and later ones reuse the array: a read returns at most 4096
        // bytes, which asks for exactly the 4112 allocated.
        if (m_Output == nullptr || m_Output->GetLength() < got + 2 * SymmetricTransform::kBlockSize)
            m_Output = ArrayOf<uint8_t>::New(kCryptoPiece + 2 * SymmetricTransform::kBlockSize);
        m_OutputOffset = 0;
        m_OutputLength = m_Transform->TransformBlock(m_Scratch->Data(), got, m_Output->Data());
        if (m_OutputLength > 0)
            return true;
    }
    return false;
}

// Keeps refilling until count bytes are copied, so a smaller result means the end was reached.
// With 3 bytes left over and 10 requested, it copies 3, refills and copies 7 more.
int32_t CryptoStream::Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    if (m_Closed)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(nullptr, String::NewUtf8("Cannot access a closed Stream.")));
    if (m_Mode != CryptoStreamMode::Read)
        ThrowNoRead();
    int32_t copied = 0;
    while (copied < count)
    {
        if (m_OutputOffset >= m_OutputLength && !Refill())
            break;
        const int32_t take = std::min(count - copied, m_OutputLength - m_OutputOffset);
        std::memcpy(buffer->Data() + offset + copied, m_Output->Data() + m_OutputOffset, static_cast<size_t>(take));
        m_OutputOffset += take;
        copied += take;
    }
    return copied;
}

void CryptoStream::Close()
{
    if (m_Closed)
        return;
    // The inner stream is closed even if the last block fails; the error is then passed on.
    // m_Closed is set before that close, so a repeated Close returns at once.
    try
    {
        if (!m_FinalDone && m_Mode == CryptoStreamMode::Write)
            FlushFinalBlock();
    }
    catch (...)
    {
        m_Closed = true;
        m_Stream->Close();
        throw;
    }
    m_Closed = true;
    m_Stream->Close();
}

void CryptoStream::RegisterClass(Runtime::ClassBuilder<CryptoStream>& builder)
{
    builder.Field("_stream", &CryptoStream::m_Stream);
    builder.Field("_transform", &CryptoStream::m_Transform);
}
} // namespace System::Security::Cryptography

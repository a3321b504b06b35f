/*
 * Pairs the head of a finished HTTP exchange with a stream over its body. Over builds the object
 * once the head is known, and Close passes on to the stream.
 */
#include "platform/runtime/System/Net/HttpWebResponse.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Net/WebConnectionStream.h"

namespace System::Net
{
HttpWebResponse* HttpWebResponse::Over(const std::shared_ptr<internal::CurlTransfer>& transfer, int32_t statusCode,
                                       int64_t contentLength)
{
    // The stream is made here, once, so every reader of this response shares one position in the
    // body.
    HttpWebResponse* response = Runtime::New<HttpWebResponse>();
    response->m_Stream = WebConnectionStream::Over(transfer);
    response->m_StatusCode = statusCode;
    response->m_ContentLength = contentLength;
    return response;
}

IO::Stream* HttpWebResponse::GetResponseStream()
{
    return m_Stream;
}

void HttpWebResponse::Close()
{
    // A response built by the default constructor has no stream, and closing it does nothing.
    if (m_Stream != nullptr)
        m_Stream->Close();
}

void HttpWebResponse::RegisterClass(Runtime::ClassBuilder<HttpWebResponse>& builder)
{
    builder.Field("m_Stream", &HttpWebResponse::m_Stream);
    builder.Field("m_StatusCode", &HttpWebResponse::m_StatusCode);
    builder.Field("m_ContentLength", &HttpWebResponse::m_ContentLength);
}
} // namespace System::Net

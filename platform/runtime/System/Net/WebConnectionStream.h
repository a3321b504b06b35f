// System::Net::WebConnectionStream ("System.Net.WebConnectionStream"): the body of a web
// response, read as it arrives. Read blocks until some bytes are there and answers 0 at the end
// of the body; a body cut short, a failed transfer or an aborted request raise WebException once
// the bytes that did arrive were read. Not seekable, not writable. Close drops the body (a
// transfer under way is stopped). One reader at a time.
#pragma once

#include "platform/runtime/System/IO/Stream.h"

#include <atomic>
#include <memory>

namespace System::Net::internal
{
class CurlTransfer;
}

namespace System::Net
{
class WebConnectionStream final : public IO::Stream
{
public:
    WebConnectionStream() {}

    bool CanRead() const override { return m_Transfer.load() != 0; }
    int32_t Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    void Close() override;
    // Queues the read only once bytes are there (or the body ended), so a waiting body holds no
    // worker. A read with a completion, begun by a read's completion with bytes already there,
    // runs on the same worker as soon as that completion returned (up to 64 in a row), not
    // through the queue.
    IAsyncResult* BeginRead(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count, AsyncCallback* callback,
                            Object* state) override;
    void Finalize() override;

    // The stream of a transfer (the stream keeps its own share of it).
    static WebConnectionStream* Over(const std::shared_ptr<internal::CurlTransfer>& transfer);

    static void RegisterClass(Runtime::ClassBuilder<WebConnectionStream>& builder);

private:
    // The transfer's key (CurlTransfer::Keep); 0 once closed.
    std::atomic<int64_t> m_Transfer{0};
};
} // namespace System::Net

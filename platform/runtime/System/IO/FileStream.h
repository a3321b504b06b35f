// System::IO::FileStream ("System.IO.FileStream"): a stream over a file of the host file system
// (POSIX descriptors, unbuffered: every Read and Write goes to the file). Opening follows
// FileMode and FileAccess: a missing file raises FileNotFoundException ("Could not find file
// '<path>'."), a missing directory IOException ("Could not find a part of the path
// '<path>'."), CreateNew on an existing file IOException ("The file '<path>' already
// exists."), a refused permission IOException ("Access to the path '<path>' is denied."), a
// mode that writes combined with read-only access ArgumentException. Append positions at the
// end and refuses to seek before it. The descriptor closes at Close, or at the finalizer pump
// after the stream becomes unreachable. Use after Close raises ObjectDisposedException
// ("Cannot access a closed file."). One thread at a time.
#pragma once

#include "platform/runtime/System/IO/FileAccess.h"
#include "platform/runtime/System/IO/FileMode.h"
#include "platform/runtime/System/IO/Stream.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::IO
{
class FileStream final : public Stream
{
public:
    // Access defaults to Write for Append and ReadWrite otherwise. A null path raises
    // ArgumentNullException, an empty one ArgumentException.
    FileStream(String* path, FileMode mode);
    FileStream(String* path, FileMode mode, FileAccess access);

    bool CanRead() const override { return m_IsOpen && m_CanRead; }
    bool CanWrite() const override { return m_IsOpen && m_CanWrite; }
    bool CanSeek() const override { return m_IsOpen; }
    int64_t GetLength() const override;
    int64_t GetPosition() const override;
    void SetPosition(int64_t position) override;
    int32_t Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    void Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    void Flush() override;
    void Close() override;
    void Finalize() override;

    // The path as given.
    String* GetName() const { return m_Name; }

    static void RegisterClass(Runtime::ClassBuilder<FileStream>& builder);

private:
    void Open(String* path, FileMode mode, FileAccess access);
    void CheckOpen() const;

    String* m_Name;
    int64_t m_AppendStart;
    int32_t m_Handle;
    bool m_CanRead;
    bool m_CanWrite;
    // Set only once the descriptor is open, so a stream that never opened closes nothing.
    bool m_IsOpen;
};
} // namespace System::IO

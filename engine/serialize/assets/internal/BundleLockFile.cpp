/*
 * Holds a lock file open in one of two forms: a descriptor with `flock` when the local handler
 * serves the path, otherwise a `FileAccessor` opened for writing. At most one form is set at a
 * time, because `Open` closes the previous file first and each failure path resets its member.
 */
#include "engine/serialize/assets/internal/BundleLockFile.h"

#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Files/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

BundleLockFile::BundleLockFile() = default;

BundleLockFile::~BundleLockFile()
{
    Close();
}

bool BundleLockFile::Open(const std::string& path)
{
    Close();
    FileSystem* registry = GetFileSystem();
    if (registry == nullptr)
        return false;
    if (registry->FindHandler(path.c_str()) == registry->LocalHandler())
    {
        const std::string absolute = registry->ToAbsolutePath(path.c_str());
        m_Descriptor = ::open(absolute.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (m_Descriptor < 0)
            return false;
        // Without `LOCK_NB` this waits while another holder has the lock, so `Open` can block the
        // calling thread.
        if (flock(m_Descriptor, LOCK_EX) != 0)
        {
            ::close(m_Descriptor);
            m_Descriptor = -1;
            return false;
        }
        return true;
    }
    m_File = std::make_unique<FileAccessor>();
    if (!m_File->Open(path.c_str(), kFileWrite))
    {
        m_File.reset();
        return false;
    }
    return true;
}

void BundleLockFile::Close()
{
    if (m_Descriptor >= 0)
    {
        flock(m_Descriptor, LOCK_UN);
        ::close(m_Descriptor);
        m_Descriptor = -1;
    }
    if (m_File)
    {
        m_File->Close();
        m_File.reset();
    }
}

bool BundleLockFile::IsOpen() const
{
    return m_Descriptor >= 0 || m_File != nullptr;
}

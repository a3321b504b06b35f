// The "__lock" file a bundle writer keeps open in the folder it fills. In the local file system
// the writer holds an exclusive `flock` on it, which `IsPathInUse` sees; elsewhere (the
// in-memory file system) the file stays open for writing. Owned by one writer thread.
#pragma once

#include <memory>
#include <string>

class FileAccessor;

class BundleLockFile
{
public:
    BundleLockFile();
    ~BundleLockFile();
    BundleLockFile(const BundleLockFile&) = delete;
    BundleLockFile& operator=(const BundleLockFile&) = delete;

    // Creates (or empties) and opens the file; false when it cannot.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;

private:
    int m_Descriptor = -1;
    std::unique_ptr<FileAccessor> m_File;
};

// System::IO::FileNotFoundException ("System.IO.FileNotFoundException"): a file to open does
// not exist. Carries the file name as given. Raise it with Runtime::Throw. Any attached thread.
#pragma once

#include "platform/runtime/System/IO/IOException.h"

namespace System::IO
{
class FileNotFoundException : public IOException
{
public:
    FileNotFoundException() {}
    FileNotFoundException(System::String* message, System::String* fileName) : IOException(message), m_FileName(fileName) {}

    System::String* GetFileName() const { return m_FileName; }

    static void RegisterClass(Runtime::ClassBuilder<FileNotFoundException>& builder);

protected:
    // "Unable to find the specified file."
    const char* GetDefaultMessage() override;

private:
    System::String* m_FileName;
};
} // namespace System::IO

/*
 * Supplies the default message for a missing file and registers the stored file name with the
 * runtime, both as a field and as a property read through GetFileName.
 */
#include "platform/runtime/System/IO/FileNotFoundException.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace System::IO
{
const char* FileNotFoundException::GetDefaultMessage()
{
    return "Unable to find the specified file.";
}

void FileNotFoundException::RegisterClass(Runtime::ClassBuilder<FileNotFoundException>& builder)
{
    builder.Field("_fileName", &FileNotFoundException::m_FileName);
    builder.Property<&FileNotFoundException::GetFileName>("FileName");
}
} // namespace System::IO

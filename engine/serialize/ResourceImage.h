// `ResourceImage`: one companion file of a serialized file (its ".resG", ".res" or ".resS"
// file). A streamed image keeps only its path and loads nothing; any other image reads the whole
// file into one 16-byte aligned buffer when it is constructed and keeps no path.
//
// Owned by its serialized file; immutable after construction, so any thread may read it.
// A file that cannot be opened or read gives an empty image (null bytes, size 0).
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstdint>

class ResourceImage : public NonCopyable
{
public:
    ResourceImage(const char* path, bool streamed);
    ~ResourceImage();

    // Null for a streamed or unreadable image.
    const uint8_t* GetBytes() const { return m_Bytes; }
    int64_t GetSize() const { return m_Size; }
    // Empty unless the image is streamed.
    const EngineString& GetPath() const { return m_Path; }

private:
    uint8_t* m_Bytes;
    int64_t m_Size;
    EngineString m_Path;
};

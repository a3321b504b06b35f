// The stored form of an engine object's fields for the scripting tests: the bytes a streamed
// write of TransferFields produces, and a read of such bytes back into an object through the
// read transfer the test names. Main thread only, like the objects they transfer.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes a streamed write of object's fields produces; the write must complete.
inline std::vector<uint8_t> WriteObjectFields(Nuvra::Object& object)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetCursor().Begin(sink);
    object.TransferFields(writer);
    EXPECT_TRUE(writer.GetCursor().CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reads object's fields from the whole of bytes with transfer type Reader; answers the end position.
template <class Reader = StreamReadTransfer>
size_t ReadObjectFields(const std::vector<uint8_t>& bytes, Nuvra::Object& object)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    Reader reader(0, kMemDefault);
    reader.GetCursor().Begin(source, 0, bytes.size());
    object.TransferFields(reader);
    return reader.GetCursor().End();
}

#include "engine/serialize/CopySerializedData.h"

#include "engine/serialize/BlockReadCursor.h"
#include "engine/serialize/BlockWriteCursor.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/Transfer.h"

namespace
{
constexpr const char* kTypesDoNotMatch = "Source and Destination Types do not match";

// Whether two objects of the same class have the same serialized layout. Only classes whose layout
// can vary per instance (script behaviours) are compared; for all others the class fixes it.
bool LayoutsMatch(Nuvra::Object& source, Nuvra::Object& destination)
{
    if (!source.IsMonoBehaviour())
        return true;
    TypeTree sourceTree;
    TypeTree destinationTree;
    GenerateTypeTree(source, sourceTree, kTransferOmitHierarchyLinks);
    GenerateTypeTree(destination, destinationTree, kTransferOmitHierarchyLinks);
    return TypeTreeEquals(sourceTree, destinationTree);
}
} // namespace

bool WriteObjectToBuffer(Nuvra::Object& object, DynamicArray<uint8_t>& buffer, uint32_t options)
{
    buffer.Clear();
    MemoryCacheWriter writer(buffer);
    StreamWriteTransfer transfer(options, StreamWriteTransfer::kRunningPlayerPlatform);
    transfer.GetCursor().Begin(writer);
    object.TransferFields(transfer);
    const bool completed = transfer.GetCursor().CompleteWriting();
    if (!completed || transfer.GetCursor().GetPosition() != buffer.size())
    {
        NUVRA_ERROR_MSG("Error while writing serialized data.");
        return false;
    }
    return true;
}

bool ReadObjectFromBuffer(Nuvra::Object& object, const DynamicArray<uint8_t>& buffer, uint32_t options)
{
    MemoryCacheReader reader(buffer);
    StreamReadTransfer transfer(options, object.GetMemoryLabel());
    transfer.GetCursor().Begin(reader, 0, buffer.size());
    object.TransferFields(transfer);
    // The cursor stops at the first byte it could not read and flags it, so a short buffer shows
    // in the flag rather than in a position beyond the end.
    const size_t end = transfer.GetCursor().End();
    if (end > buffer.size() || transfer.GetCursor().IsOutOfRange())
    {
        NUVRA_ERROR_MSG("Error while reading serialized data.");
        return false;
    }
    return true;
}

bool CopySerializedData(Nuvra::Object& source, Nuvra::Object& destination)
{
    if (source.GetClassID() != destination.GetClassID() || !LayoutsMatch(source, destination))
    {
        NUVRA_ERROR_MSG(kTypesDoNotMatch);
        return false;
    }
    DynamicArray<uint8_t> buffer(kMemSerialization);
    const bool written = WriteObjectToBuffer(source, buffer, kTransferOmitHierarchyLinks);
    const bool read = ReadObjectFromBuffer(destination, buffer, kTransferOmitHierarchyLinks);
    destination.OnAfterLoad(kLoadModeCreatedAtRunTime);
    return written && read;
}

#include "tools/physics2d/Physics2DRecordWriter.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNode.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstring>

std::vector<uint8_t> Physics2DRecordBytes(Nuvra::Object& object)
{
    DynamicArray<uint8_t> buffer(kMemSerialization);
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer writer(kTransferSerializedFileIO);
    writer.GetCursor().Begin(sink);
    object.TransferFields(writer);
    writer.GetCursor().CompleteWriting();
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

std::vector<uint8_t> WritePhysics2DRecord(Nuvra::Object& object, const Physics2DRecordOptions& options)
{
    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(object, tree, kTransferSerializedFileIO);
    if (options.classVersion != 0)
        tree.GetNode(0).m_Version = options.classVersion;
    for (const auto& [current, stored] : options.renames)
        for (int32_t i = 1; i < tree.GetNodeCount(); ++i)
        {
            TypeTreeNode& node = tree.GetNode(i);
            const char* name = tree.GetNameText(node.m_FieldNameOffset);
            if (node.m_Depth == 1 && name != nullptr && current == name)
            {
                const uint32_t offset = tree.InternName(stored.c_str());
                tree.GetNode(i).m_FieldNameOffset = offset;
                break;
            }
        }
    for (int32_t i = 1; !options.storedAsBool.empty() && i < tree.GetNodeCount(); ++i)
    {
        TypeTreeNode& node = tree.GetNode(i);
        const char* name = tree.GetNameText(node.m_FieldNameOffset);
        if (node.m_Depth == 1 && name != nullptr && options.storedAsBool == name)
        {
            const uint32_t type = tree.InternName("bool");
            TypeTreeNode& retyped = tree.GetNode(i);
            retyped.m_TypeNameOffset = type;
            retyped.m_ByteSize = 1;
            retyped.m_MetaFlags |= kTypeTreeAlignBytesFlag;
            break;
        }
    }
    SerializedFileBuilder builder;
    builder.AddRawObject(1, object.GetClassID(), Physics2DRecordBytes(object), &tree);
    return builder.Build();
}

bool ReadPhysics2DRecord(const std::vector<uint8_t>& file, Nuvra::Object& into)
{
    SerializedFile* serialized = new SerializedFile();
    if (serialized->OpenForReading(new MemoryCacheReader(file.data(), file.size()), "physics2dRecord",
                                   ResourceImageGroup(), 0, 0, -1) != 0)
    {
        serialized->Release();
        return false;
    }
    serialized->ReadObject(1, 1, false, into);
    serialized->Release();
    return true;
}

/*
 * Stores a component's script fields by running one field walk, TransferScriptFields, twice: once
 * to build a type tree and once to write the bytes, then joins the two. Reading parses the tree
 * first, then runs the same walk through a safe reader that is given the stored layout to go by.
 * Both directions share the layout format and the "Base" root, so a change to either must be made
 * on both sides.
 */
#include "tools/ui/UIComponentRecord.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeReader.h"
#include "tools/serialize/TypeTreeWriter.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32_t kLayoutFormat = 15;

ScriptTransferCacheSlot* NoCacheSlot()
{
    return nullptr;
}
} // namespace

std::vector<uint8_t> WriteUIComponentRecord(System::Object* component, Runtime::Class* klass,
                                            const std::vector<UIStoredRename>& renames)
{
    TypeTree tree;
    {
        TypeTreeBuildTransfer builder(tree, 0);
        builder.BeginField("Base", "MonoBehaviour", 0);
        TransferScriptFields(builder, component, klass, NoCacheSlot());
        builder.EndField();
    }
    // Only the name in the layout changes; the field bytes are the same with or without renames. A
    // path that matches nothing is skipped silently, and each path is looked up in the tree as the
    // earlier renames left it.
    for (const UIStoredRename& rename : renames)
    {
        TypeTreeNodeRef node = FindTypeTreeChildByPath(tree.Root(), rename.path);
        if (node.GetIndex() >= 0)
            tree.GetNode(node.GetIndex()).m_FieldNameOffset = tree.InternName(rename.formerName);
    }
    // A 61-byte layout, for example, is padded to 64, which puts the fields at 4 + 64 = 68.
    std::vector<uint8_t> layout = WriteTypeTreeBytes(tree, kLayoutFormat, false);
    // The reader aligns to absolute positions: the fields start on a 4-byte boundary.
    layout.resize((layout.size() + 3) & ~size_t(3), 0);

    DynamicArray<uint8_t> fields;
    MemoryCacheWriter sink(fields);
    StreamWriteTransfer writer(0);
    writer.GetCursor().Begin(sink);
    TransferScriptFields(writer, component, klass, NoCacheSlot());
    writer.GetCursor().CompleteWriting();

    std::vector<uint8_t> record(4 + layout.size() + fields.size());
    // The stored size counts the padding, so the reader finds the fields by adding 4 to it.
    const uint32_t layoutSize = uint32_t(layout.size());
    std::memcpy(record.data(), &layoutSize, 4);
    std::copy(layout.begin(), layout.end(), record.begin() + 4);
    std::copy(fields.begin(), fields.end(), record.begin() + 4 + std::ptrdiff_t(layout.size()));
    return record;
}

bool ReadUIComponentRecord(const uint8_t* bytes, size_t size, System::Object* component, Runtime::Class* klass,
                           std::string& error)
{
    if (size < 4)
    {
        error = "UI component record too short";
        return false;
    }
    uint32_t layoutSize = 0;
    std::memcpy(&layoutSize, bytes, 4);
    // The subtraction cannot wrap, because records shorter than 4 bytes have already been refused.
    if (layoutSize > size - 4)
    {
        error = "UI component record layout runs past the record";
        return false;
    }
    TypeTree tree;
    const uint8_t* cursor = bytes + 4;
    const uint8_t* layoutEnd = cursor + layoutSize;
    // Parsing moves the cursor on. Up to three bytes may be left over, the most that padding to 4
    // adds.
    if (!ReadTypeTree(tree, cursor, layoutEnd, kLayoutFormat, false) || layoutEnd - cursor > 3)
    {
        error = "UI component record layout is damaged";
        return false;
    }
    const size_t fieldsStart = 4 + size_t(layoutSize);
    const size_t fieldsSize = size - fieldsStart;
    // The source spans the whole record, not just the fields, so that positions count from the
    // record's start as the alignment expects.
    MemoryCacheReader source(bytes, size);
    SafeReadTransfer reader(0);
    reader.Begin(tree.Root(), source, fieldsStart, fieldsSize);
    reader.BeginTransfer("Base", "MonoBehaviour", nullptr, false);
    TransferScriptFields(reader, component, klass, NoCacheSlot());
    reader.EndTransfer();
    const size_t end = reader.End();
    if (reader.HasFailed() || end > size)
    {
        error = "UI component record fields are damaged";
        return false;
    }
    return true;
}

// The transfer that describes a class's serialized layout instead of moving bytes: running an
// object's `TransferFields` through it fills a `TypeTree` with one node per visited field (type
// and field name, stored byte size or -1 when variable, version, meta flags, generation index)
// and, for fields whose data lies inside the described object, its byte offset.
//
// Conventions of the tree it builds:
// - a field's meta flags are the flags passed with it or-ed with its parent's flags except
//   `kTypeTreeAnyChildUsesAlignBytesFlag`; the root gets exactly the flags of the first visit;
// - `Align` marks the current node's last child with `kTypeTreeAlignBytesFlag` and the current
//   node with `kTypeTreeAnyChildUsesAlignBytesFlag`, which closing a node passes to its parent;
// - an array is the field's node holding "Array" ("Array", is-array) with "size" ("int", 4) and
//   one prototype element "data"; callers visit one element (`IsBuildingTypeTree`);
// - a string is a "string" node holding "Array" (flags 1) of "char", aligned inside the string
//   node; the `Align` that the string field helper issues after it adds nothing;
// - typeless data (`TransferTypelessData`) is the field's own array node "TypelessData" with
//   "size" ("int") and "data" ("UInt8"), aligned.
//
// The transfer borrows the tree and fills it from its single root; one thread runs it. Building
// cannot fail.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Transfer.h"

#include <cstdint>

class TypeTree;

namespace Nuvra
{
class Object;
}

class TypeTreeBuildTransfer : public Transfer
{
public:
    // Resets `tree` to its single root. `objectBase`/`objectSize`: the described object's memory
    // (its class's registered instance size), for byte offsets; `secondBase`/`secondSize`: a
    // second data block (a script behaviour's managed instance), offsets there carry bit 31.
    // Without an object base no byte offsets are recorded.
    TypeTreeBuildTransfer(TypeTree& tree, uint32_t flags, const void* objectBase = nullptr,
                          int32_t objectSize = 0, const void* secondBase = nullptr, int32_t secondSize = 0);

    // Fills `tree` with the layout of `object`: the root is field "Base" of the class's
    // registered name, then the object's `TransferFields`. The object's registered instance size
    // bounds the byte offsets; `secondBase`/`secondSize` as in the constructor.
    static void BuildObjectTypeTree(Nuvra::Object& object, TypeTree& tree, uint32_t flags,
                                    const void* secondBase = nullptr, int32_t secondSize = 0);

    bool IsReading() const override { return false; }
    bool IsWriting() const override { return false; }
    bool IsBuildingTypeTree() const override { return true; }

    // Always true: a described field is never absent.
    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override;
    void EndField() override;
    // Opens "Array" below the current field and describes its "size"; `size` is left alone.
    bool BeginArray(int32_t& size, uint32_t metaFlags) override;
    // Closes the array node as variable size.
    void EndArray() override;
    void Align() override;
    // The version of the current node (the root when called from a class's `TransferFields`).
    void SetVersion(int32_t version) override;

    // Each sets the current field's byte size to the value's size and records its byte offset.
    void ValueBool(bool& value) override;
    void ValueInt8(int8_t& value) override;
    void ValueUInt8(uint8_t& value) override;
    void ValueInt16(int16_t& value) override;
    void ValueUInt16(uint16_t& value) override;
    void ValueInt32(int32_t& value) override;
    void ValueUInt32(uint32_t& value) override;
    void ValueInt64(int64_t& value) override;
    void ValueUInt64(uint64_t& value) override;
    void ValueFloat(float& value) override;
    void ValueDouble(double& value) override;
    void ValueString(EngineString& value) override;
    // Adds `byteCount` to the current field's byte size.
    void ValueBytes(void* data, size_t byteCount) override;

    // Describes `name` as typeless data (see above), closed as variable size and aligned. The
    // bytes that follow in a stream add nothing to the tree.
    void TransferTypelessData(int32_t size, const char* name, uint32_t metaFlags);

    // The node being described; -1 before the first field and after the root closed.
    int32_t GetCurrentNode() const { return m_Current; }
    const TypeTree& GetTree() const { return *m_Tree; }

private:
    void BeginNode(const char* name, const char* typeName, const void* data, uint32_t metaFlags);
    void EndNode();
    void EndVariableSizeNode();
    void Leaf(const void* data, int32_t size);
    void RecordByteOffset(int32_t node, const void* data);

    // An open node and the last child added below it (-1 when none).
    struct OpenNode
    {
        int32_t node;
        int32_t lastChild;
    };

    TypeTree* m_Tree;
    int32_t m_Current;
    const uint8_t* m_ObjectBase;
    int32_t m_ObjectSize;
    const uint8_t* m_SecondBase;
    int32_t m_SecondSize;
    int32_t m_NextIndex;
    // A string node whose alignment is already recorded on its "Array" child.
    int32_t m_SelfAlignedNode;
    DynamicArray<OpenNode> m_OpenNodes;
};

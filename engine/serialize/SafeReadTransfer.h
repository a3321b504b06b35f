// `SafeReadTransfer`: reads one object whose stored layout (the type tree saved with its file) may
// differ from the running class's layout. Every field the class's transfer function asks for is
// matched by name against the stored tree, relative to the field that encloses it:
// - present with the requested type: read at its stored position (byte-reversed when the file's
//   flags carry `kTransferSwapBytes`);
// - present with another basic type: converted through the `ConversionTable` when the pair has a
//   conversion, else left unchanged;
// - absent (`BeginField` answers false): left unchanged; a field stored under a name registered in
//   the `OldFieldNameRegistry` for the enclosing type is found by its current name.
// Fields may be requested in any order; the usual case (stored order) walks forward without
// rescanning, and sequential elements of variable-size arrays are found in linear time.
//
// Damaged data: every array count and string length is bounded by the object's bytes left after
// it before the caller can size anything by it. A refused count reports the file's corruption
// message, the array is treated as absent, and `HasFailed` answers true; `End` then reports a
// position past the object so that a caller comparing it with start + size sees the damage.
// Reads outside the object go through the cursor's range checks (zeros, reported once).
//
// Use: construct with the object's transfer flags and label, `Begin` with the stored root, the
// source and the object's byte range, run the object's transfer (its root field is "Base"), then
// `End`. One transfer serves one object on one thread; the stored tree and the source must
// outlive `End`. Never throws.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/BlockReadCursor.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/TypeTreeNodeRef.h"

#include <cstddef>
#include <cstdint>

class CacheReaderBase;
class TypeTree;

// One field being read, innermost on top of the position stack.
struct SafeReadStackEntry
{
    TypeTreeNodeRef node;
    // Type name the running class asked for.
    const char* requestedType;
    // Absolute stream position of the field's stored data.
    int64_t position;
    // Layout version the running class expects (1 until set).
    int32_t requestedVersion;
    // Where the next child lookup starts.
    int64_t cursorPosition;
    TypeTreeNodeRef cursor;
    // `BeginTransfer`'s answer for the field: 2, 1 or -1 (another stored type).
    int32_t match;
};

// One array being read.
struct SafeReadArrayEntry
{
    // Index of the next element.
    int32_t elementCounter;
    // Position and index of the last element located by skipping (variable-size elements).
    int64_t cachedPosition;
    int32_t cachedIndex;
};

class SafeReadTransfer : public Transfer
{
public:
    // `BeginTransfer` answers.
    enum
    {
        kFieldAbsent = 0,
        kFieldMatches = 1,
        kFieldMatchesFixedSize = 2,
        kFieldOtherType = -1,
    };

    explicit SafeReadTransfer(uint32_t flags, MemLabel label = kMemDefault);
    ~SafeReadTransfer() override;

    // Starts reading the object stored at [start, start + size) of `source` with layout `root`.
    void Begin(TypeTreeNodeRef root, CacheReaderBase& source, size_t start, size_t size);
    // Ends the object: the absolute position the reader reached, or a position past the object
    // when the transfer refused damaged data.
    size_t End();
    bool HasFailed() const { return m_Failed; }
    BlockReadCursor& GetCursor() { return m_Cursor; }

    // ---- Field lookup ----
    // Matches `name` among the children of the current field (the stored root when nothing is
    // open) and pushes it. `conversionOut`, when given, receives the registered conversion for
    // (stored type, requestedType) on a `kFieldOtherType` answer (null when none); with
    // `noTypeCheck` a present field always counts as matching.
    int BeginTransfer(const char* name, const char* requestedType, ConversionFunction* conversionOut,
                      bool noTypeCheck);
    void EndTransfer();
    // A basic value of `width` bytes read as `BeginTransfer`(name, requestedType, out, false),
    // the read of its stored value and `EndTransfer` would read it, when the lookup's first pass
    // finds it as the sibling right after the cursor, in a field that is not an array, stored
    // with the requested type in `width` bytes; true then. False, with nothing changed, in every
    // other case (the caller then makes the three calls).
    bool ReadNextLeaf(const char* name, const char* requestedType, void* destination, size_t width);
    // Opens the array field `name` and reads its "size" into `size` (kept when the stored array
    // has none). False when the array is absent or its count is refused. A count is refused when
    // its elements cannot lie in the object's bytes left; elements stored as nothing count one
    // byte each, unless the caller gives `mostEmptyElements`, the most of them it can hold.
    bool BeginArrayTransfer(const char* name, const char* requestedType, int32_t& size, int32_t mostEmptyElements = 0);
    void EndArrayTransfer();
    // Whether the field closed last was read: cleared by `BeginTransfer`, set by `EndTransfer`
    // and `EndArrayTransfer`. A caller reading into a temporary tests it after closing its field.
    bool DidReadLastField() const { return m_DidReadLastField; }

    // ---- Elements of the innermost open array ----
    // With an array's "data" node current (opened with `kFieldMatchesFixedSize` at
    // `firstPosition`, its first byte), places it at element `index`: first byte + byte size ×
    // index; the array's element index moves past it. False, and nothing moved, when the
    // element would not lie wholly inside the object.
    bool PlaceArrayElement(int64_t firstPosition, int32_t index);
    // Reads `size` raw bytes (as stored, never reversed) from the current field's position, e.g.
    // all elements of a fixed-size array placed at its first element in one read. Zeros, and
    // the damage reported, when they would not lie wholly inside the object.
    void ReadStoredBytes(void* destination, size_t size);
    // With an array just opened by `BeginArrayTransfer` in the usual layout ("size", then "data"
    // stored as `elementType` in `width` bytes, every element inside the object): reads the
    // `count` elements as stored into `destination` at once, as probing "data" and placing each
    // element would; false, and nothing read, for any other layout.
    bool ReadElementsInPlace(void* destination, int32_t count, const char* elementType, int32_t width);
    // Restarts the element index of the innermost open array at 0 (before reading the
    // elements one by one after probing "data").
    void RestartArrayElements();

    // ---- Versions of the current field ----
    void SetVersionRequested(int32_t version);
    bool IsCurrentVersion() const;
    bool IsVersion(int32_t version) const;
    bool IsVersionAtMost(int32_t version) const;

    // ---- Typeless data ----
    // The byte count of the typeless field `name` (0 when absent or refused); the bytes follow
    // with `TransferTypelessDataBytes`.
    void TransferTypelessData(int32_t& size, const char* name);
    void TransferTypelessDataBytes(int32_t size, void* destination);

    // ---- For conversions ----
    // Reads `width` bytes of the current field's stored value, reversed under `kTransferSwapBytes`
    // for widths above 1.
    void ReadStoredValue(void* destination, size_t width);
    // Type name of the current field's stored node (null when nothing is open).
    const char* GetStoredTypeName() const;
    const SafeReadStackEntry* GetCurrentEntry() const
    {
        return m_PositionCount == 0 ? nullptr : &m_Positions[m_PositionCount - 1];
    }

    // ---- Transfer ----
    bool IsReading() const override { return true; }
    bool IsWriting() const override { return false; }
    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override;
    void EndField() override;
    bool BeginArray(int32_t& size, uint32_t metaFlags) override;
    void EndArray() override;
    // Positions come from the stored tree: nothing to skip.
    void Align() override {}
    void SetVersion(int32_t version) override { SetVersionRequested(version); }
    bool IsStoredVersionAtMost(int32_t version) const override { return IsVersionAtMost(version); }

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
    void ValueBytes(void* data, size_t byteCount) override;
    // "data" is looked up once: stored with the asked type in the value's width, back to back
    // inside the object, the run is read at once (reversed per value under `kTransferSwapBytes`);
    // any other stored element (another type, another size, alignment) is read or converted
    // element by element as single element fields are.
    void ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                            uint32_t metaFlags) override;

private:
    enum
    {
        kReservedStackEntries = 64
    };

    // Reads a leaf of `Width` bytes into `destination`: directly when the stored type matches,
    // through a conversion otherwise.
    template <size_t Width>
    void ReadFixedLeaf(void* destination);
    void ReadConvertedLeaf(void* destination, size_t width);
    int LookUpField(const char* name, const char* requestedType, ConversionFunction* conversionOut, bool noTypeCheck);
    int BeginRoot(const char* name, const char* requestedType);
    // The second lookup: every child of `parent` from its first, under `name` or a registered
    // old name. The child's node index (its position in `matchPosition`), -1 when none.
    int32_t FindChildByAnyName(const SafeReadStackEntry& parent, const char* name, int64_t& matchPosition);
    void GrowPositions();
    void ReadBytesAt(void* destination, size_t size, int64_t position);
    // `size` bytes from `position`, inside the object: the rest of its block, then the cursor's
    // bulk read.
    void ReadRunAt(uint8_t* bytes, size_t size, int64_t position);
    int32_t ReadInt32At(int64_t position);
    // Position after the stored data of `node` starting at `position`.
    int64_t SkipNode(TypeTreeNodeRef node, int64_t position);
    int64_t SkipNodeAt(const TypeTree* tree, int32_t index, int64_t position);
    // The same for node `index` of `tree`, fixed extents without a call.
    int64_t SkipStored(const TypeTree* tree, int32_t index, int64_t position);
    // Least bytes one stored instance of `node` can occupy (for bounding counts).
    int64_t MinimumExtent(TypeTreeNodeRef node) const;
    // Whether `count` elements can lie between `dataPosition` and the object's end (see
    // `BeginArrayTransfer` for elements stored as nothing).
    bool CountFits(int32_t count, TypeTreeNodeRef element, int64_t dataPosition, int32_t mostEmptyElements) const;
    // Locates element `index` of the array whose element node starts at `firstPosition`.
    int64_t LocateElement(TypeTreeNodeRef element, int64_t firstPosition, int32_t index);
    void PushEntry(TypeTreeNodeRef node, const char* requestedType, int64_t position);
    // The element run (see `m_ElementRun`): started by a lookup that found a fixed-size element
    // node of the asked type in the innermost open array, continued by the next element lookups.
    void StartElementRun(const TypeTree* tree, int32_t element, const char* name, const char* requestedType);
    int ContinueElementRun(SafeReadStackEntry& parent, const char* requestedType);
    // The known extent (see `m_KnownExtent`): learnt from an array's count, then passed to the
    // field being closed when it is that field's last child.
    void LearnArrayExtent(const SafeReadStackEntry& array, int32_t count, TypeTreeNodeRef element);
    void LearnExtentOfParent();
    // A string's `size` characters read where the usual "size" and "data" children of its open
    // array place them; false (nothing read) for any other layout.
    bool ReadCharactersInPlace(char* destination, int32_t size);
    void ReportCorruption();

    BlockReadCursor m_Cursor;
    int64_t m_ObjectStart;
    int64_t m_ObjectSize;
    TypeTreeNodeRef m_StoredRoot;
    // Both stacks start in the inline room of 64 entries (one transfer is made per object, so
    // they must not cost an allocation each) and move to the heap only when they outgrow it.
    SafeReadStackEntry* m_Positions;
    size_t m_PositionCount;
    size_t m_PositionCapacity;
    DynamicArray<SafeReadStackEntry> m_PositionOverflow;
    DynamicArray<SafeReadArrayEntry> m_ArrayStack;
    alignas(SafeReadStackEntry) unsigned char m_InlinePositions[kReservedStackEntries * sizeof(SafeReadStackEntry)];
    SafeReadArrayEntry m_InlineArrays[kReservedStackEntries];
    bool m_Failed;
    bool m_Begun;
    size_t m_BlockSize;
    bool m_DidReadLastField = false;
    // The elements of an array of fixed-size values are asked for one after another under the
    // same name and type texts (the callers' constant texts, kept by address as the stack keeps
    // the requested type): once the first element lookup matched the element node by text, a
    // lookup with the same two addresses while the array entry is the top entry (`depth`
    // entries on the stack) and its cursor still on that node places the next element without
    // comparing texts again (the lookup it saves would find the same node at the same place).
    // Any array opened or closed ends it.
    struct ElementRun
    {
        size_t depth = 0;
        const char* name = nullptr;
        const char* requestedType = nullptr;
        TypeTreeNodeRef element;
        TypeTreeNodeRef firstChild;
        int32_t byteSize = 0;
    };
    ElementRun m_ElementRun;
    // The stored extent last learnt from the data read: an array whose count was read (and
    // whose elements have a fixed size), then, as fields close, each enclosing field whose last
    // child it is. Stepping over that node at that position again costs no reads. `depth` is
    // the stack size while the node's entry is on top (0 once no enclosing field can learn from
    // it); `node` -1 when nothing is known.
    struct KnownExtent
    {
        size_t depth = 0;
        int32_t node = -1;
        int64_t position = 0;
        int64_t end = 0;
    };
    KnownExtent m_KnownExtent;
};

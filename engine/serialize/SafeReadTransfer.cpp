#include "engine/serialize/SafeReadTransfer.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Strings/CommonString.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/serialize/CacheReaderBase.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeNode.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>

namespace
{

void ReverseBytes(void* data, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    std::reverse(bytes, bytes + size);
}

// Width of the basic type names the conversions write (0 for names of unknown width).
size_t BasicTypeWidth(const char* typeName)
{
    static const struct
    {
        const char* name;
        size_t width;
    } kWidths[] = {
        {"bool", 1},     {"UInt8", 1},        {"SInt8", 1},  {"char", 1},         {"UInt16", 2},
        {"SInt16", 2},   {"short", 2},        {"int", 4},    {"unsigned int", 4}, {"SInt32", 4},
        {"UInt32", 4},   {"float", 4},        {"UInt64", 8}, {"SInt64", 8},       {"double", 8},
        {"long long", 8}, {"unsigned long long", 8},
    };
    if (typeName == nullptr)
        return 0;
    for (const auto& entry : kWidths)
        if (strcmp(entry.name, typeName) == 0)
            return entry.width;
    return 0;
}

// The names the array and string patterns ask for, as the common-strings buffer holds them:
// stored trees name these nodes with common strings, which then compare equal by address.
struct ArrayNames
{
    const char* array;
    const char* size;
    const char* data;
    const char* intType;
    const char* charType;
};

const char* CommonOrText(const char* text)
{
    const char* common = FindCommonString(text);
    return common != nullptr ? common : text;
}

const ArrayNames& GetArrayNames()
{
    static const ArrayNames names = {CommonOrText("Array"), CommonOrText("size"), CommonOrText("data"),
                                     CommonOrText("int"), CommonOrText("char")};
    return names;
}

// The per-field lookups below work on the tree's node array directly: every node they visit is
// one of the stored tree's, so the reference's emptiness checks are needed once per lookup only.

bool HasVariableExtent(const TypeTreeNode& node)
{
    return node.m_ByteSize == -1 ||
           (node.m_MetaFlags & (kTypeTreeAlignBytesFlag | kTypeTreeAnyChildUsesAlignBytesFlag)) != 0;
}

// The first child in the pre-order node array: the next node when it is one level deeper; -1
// when none.
int32_t FirstChildIndex(const TypeTreeNode* nodes, int32_t count, int32_t index)
{
    const int32_t next = index + 1;
    return next < count && nodes[next].m_Depth == nodes[index].m_Depth + 1 ? next : -1;
}

// The next node of equal depth before any shallower node; -1 when none.
int32_t NextSiblingIndex(const TypeTreeNode* nodes, int32_t count, int32_t index)
{
    const int32_t depth = nodes[index].m_Depth;
    for (int32_t i = index + 1; i < count; ++i)
    {
        if (nodes[i].m_Depth == depth)
            return i;
        if (nodes[i].m_Depth < depth)
            break;
    }
    return -1;
}

TypeTreeNodeRef FirstChildOf(const TypeTreeNodeRef& node)
{
    const TypeTree* tree = node.GetTree();
    if (tree == nullptr)
        return TypeTreeNodeRef();
    const int32_t first = FirstChildIndex(tree->GetNodes(), tree->GetNodeCount(), node.GetIndex());
    return first < 0 ? TypeTreeNodeRef() : TypeTreeNodeRef(tree, first);
}

// The element node of an array node: its second child.
TypeTreeNodeRef ElementNode(const TypeTreeNodeRef& array)
{
    const TypeTreeNodeRef size = array.FirstChild();
    return size ? size.NextSibling() : TypeTreeNodeRef();
}

// The usual layout of an array just opened: its cursor stands on "size" (4 bytes, no alignment)
// at the array's first byte and the next child is "data", both named by the common strings. The
// data node's index, or -1 for any other layout.
int32_t UsualDataNode(const SafeReadStackEntry& array, const ArrayNames& names)
{
    const TypeTree* tree = array.cursor.GetTree();
    if (tree == nullptr || array.cursorPosition != array.position)
        return -1;
    const TypeTreeNode* nodes = tree->GetNodes();
    const int32_t sizeIndex = array.cursor.GetIndex();
    const TypeTreeNode& sizeNode = nodes[sizeIndex];
    if (tree->GetNameText(sizeNode.m_FieldNameOffset) != names.size || HasVariableExtent(sizeNode) ||
        sizeNode.m_ByteSize != 4)
        return -1;
    const int32_t dataIndex = NextSiblingIndex(nodes, tree->GetNodeCount(), sizeIndex);
    if (dataIndex < 0 || tree->GetNameText(nodes[dataIndex].m_FieldNameOffset) != names.data)
        return -1;
    return dataIndex;
}
} // namespace

SafeReadTransfer::SafeReadTransfer(uint32_t flags, MemLabel label)
    : Transfer(flags, label),
      m_ObjectStart(0),
      m_ObjectSize(0),
      m_Positions(reinterpret_cast<SafeReadStackEntry*>(m_InlinePositions)),
      m_PositionCount(0),
      m_PositionCapacity(kReservedStackEntries),
      m_PositionOverflow(kMemSerialization),
      m_ArrayStack(kMemSerialization),
      m_Failed(false),
      m_Begun(false),
      m_BlockSize(4)
{
    m_ArrayStack.AssignBorrowed(m_InlineArrays, 0, kReservedStackEntries);
}

SafeReadTransfer::~SafeReadTransfer() = default;

void SafeReadTransfer::Begin(TypeTreeNodeRef root, CacheReaderBase& source, size_t start, size_t size)
{
    m_StoredRoot = root;
    m_ObjectStart = int64_t(start);
    m_ObjectSize = int64_t(size);
    m_PositionCount = 0;
    m_ArrayStack.Clear();
    m_ElementRun.depth = 0;
    m_KnownExtent = KnownExtent();
    m_Failed = false;
    m_Begun = true;
    m_BlockSize = std::max<size_t>(source.GetBlockSize(), 4);
    m_Cursor.Begin(source, start, size);
}

size_t SafeReadTransfer::End()
{
    if (!m_Begun)
        return 0;
    m_Begun = false;
    size_t position = m_Cursor.End();
    const size_t objectEnd = size_t(m_ObjectStart + m_ObjectSize);
    if (m_Failed && position <= objectEnd)
        position = objectEnd + 1;
    return position;
}

// ---- Field lookup ----

void SafeReadTransfer::PushEntry(TypeTreeNodeRef node, const char* requestedType, int64_t position)
{
    if (m_PositionCount == m_PositionCapacity)
        GrowPositions();
    SafeReadStackEntry& entry = *new (m_Positions + m_PositionCount) SafeReadStackEntry;
    ++m_PositionCount;
    entry.node = node;
    entry.requestedType = requestedType;
    entry.position = position;
    entry.requestedVersion = 1;
    entry.cursorPosition = position;
    entry.cursor = FirstChildOf(node);
    entry.match = kFieldMatches;
}

void SafeReadTransfer::GrowPositions()
{
    // Out of the inline room: continue on the heap with twice the room.
    const bool wasInline = m_Positions == reinterpret_cast<SafeReadStackEntry*>(m_InlinePositions);
    m_PositionOverflow.Resize(m_PositionCapacity * 2);
    if (wasInline)
        memcpy(static_cast<void*>(m_PositionOverflow.data()), m_InlinePositions,
               m_PositionCount * sizeof(SafeReadStackEntry));
    m_Positions = m_PositionOverflow.data();
    m_PositionCapacity = m_PositionOverflow.size();
}

int SafeReadTransfer::BeginRoot(const char* name, const char* requestedType)
{
    if (!TypeTreeNameEquals(name, m_StoredRoot.Name()))
        ReportEngineMessage("name != m_OldBaseType.Name ()", 0, "", __LINE__, kLogError);
    PushEntry(m_StoredRoot, requestedType, m_ObjectStart);
    return kFieldMatches;
}

int32_t SafeReadTransfer::FindChildByAnyName(const SafeReadStackEntry& parent, const char* name,
                                              int64_t& matchPosition)
{
    // All children from the first, accepting the old names registered for the field.
    const OldFieldNameRegistry& oldNames = OldFieldNameRegistry::Get();
    const bool hasOldNames = oldNames.HasOldNames(parent.requestedType, name);
    int64_t position = parent.position;
    for (TypeTreeNodeRef child = parent.node.FirstChild(); child; child = child.NextSibling())
    {
        if (TypeTreeNameEquals(child.Name(), name) ||
            (hasOldNames && oldNames.IsOldName(parent.requestedType, name, child.Name())))
        {
            matchPosition = position;
            return child.GetIndex();
        }
        position = SkipNode(child, position);
    }
    return -1;
}

// `BeginTransfer`'s body, inlined into `BeginField` too (one call per field read).
__attribute__((always_inline)) inline int SafeReadTransfer::LookUpField(const char* name, const char* requestedType,
                                                                        ConversionFunction* conversionOut,
                                                                        bool noTypeCheck)
{
    if (conversionOut != nullptr)
        *conversionOut = nullptr;
    m_DidReadLastField = false;
    if (!m_Begun || m_StoredRoot.IsNull())
        return kFieldAbsent;
    if (m_PositionCount == 0)
        return BeginRoot(name, requestedType);

    const size_t parentIndex = m_PositionCount - 1;
    SafeReadStackEntry& parent = m_Positions[parentIndex];
    if (m_ElementRun.depth == m_PositionCount && name == m_ElementRun.name &&
        requestedType == m_ElementRun.requestedType && parent.cursor.GetIndex() == m_ElementRun.element.GetIndex())
        return ContinueElementRun(parent, requestedType);
    const TypeTree* tree = m_StoredRoot.GetTree();
    const TypeTreeNode* nodes = tree->GetNodes();
    const int32_t nodeCount = tree->GetNodeCount();

    // From the cursor onwards first: fields asked for in stored order never rescan. The cursor
    // is the field found last, so the usual lookup matches the sibling behind it: when the
    // tree's index says that sibling's name is another than the cursor's, one comparison proves
    // it is the first match, and the position steps over the cursor's stored extent.
    const TypeTree::LookupIndex& lookup = tree->GetLookupIndex();
    int32_t matchIndex = -1;
    int64_t matchPosition = 0;
    int64_t position = parent.cursorPosition;
    const int32_t cursor = parent.cursor.GetIndex();
    if (cursor >= 0)
    {
        const int32_t next = lookup.nextSibling[size_t(cursor)];
        if (next >= 0 && lookup.nextNameDiffers[size_t(cursor)] != 0 &&
            TypeTreeNameEquals(lookup.fieldNames[size_t(next)], name))
        {
            matchIndex = next;
            matchPosition = SkipStored(tree, cursor, position);
        }
    }
    for (int32_t index = cursor; matchIndex < 0 && index >= 0; index = lookup.nextSibling[size_t(index)])
    {
        if (TypeTreeNameEquals(lookup.fieldNames[size_t(index)], name))
        {
            matchIndex = index;
            matchPosition = position;
            break;
        }
        position = SkipStored(tree, index, position);
    }
    if (matchIndex < 0)
    {
        matchIndex = FindChildByAnyName(parent, name, matchPosition);
        if (matchIndex < 0)
            return kFieldAbsent;
    }

    parent.cursor = TypeTreeNodeRef(tree, matchIndex);
    parent.cursorPosition = matchPosition;

    const TypeTreeNode& match = nodes[matchIndex];
    const int32_t parentNode = parent.node.GetIndex();
    if (nodes[parentNode].m_IsArray != 0 && matchIndex != FirstChildIndex(nodes, nodeCount, parentNode) &&
        !m_ArrayStack.empty())
    {
        SafeReadArrayEntry& array = m_ArrayStack.back();
        const int32_t index = array.elementCounter;
        if (HasVariableExtent(match))
            matchPosition = LocateElement(TypeTreeNodeRef(tree, matchIndex), matchPosition, index);
        else
        {
            matchPosition += int64_t(index) * int64_t(match.m_ByteSize);
            // The following elements are asked for under the same texts: they continue the run
            // without a name or type comparison.
            if (TypeTreeNameEquals(tree->GetNameText(match.m_TypeNameOffset), requestedType))
                StartElementRun(tree, matchIndex, name, requestedType);
        }
        if (array.elementCounter < INT32_MAX)
            ++array.elementCounter;
    }

    // The entry of the matched field (the parent reference is not used past here: growing the
    // stack may move it).
    if (m_PositionCount == m_PositionCapacity)
        GrowPositions();
    SafeReadStackEntry& entry = *new (m_Positions + m_PositionCount) SafeReadStackEntry;
    ++m_PositionCount;
    entry.node = TypeTreeNodeRef(tree, matchIndex);
    entry.requestedType = requestedType;
    entry.position = matchPosition;
    entry.requestedVersion = 1;
    entry.cursorPosition = matchPosition;
    const int32_t firstChild = FirstChildIndex(nodes, nodeCount, matchIndex);
    entry.cursor = firstChild < 0 ? TypeTreeNodeRef() : TypeTreeNodeRef(tree, firstChild);
    if (noTypeCheck || TypeTreeNameEquals(tree->GetNameText(match.m_TypeNameOffset), requestedType))
    {
        entry.match = HasVariableExtent(match) ? kFieldMatches : kFieldMatchesFixedSize;
        return entry.match;
    }
    entry.match = kFieldOtherType;
    if (conversionOut != nullptr)
        *conversionOut = ConversionTable::Get().Find(tree->GetNameText(match.m_TypeNameOffset), requestedType);
    return kFieldOtherType;
}

void SafeReadTransfer::StartElementRun(const TypeTree* tree, int32_t element, const char* name,
                                       const char* requestedType)
{
    const int32_t firstChild = FirstChildIndex(tree->GetNodes(), tree->GetNodeCount(), element);
    m_ElementRun.depth = m_PositionCount;
    m_ElementRun.name = name;
    m_ElementRun.requestedType = requestedType;
    m_ElementRun.element = TypeTreeNodeRef(tree, element);
    m_ElementRun.firstChild = firstChild < 0 ? TypeTreeNodeRef() : TypeTreeNodeRef(tree, firstChild);
    m_ElementRun.byteSize = tree->GetNodes()[element].m_ByteSize;
}

inline int SafeReadTransfer::ContinueElementRun(SafeReadStackEntry& parent, const char* requestedType)
{
    // The parent's cursor stays on the element node at the first element's position.
    SafeReadArrayEntry& array = m_ArrayStack.back();
    const int64_t position = parent.cursorPosition + int64_t(array.elementCounter) * int64_t(m_ElementRun.byteSize);
    if (array.elementCounter < INT32_MAX)
        ++array.elementCounter;
    if (m_PositionCount == m_PositionCapacity)
        GrowPositions();
    SafeReadStackEntry& entry = *new (m_Positions + m_PositionCount) SafeReadStackEntry;
    ++m_PositionCount;
    entry.node = m_ElementRun.element;
    entry.requestedType = requestedType;
    entry.position = position;
    entry.requestedVersion = 1;
    entry.cursorPosition = position;
    entry.cursor = m_ElementRun.firstChild;
    entry.match = kFieldMatchesFixedSize;
    return kFieldMatchesFixedSize;
}

int SafeReadTransfer::BeginTransfer(const char* name, const char* requestedType,
                                    ConversionFunction* conversionOut, bool noTypeCheck)
{
    return LookUpField(name, requestedType, conversionOut, noTypeCheck);
}

// Flattened: the name comparisons and node steps below are a few instructions each once inlined.
__attribute__((flatten)) bool SafeReadTransfer::ReadNextLeaf(const char* name, const char* requestedType,
                                                             void* destination, size_t width)
{
    // The usual basic value: asked for in stored order inside a field that is not an array. The
    // lookup's first pass compares the cursor's name, steps over the cursor's stored extent and
    // matches the sibling behind it, stored with the asked type in `width` bytes; the value is
    // read at its position and its entry popped again. Here that walk and read are made without
    // the general lookup's bookkeeping (the cursor moves to the match as it would). Any other
    // case is declined before anything changes and left to the general lookup: the cursor's own
    // name equal to `name`, another sibling, another type or size, an array, reversed bytes, a
    // running element run, or an extent that closing the value's entry would pass on.
    if (!m_Begun || m_PositionCount == 0 || NeedsSwapBytes() || m_ElementRun.depth == m_PositionCount ||
        m_KnownExtent.depth == m_PositionCount + 2)
        return false;
    SafeReadStackEntry& parent = m_Positions[m_PositionCount - 1];
    const TypeTree* tree = m_StoredRoot.GetTree();
    const int32_t cursor = parent.cursor.GetIndex();
    if (tree == nullptr || parent.cursor.GetTree() != tree || parent.node.GetTree() != tree || cursor < 0)
        return false;
    const TypeTreeNode* nodes = tree->GetNodes();
    // The sibling after the cursor, under another name than the cursor's (so the cursor is not
    // the match): one comparison of the asked name.
    const TypeTree::LookupIndex& lookup = tree->GetLookupIndex();
    const int32_t next = lookup.nextSibling[size_t(cursor)];
    if (nodes[parent.node.GetIndex()].m_IsArray != 0 || next < 0 || lookup.nextNameDiffers[size_t(cursor)] == 0)
        return false;
    const TypeTreeNode& match = nodes[next];
    if (HasVariableExtent(match) || match.m_ByteSize != int32_t(width) ||
        !TypeTreeNameEquals(lookup.fieldNames[size_t(next)], name) ||
        !TypeTreeNameEquals(tree->GetNameText(match.m_TypeNameOffset), requestedType))
        return false;
    const int64_t position = SkipStored(tree, cursor, parent.cursorPosition);
    parent.cursor = TypeTreeNodeRef(tree, next);
    parent.cursorPosition = position;
    if (position < 0)
        memset(destination, 0, width);
    else if (width == 4)
        m_Cursor.ReadAtPosition(destination, 4, size_t(position));
    else if (width == 8)
        m_Cursor.ReadAtPosition(destination, 8, size_t(position));
    else if (width <= 2)
        m_Cursor.ReadAtPosition(destination, width, size_t(position));
    else
        ReadBytesAt(destination, width, position);
    m_DidReadLastField = true;
    return true;
}

int64_t SafeReadTransfer::LocateElement(TypeTreeNodeRef element, int64_t firstPosition, int32_t index)
{
    SafeReadArrayEntry& array = m_ArrayStack.back();
    int32_t from = 0;
    int64_t position = firstPosition;
    if (array.cachedIndex <= index)
    {
        from = array.cachedIndex;
        position = array.cachedPosition;
    }
    const int64_t objectEnd = m_ObjectStart + m_ObjectSize;
    for (int32_t i = from; i < index && position <= objectEnd; ++i)
        position = SkipNode(element, position);
    array.cachedIndex = index;
    array.cachedPosition = position;
    return position;
}

void SafeReadTransfer::EndTransfer()
{
    if (m_KnownExtent.depth == m_PositionCount + 1 && m_PositionCount != 0)
        LearnExtentOfParent();
    if (!(m_PositionCount == 0))
        --m_PositionCount;
    m_DidReadLastField = true;
}

bool SafeReadTransfer::PlaceArrayElement(int64_t firstPosition, int32_t index)
{
    if (m_PositionCount == 0 || m_ArrayStack.empty() || index < 0)
        return false;
    SafeReadStackEntry& entry = m_Positions[m_PositionCount - 1];
    const int64_t size = entry.node.ByteSize();
    if (size < 0 || firstPosition < m_ObjectStart)
        return false;
    const int64_t position = firstPosition + size * int64_t(index);
    if (position + size > m_ObjectStart + m_ObjectSize)
        return false;
    entry.position = position;
    entry.cursorPosition = position;
    entry.cursor = FirstChildOf(entry.node);
    m_ArrayStack.back().elementCounter = index < INT32_MAX ? index + 1 : index;
    return true;
}

void SafeReadTransfer::ReadStoredBytes(void* destination, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    if (size == 0)
        return;
    const int64_t position = m_PositionCount == 0 ? -1 : m_Positions[m_PositionCount - 1].position;
    if (!m_Begun || position < m_ObjectStart || position + int64_t(size) > m_ObjectStart + m_ObjectSize)
    {
        if (m_Begun && m_PositionCount != 0)
            ReportCorruption();
        memset(bytes, 0, size);
        return;
    }
    ReadRunAt(bytes, size, position);
}

void SafeReadTransfer::ReadRunAt(uint8_t* bytes, size_t size, int64_t position)
{
    // The rest of the first block by position, then the cursor's bulk read from there on.
    const size_t head = std::min(size, m_BlockSize - size_t(position) % m_BlockSize);
    ReadBytesAt(bytes, head, position);
    if (size > head)
        m_Cursor.ReadDirect(bytes + head, size - head);
}

bool SafeReadTransfer::ReadElementsInPlace(void* destination, int32_t count, const char* elementType, int32_t width)
{
    // The usual layout, as for a string's characters: the array just opened stands on "size"
    // (4 bytes, no alignment) at its first byte, and the next child is "data" stored with the
    // asked type in `width` bytes, both named by the common strings. Probing "data" would match
    // it right behind the count with a fixed size, and placing element i would put it at the
    // first element's byte + i x width: with all of them inside the object they are read at once.
    if (count <= 0 || width <= 0 || !m_Begun || m_PositionCount == 0 || m_ArrayStack.empty() || NeedsSwapBytes())
        return false;
    const SafeReadStackEntry& array = m_Positions[m_PositionCount - 1];
    const int32_t dataIndex = array.node.IsArray() ? UsualDataNode(array, GetArrayNames()) : -1;
    if (dataIndex < 0)
        return false;
    const TypeTree* tree = array.cursor.GetTree();
    const TypeTreeNode& dataNode = tree->GetNodes()[dataIndex];
    if (HasVariableExtent(dataNode) || dataNode.m_ByteSize != width ||
        !TypeTreeNameEquals(tree->GetNameText(dataNode.m_TypeNameOffset), elementType))
        return false;
    const int64_t first = array.position + 4;
    const int64_t bytes = int64_t(count) * int64_t(width);
    if (first < m_ObjectStart || first + bytes > m_ObjectStart + m_ObjectSize)
        return false;
    ReadRunAt(static_cast<uint8_t*>(destination), size_t(bytes), first);
    return true;
}

void SafeReadTransfer::RestartArrayElements()
{
    if (m_ArrayStack.empty())
        return;
    SafeReadArrayEntry& array = m_ArrayStack.back();
    array.elementCounter = 0;
    array.cachedPosition = -1;
    array.cachedIndex = INT32_MAX;
}

bool SafeReadTransfer::BeginArrayTransfer(const char* name, const char* requestedType, int32_t& size,
                                          int32_t mostEmptyElements)
{
    if (BeginTransfer(name, requestedType, nullptr, false) == kFieldAbsent)
        return false;
    const TypeTreeNodeRef arrayNode = m_Positions[m_PositionCount - 1].node;
    int32_t count = size;
    bool counted = false;
    // Whether the count is the one the stored extent of the array is measured by: read as
    // stored at the array's first byte.
    bool countsExtent = false;
    int64_t dataPosition = 0;

    // The usual layout: the array's first child is "size" of type "int", named by the common
    // strings, and the array's cursor stands on it. Its lookup would match it there at once,
    // push it and pop it after one read: the count is read in place instead.
    const ArrayNames& names = GetArrayNames();
    const SafeReadStackEntry& opened = m_Positions[m_PositionCount - 1];
    if (const TypeTreeNode* first = opened.cursor.Node())
    {
        const TypeTree* tree = opened.cursor.GetTree();
        if (opened.cursorPosition == opened.position && tree->GetNameText(first->m_FieldNameOffset) == names.size &&
            tree->GetNameText(first->m_TypeNameOffset) == names.intType)
        {
            m_DidReadLastField = true;
            dataPosition = opened.position + 4;
            count = ReadInt32At(opened.position);
            counted = true;
            countsExtent = true;
        }
    }

    ConversionFunction conversion = nullptr;
    const int found = counted ? kFieldAbsent : BeginTransfer(names.size, names.intType, &conversion, false);
    if (found != kFieldAbsent)
    {
        dataPosition = m_Positions[m_PositionCount - 1].position + 4;
        if (found > 0)
        {
            count = ReadInt32At(m_Positions[m_PositionCount - 1].position);
            counted = true;
            countsExtent = m_Positions[m_PositionCount - 1].position == m_Positions[m_PositionCount - 2].position;
        }
        else if (conversion != nullptr)
        {
            int32_t converted = count;
            conversion(&converted, *this);
            count = converted;
            counted = true;
        }
        EndTransfer();
    }
    if (counted)
    {
        const TypeTreeNodeRef element = ElementNode(arrayNode);
        // An array without an element node holds nothing.
        if (!element)
            count = 0;
        if (!CountFits(count, element, dataPosition, mostEmptyElements))
        {
            ReportCorruption();
            EndTransfer();
            return false;
        }
        if (countsExtent)
            LearnArrayExtent(m_Positions[m_PositionCount - 1], count, element);
    }
    size = count;
    SafeReadArrayEntry array;
    array.elementCounter = 0;
    array.cachedPosition = -1;
    array.cachedIndex = INT32_MAX;
    m_ArrayStack.PushBack(array);
    m_ElementRun.depth = 0;
    return true;
}

void SafeReadTransfer::LearnExtentOfParent()
{
    // The field being closed ends where its last child ends when its extent is its children's.
    const SafeReadStackEntry& closing = m_Positions[m_PositionCount - 1];
    const TypeTree* tree = closing.node.GetTree();
    const int32_t parent = closing.node.GetIndex();
    const int32_t child = m_KnownExtent.node;
    m_KnownExtent.depth = 0;
    if (tree == nullptr || tree != m_StoredRoot.GetTree())
        return;
    const TypeTreeNode* nodes = tree->GetNodes();
    const int32_t nodeCount = tree->GetNodeCount();
    const TypeTreeNode& node = nodes[parent];
    if (node.m_IsArray != 0 || (node.m_ByteSize != -1 && (node.m_MetaFlags & kTypeTreeAnyChildUsesAlignBytesFlag) == 0))
        return;
    if (child <= parent || nodes[child].m_Depth != node.m_Depth + 1 || NextSiblingIndex(nodes, nodeCount, child) >= 0)
        return;
    int64_t end = m_KnownExtent.end;
    if ((node.m_MetaFlags & kTypeTreeAlignBytesFlag) != 0)
        end = (end + 3) & ~int64_t(3);
    m_KnownExtent.node = parent;
    m_KnownExtent.position = closing.position;
    m_KnownExtent.end = end;
    m_KnownExtent.depth = m_PositionCount;
}

void SafeReadTransfer::LearnArrayExtent(const SafeReadStackEntry& array, int32_t count, TypeTreeNodeRef element)
{
    // The stored extent of the array: its count, then `count` fixed-size elements.
    const TypeTree* tree = array.node.GetTree();
    if (tree == nullptr || tree != m_StoredRoot.GetTree())
        return;
    const TypeTreeNode& node = tree->GetNodes()[array.node.GetIndex()];
    if (node.m_IsArray == 0 || (node.m_ByteSize != -1 && (node.m_MetaFlags & kTypeTreeAnyChildUsesAlignBytesFlag) == 0))
        return;
    int64_t end = array.position + 4;
    if (const TypeTreeNode* elementNode = element.Node())
    {
        if (HasVariableExtent(*elementNode))
            return;
        end += int64_t(count) * int64_t(elementNode->m_ByteSize);
    }
    if ((node.m_MetaFlags & kTypeTreeAlignBytesFlag) != 0)
        end = (end + 3) & ~int64_t(3);
    m_KnownExtent.node = array.node.GetIndex();
    m_KnownExtent.position = array.position;
    m_KnownExtent.end = end;
    m_KnownExtent.depth = m_PositionCount;
}

void SafeReadTransfer::EndArrayTransfer()
{
    if (!m_ArrayStack.empty())
        m_ArrayStack.PopBack();
    m_ElementRun.depth = 0;
    EndTransfer();
    m_DidReadLastField = true;
}

// ---- Stored extents ----

int32_t SafeReadTransfer::ReadInt32At(int64_t position)
{
    // Blocks hold at least 4 bytes: one positioned read, as `ReadBytesAt` would do.
    int32_t value = 0;
    if (!m_Begun || position < 0)
        return 0;
    m_Cursor.ReadAtPosition(&value, sizeof(value), size_t(position));
    if (NeedsSwapBytes())
        ReverseBytes(&value, sizeof(value));
    return value;
}

void SafeReadTransfer::ReadBytesAt(void* destination, size_t size, int64_t position)
{
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    if (!m_Begun || position < 0)
    {
        memset(bytes, 0, size);
        return;
    }
    // The cursor's positioned read serves at most one block at a time.
    size_t done = 0;
    while (done < size)
    {
        const size_t piece = std::min(m_BlockSize, size - done);
        m_Cursor.ReadAtPosition(bytes + done, piece, size_t(position) + done);
        done += piece;
    }
}

int64_t SafeReadTransfer::MinimumExtent(TypeTreeNodeRef node) const
{
    const int32_t byteSize = node.ByteSize();
    if (byteSize != -1 && (node.MetaFlags() & kTypeTreeAnyChildUsesAlignBytesFlag) == 0)
        return byteSize > 0 ? byteSize : 0;
    if (node.IsArray())
        return 4;
    int64_t total = 0;
    for (TypeTreeNodeRef child = node.FirstChild(); child; child = child.NextSibling())
        total += MinimumExtent(child);
    return total;
}

bool SafeReadTransfer::CountFits(int32_t count, TypeTreeNodeRef element, int64_t dataPosition,
                                 int32_t mostEmptyElements) const
{
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    const int64_t bytesLeft = m_ObjectStart + m_ObjectSize - dataPosition;
    int64_t extent = 0;
    if (const TypeTreeNode* node = element.Node())
    {
        // A fixed extent in place; records and arrays summed by `MinimumExtent`.
        if (node->m_ByteSize != -1 && (node->m_MetaFlags & kTypeTreeAnyChildUsesAlignBytesFlag) == 0)
            extent = std::max<int64_t>(node->m_ByteSize, 0);
        else
            extent = MinimumExtent(element);
    }
    if (extent == 0 && mostEmptyElements > 0)
        return bytesLeft >= 0 && count <= mostEmptyElements;
    extent = std::max<int64_t>(extent, 1);
    return bytesLeft >= 0 && int64_t(count) <= bytesLeft / extent;
}

inline int64_t SafeReadTransfer::SkipStored(const TypeTree* tree, int32_t index, int64_t position)
{
    // A fixed extent in place; the rest as `SkipNode` does.
    const TypeTreeNode& node = tree->GetNodes()[index];
    if (position > m_ObjectStart + m_ObjectSize)
        return position;
    if (node.m_ByteSize == -1 || (node.m_MetaFlags & kTypeTreeAnyChildUsesAlignBytesFlag) != 0)
        return SkipNodeAt(tree, index, position);
    position += node.m_ByteSize > 0 ? node.m_ByteSize : 0;
    if ((node.m_MetaFlags & kTypeTreeAlignBytesFlag) != 0)
        position = (position + 3) & ~int64_t(3);
    return position;
}

int64_t SafeReadTransfer::SkipNode(TypeTreeNodeRef node, int64_t position)
{
    // An empty reference stores nothing.
    return node.IsNull() ? position : SkipNodeAt(node.GetTree(), node.GetIndex(), position);
}

int64_t SafeReadTransfer::SkipNodeAt(const TypeTree* tree, int32_t index, int64_t position)
{
    const int64_t objectEnd = m_ObjectStart + m_ObjectSize;
    if (position > objectEnd)
        return position;
    if (index == m_KnownExtent.node && position == m_KnownExtent.position && tree == m_StoredRoot.GetTree())
        return m_KnownExtent.end;
    const TypeTreeNode* nodes = tree->GetNodes();
    const int32_t nodeCount = tree->GetNodeCount();
    const uint32_t flags = nodes[index].m_MetaFlags;
    const int32_t byteSize = nodes[index].m_ByteSize;
    if (byteSize != -1 && (flags & kTypeTreeAnyChildUsesAlignBytesFlag) == 0)
    {
        position += byteSize > 0 ? byteSize : 0;
    }
    else if (nodes[index].m_IsArray != 0)
    {
        const int32_t count = ReadInt32At(position);
        position += 4;
        // The element node: the array's second child.
        const int32_t first = FirstChildIndex(nodes, nodeCount, index);
        const int32_t element = first < 0 ? -1 : NextSiblingIndex(nodes, nodeCount, first);
        if (element < 0)
        {
            // Nothing stored per element.
        }
        // Stepping over elements of a fixed extent sizes nothing: elements stored as nothing
        // take no bytes, whatever their count.
        else if (!CountFits(count, TypeTreeNodeRef(tree, element), position,
                            HasVariableExtent(nodes[element]) ? 0 : INT32_MAX))
        {
            ReportCorruption();
            return objectEnd + 1;
        }
        else if (HasVariableExtent(nodes[element]))
        {
            for (int32_t i = 0; i < count && position <= objectEnd; ++i)
                position = SkipNodeAt(tree, element, position);
        }
        else
        {
            position += int64_t(count) * int64_t(nodes[element].m_ByteSize);
        }
    }
    else
    {
        for (int32_t child = FirstChildIndex(nodes, nodeCount, index); child >= 0 && position <= objectEnd;
             child = NextSiblingIndex(nodes, nodeCount, child))
            position = SkipNodeAt(tree, child, position);
    }
    if ((flags & kTypeTreeAlignBytesFlag) != 0)
        position = (position + 3) & ~int64_t(3);
    return position;
}

void SafeReadTransfer::ReportCorruption()
{
    if (m_Failed)
        return;
    m_Failed = true;
    CacheReaderBase* source = m_Cursor.GetSource();
    const std::string message = std::string("The file '") + (source != nullptr ? source->GetStreamName() : "") +
                                "' is corrupted! Remove it and launch nuvra again!\n[Position out of bounds!]";
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogAssert);
}

// ---- Versions ----

void SafeReadTransfer::SetVersionRequested(int32_t version)
{
    if (!(m_PositionCount == 0))
        m_Positions[m_PositionCount - 1].requestedVersion = version;
}

bool SafeReadTransfer::IsCurrentVersion() const
{
    return !(m_PositionCount == 0) &&
           m_Positions[m_PositionCount - 1].node.Version() == m_Positions[m_PositionCount - 1].requestedVersion;
}

bool SafeReadTransfer::IsVersion(int32_t version) const
{
    return !(m_PositionCount == 0) && m_Positions[m_PositionCount - 1].node.Version() == version;
}

bool SafeReadTransfer::IsVersionAtMost(int32_t version) const
{
    return !(m_PositionCount == 0) && m_Positions[m_PositionCount - 1].node.Version() <= version;
}

// ---- Typeless data ----

void SafeReadTransfer::TransferTypelessData(int32_t& size, const char* name)
{
    int32_t stored = 0;
    if (!BeginArrayTransfer(name, "TypelessData", stored))
    {
        size = 0;
        return;
    }
    size = stored;
    EndArrayTransfer();
}

void SafeReadTransfer::TransferTypelessDataBytes(int32_t size, void* destination)
{
    // The count was the last value read: the cursor stands on the first byte of the data.
    if (size > 0 && destination != nullptr && m_Begun)
        m_Cursor.ReadDirect(destination, size_t(size));
}

// ---- For conversions ----

void SafeReadTransfer::ReadStoredValue(void* destination, size_t width)
{
    if ((m_PositionCount == 0))
    {
        memset(destination, 0, width);
        return;
    }
    const int64_t position = m_Positions[m_PositionCount - 1].position;
    // A leaf of at most 8 bytes is one positioned read, as `ReadFixedLeaf` does (blocks hold at
    // least 4 bytes, and the cursor's read crosses block ends itself).
    const bool oneRead = m_Begun && position >= 0;
    if (oneRead && width == 4)
        m_Cursor.ReadAtPosition(destination, 4, size_t(position));
    else if (oneRead && width == 8)
        m_Cursor.ReadAtPosition(destination, 8, size_t(position));
    else if (oneRead && width <= 2)
        m_Cursor.ReadAtPosition(destination, width, size_t(position));
    else
        ReadBytesAt(destination, width, position);
    if (width > 1 && NeedsSwapBytes())
        ReverseBytes(destination, width);
}

const char* SafeReadTransfer::GetStoredTypeName() const
{
    return (m_PositionCount == 0) ? nullptr : m_Positions[m_PositionCount - 1].node.Type();
}

// ---- Transfer ----

bool SafeReadTransfer::BeginField(const char* name, const char* typeName, uint32_t)
{
    return LookUpField(name, typeName, nullptr, false) != kFieldAbsent;
}

void SafeReadTransfer::EndField()
{
    EndTransfer();
}

bool SafeReadTransfer::BeginArray(int32_t& size, uint32_t)
{
    return BeginArrayTransfer(GetArrayNames().array, GetArrayNames().array, size);
}

void SafeReadTransfer::EndArray()
{
    EndArrayTransfer();
}

void SafeReadTransfer::ReadConvertedLeaf(void* destination, size_t width)
{
    const SafeReadStackEntry& entry = m_Positions[m_PositionCount - 1];
    const ConversionFunction conversion = ConversionTable::Get().Find(entry.node.Type(), entry.requestedType);
    if (conversion == nullptr)
        return;
    // A conversion writes the requested type: never more than the destination holds.
    const size_t requestedWidth = BasicTypeWidth(entry.requestedType);
    if (requestedWidth != 0 && requestedWidth != width)
        return;
    conversion(destination, *this);
}

template <size_t Width>
inline void SafeReadTransfer::ReadFixedLeaf(void* destination)
{
    if ((m_PositionCount == 0))
        return;
    const SafeReadStackEntry& entry = m_Positions[m_PositionCount - 1];
    if (entry.match <= 0)
    {
        ReadConvertedLeaf(destination, Width);
        return;
    }
    // A leaf is at most 8 bytes: one positioned read (blocks are at least 4 bytes, and the
    // cursor's read crosses block ends itself).
    if (m_Begun && entry.position >= 0)
    {
        m_Cursor.ReadAtPosition(destination, Width, size_t(entry.position));
        if (Width > 1 && NeedsSwapBytes())
            ReverseBytes(destination, Width);
    }
    else
        memset(destination, 0, Width);
}

void SafeReadTransfer::ValueBool(bool& value)
{
    uint8_t byte = value ? 1 : 0;
    ReadFixedLeaf<1>(&byte);
    value = byte != 0;
}

void SafeReadTransfer::ValueInt8(int8_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueUInt8(uint8_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueInt16(int16_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueUInt16(uint16_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueInt32(int32_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueUInt32(uint32_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueInt64(int64_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueUInt64(uint64_t& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueFloat(float& value) { ReadFixedLeaf<sizeof(value)>(&value); }
void SafeReadTransfer::ValueDouble(double& value) { ReadFixedLeaf<sizeof(value)>(&value); }

bool SafeReadTransfer::ReadCharactersInPlace(char* destination, int32_t size)
{
    // The usual layout: the array's cursor stands on "size" (4 bytes, no alignment) at the
    // array's first byte, and the next child is "data" of type "char", 1 byte, all named by the
    // common strings. Probing "data" would find it right behind the count with the requested
    // type and a fixed 1-byte size, so the characters lie back to back from there.
    const ArrayNames& names = GetArrayNames();
    const SafeReadStackEntry& array = m_Positions[m_PositionCount - 1];
    const int32_t dataIndex = UsualDataNode(array, names);
    if (dataIndex < 0)
        return false;
    const TypeTree* tree = array.cursor.GetTree();
    const TypeTreeNode& dataNode = tree->GetNodes()[dataIndex];
    if (tree->GetNameText(dataNode.m_TypeNameOffset) != names.charType || HasVariableExtent(dataNode) ||
        dataNode.m_ByteSize != 1)
        return false;
    ReadBytesAt(destination, size_t(size), array.position + 4);
    return true;
}

void SafeReadTransfer::ValueString(EngineString& value)
{
    int32_t size = int32_t(value.size());
    const ArrayNames& names = GetArrayNames();
    if (!BeginArrayTransfer(names.array, names.array, size))
        return;
    // A stored length is bounded by the bytes left in the object, so this cannot be huge.
    value.resize(size > 0 ? size_t(size) : 0);
    if (size > 0 && ReadCharactersInPlace(&value[0], size))
    {
        EndArrayTransfer();
        return;
    }
    if (size > 0)
    {
        const int found = BeginTransfer(names.data, names.charType, nullptr, false);
        if (found == kFieldAbsent)
        {
            value.clear();
            EndArrayTransfer();
            return;
        }
        const int64_t first = m_Positions[m_PositionCount - 1].position;
        const int32_t elementSize = m_Positions[m_PositionCount - 1].node.ByteSize();
        m_ArrayStack.back().elementCounter = 0;
        EndTransfer();
        if (found == kFieldMatchesFixedSize && elementSize == 1)
        {
            // One-byte characters lie back to back.
            ReadBytesAt(&value[0], size_t(size), first);
        }
        else
        {
            for (int32_t i = 0; i < size; ++i)
            {
                if (BeginTransfer(names.data, names.charType, nullptr, false) == kFieldAbsent)
                    continue;
                char character = value[size_t(i)];
                ReadFixedLeaf<1>(&character);
                value[size_t(i)] = character;
                EndTransfer();
            }
        }
    }
    EndArrayTransfer();
}

void SafeReadTransfer::ValueBytes(void* data, size_t byteCount)
{
    if ((m_PositionCount == 0) || byteCount == 0 || m_Positions[m_PositionCount - 1].match <= 0)
        return;
    const int64_t position = m_Positions[m_PositionCount - 1].position;
    if (position + int64_t(byteCount) > m_ObjectStart + m_ObjectSize)
    {
        ReportCorruption();
        return;
    }
    ReadBytesAt(data, byteCount, position);
}

void SafeReadTransfer::ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                                          uint32_t metaFlags)
{
    if (count <= 0)
        return;
    // Only the first element of an array just opened is placed from the lookup's answer.
    const bool atFirst = m_PositionCount != 0 && !m_ArrayStack.empty() && m_ArrayStack.back().elementCounter == 0 &&
                         m_Positions[m_PositionCount - 1].node.IsArray();
    if (!atFirst)
    {
        Transfer::ValueArrayElements(values, count, kind, typeName, metaFlags);
        return;
    }
    // Every element's lookup would find what the first one finds: an absent element node leaves
    // them all unchanged.
    const int found = LookUpField(GetArrayNames().data, typeName, nullptr, false);
    if (found == kFieldAbsent)
        return;
    const size_t width = TransferValueWidth(kind);
    const int64_t first = m_Positions[m_PositionCount - 1].position;
    const int64_t bytes = int64_t(count) * int64_t(width);
    if (found == kFieldMatchesFixedSize && m_Positions[m_PositionCount - 1].node.ByteSize() == int32_t(width) &&
        first >= m_ObjectStart && first + bytes <= m_ObjectStart + m_ObjectSize)
    {
        // Every element lies inside the object, back to back from the first: the loop's
        // element lookups would place them there and read each in its width.
        if (size_t(bytes) <= m_BlockSize)
            m_Cursor.ReadAtPosition(values, size_t(bytes), size_t(first));
        else
            ReadStoredBytes(values, size_t(bytes));
        m_ArrayStack.back().elementCounter = count;
        if (kind == TransferValueKind::kBool)
            NormalizeBoolValues(values, count);
        else if (NeedsSwapBytes())
            ReverseEachValue(values, count, width);
        EndTransfer();
        return;
    }
    EndTransfer();
    RestartArrayElements();
    Transfer::ValueArrayElements(values, count, kind, typeName, metaFlags);
}

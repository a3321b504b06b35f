// The BSON element type codes, the node tree that the BSON emitter builds and the encoder writes
// (documents with ordered, unchecked member names; arrays; scalars; texts; regular
// expressions), and the 12-byte object identifier. Nodes are owned by their tree; a node
// belongs to at most one container. One thread at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Json
{
enum class BsonElementType : int8_t
{
    Double = 1,
    String = 2,
    Document = 3,
    Array = 4,
    Binary = 5,
    Undefined = 6,
    ObjectId = 7,
    Boolean = 8,
    DateTime = 9,
    Null = 10,
    Regex = 11,
    DbPointer = 12,
    JavaScript = 13,
    Symbol = 14,
    JavaScriptWithScope = 15,
    Int32 = 16,
    Timestamp = 17,
    Int64 = 18,
};

class BsonNode : public System::Object
{
public:
    virtual BsonElementType ElementType() const = 0;

    BsonNode* GetParent() const { return m_Parent; }
    void SetParent(BsonNode* parent) { m_Parent = parent; }
    int32_t GetCalculatedSize() const { return m_CalculatedSize; }
    void SetCalculatedSize(int32_t size) { m_CalculatedSize = size; }

private:
    BsonNode* m_Parent;
    int32_t m_CalculatedSize;
};

class BsonScalarNode : public BsonNode
{
public:
    BsonScalarNode(System::Object* value, BsonElementType type) : m_Value(value), m_ElementType(type) {}

    BsonElementType ElementType() const override { return m_ElementType; }
    System::Object* GetValue() const { return m_Value; }

private:
    System::Object* m_Value;
    BsonElementType m_ElementType;
};

class BsonTextNode final : public BsonScalarNode
{
public:
    BsonTextNode(System::String* text, bool includeLength);

    System::String* GetText() const;
    bool GetIncludeLength() const { return m_IncludeLength; }
    int32_t GetByteCount() const { return m_ByteCount; }
    void SetByteCount(int32_t count) { m_ByteCount = count; }

private:
    bool m_IncludeLength;
    int32_t m_ByteCount;
};

class BsonMember final : public System::Object
{
public:
    BsonMember(BsonTextNode* name, BsonNode* value) : m_Name(name), m_Value(value) {}

    BsonTextNode* GetName() const { return m_Name; }
    BsonNode* GetValue() const { return m_Value; }

private:
    BsonTextNode* m_Name;
    BsonNode* m_Value;
};

class BsonDocumentNode final : public BsonNode
{
public:
    BsonDocumentNode();

    BsonElementType ElementType() const override { return BsonElementType::Document; }
    void Add(System::String* name, BsonNode* node);
    System::Collections::Generic::List<BsonMember*>* GetMembers() const { return m_Members; }

private:
    System::Collections::Generic::List<BsonMember*>* m_Members;
};

class BsonArrayNode final : public BsonNode
{
public:
    BsonArrayNode();

    BsonElementType ElementType() const override { return BsonElementType::Array; }
    void Add(BsonNode* node);
    System::Collections::Generic::List<BsonNode*>* GetItems() const { return m_Items; }

private:
    System::Collections::Generic::List<BsonNode*>* m_Items;
};

class BsonRegexNode final : public BsonNode
{
public:
    BsonRegexNode(System::String* pattern, System::String* options);

    BsonElementType ElementType() const override { return BsonElementType::Regex; }
    BsonTextNode* GetPattern() const { return m_Pattern; }
    BsonTextNode* GetOptions() const { return m_Options; }

private:
    BsonTextNode* m_Pattern;
    BsonTextNode* m_Options;
};

class BsonObjectIdentifier final : public System::Object
{
public:
    // The identifier refers to the array itself. Null raises ArgumentNullException, a length
    // other than 12 the general exception.
    explicit BsonObjectIdentifier(System::ArrayOf<uint8_t>* bytes);

    System::ArrayOf<uint8_t>* GetBytes() const { return m_Bytes; }

private:
    System::ArrayOf<uint8_t>* m_Bytes;
};
} // namespace Json

// The concrete tokens of the token tree: objects (members unique by ordinal name, looked up
// through an index), members (a name and exactly one value, never removed), arrays,
// constructors (a name and arguments), plain values with their kind, and raw JSON text.
// One thread at a time.
#pragma once

#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/tree/JsonToken.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"


namespace System
{
class String;
}

namespace Json
{
class JsonObjectToken;
class JsonPropertyToken;
class JsonValueToken;

// One handler of an object's member-changed notice: a function and the managed context it is
// called with.
class MemberChangedHandler final : public System::Object
{
public:
    using Function = void (*)(System::Object* context, JsonObjectToken* object, System::String* name);
    MemberChangedHandler(Function function, System::Object* context) : m_Function(function), m_Context(context) {}
    void Invoke(JsonObjectToken* object, System::String* name) { m_Function(m_Context, object, name); }
    bool SameAs(const MemberChangedHandler* other) const
    {
        return other != nullptr && other->m_Function == m_Function && other->m_Context == m_Context;
    }

private:
    Function m_Function;
    System::Object* m_Context;
};

// Members are found by ordinal name: by a scan while there are few, through an index (made by
// the first lookup that finds more than kScannedMembers members) after that; the index follows
// every insert, overwrite, removal and clearing.
class JsonObjectToken final : public JsonContainerToken
{
public:
    JsonObjectToken();
    explicit JsonObjectToken(JsonObjectToken* other);
    explicit JsonObjectToken(System::Object* content);

    static JsonObjectToken* Load(JsonReaderBase* reader);
    static JsonObjectToken* Parse(System::String* text);

    JsonTreeKind Kind() const override { return JsonTreeKind::Object; }
    System::Object* LockObject() override { return LockObjectIn(m_LockObject); }
    JsonToken* Clone() override;
    bool DeepEquals(JsonToken* other) override;
    int32_t DeepHash() override { return ChildrenHash(); }
    void InsertChild(int32_t index, JsonToken* token) override;
    void RemoveChildAt(int32_t index) override;
    void SetChild(int32_t index, JsonToken* token) override;
    void ClearChildren() override;
    void CheckChild(JsonToken* token, JsonToken* replaced) override;
    void WriteTo(JsonWriterBase* writer) override;
    // A text key reads or writes the value by name; another key raises ArgumentException.
    JsonToken* ChildByKey(System::Object* key) override;
    void SetChildByKey(System::Object* key, JsonToken* value) override;

    JsonPropertyToken* Member(System::String* name);
    TokenSequence Members() { return TokenSequence(ChildList()); }
    // Null when there is no member of the name; a null name raises ArgumentNullException.
    JsonToken* ValueOf(System::String* name);
    // Replaces the member's value, or appends a member and sends the member-changed notice.
    void SetValueOf(System::String* name, JsonToken* value);
    void AddMember(System::String* name, JsonToken* value);
    bool RemoveMember(System::String* name);
    bool TryGetMember(System::String* name, JsonToken*& value);
    bool HasMember(System::String* name) { return name != nullptr && FindMember(name) != nullptr; }
    // Whether the member of the name holds exactly this value object.
    bool ContainsPair(System::String* name, JsonToken* value);

    void AddMemberChangedHandler(MemberChangedHandler* handler);
    void RemoveMemberChangedHandler(MemberChangedHandler* handler);
    void NotifyMemberChanged(System::String* name);

    static constexpr int32_t kScannedMembers = 8;
    // While an object is read, its names are checked for repeats by a scan up to this many members.
    static constexpr int32_t kReadScannedMembers = 32;

private:
    friend class JsonContainerToken;
    using MemberIndex = System::Collections::Generic::Dictionary<System::String*, JsonPropertyToken*>;
    void IndexMember(JsonToken* member);
    JsonPropertyToken* ScanMembers(System::String* name);
    MemberIndex* IndexOfMembers();
    JsonPropertyToken* FindMember(System::String* name);
    // The member of the name among those read so far (the reader's repeat check).
    JsonPropertyToken* FindReadMember(System::String* name);
    // A new member of a name the object does not hold, read from a reader; last is the current
    // last member.
    void AppendReadMember(JsonPropertyToken* member, JsonToken* last);
    MemberIndex* m_Index;
    System::Collections::Generic::List<MemberChangedHandler*>* m_MemberChanged;
    System::Object* m_LockObject;
};

class JsonPropertyToken final : public JsonContainerToken
{
public:
    // A null name raises ArgumentNullException; "" is allowed.
    explicit JsonPropertyToken(System::String* name);
    // A sequence content becomes an array; a plain value a value token; null a Null token.
    JsonPropertyToken(System::String* name, System::Object* content);
    explicit JsonPropertyToken(JsonPropertyToken* other);

    // Leaves the reader on the token after the member's value.
    static JsonPropertyToken* Load(JsonReaderBase* reader);

    System::String* Name() const
    {
        System::Object* held = m_Name;
        return Runtime::GetObjectClass(held) == Runtime::ClassOf<System::String>() ? static_cast<System::String*>(held)
                                                                                   : NameBesideLock(held);
    }
    JsonToken* Value() { return FirstChild(); }
    void SetValue(JsonToken* value);

    JsonTreeKind Kind() const override { return JsonTreeKind::Property; }
    System::Object* LockObject() override;
    JsonToken* Clone() override;
    bool DeepEquals(JsonToken* other) override;
    int32_t DeepHash() override;
    JsonToken* ChildAt(int32_t index) override;
    void SetChild(int32_t index, JsonToken* token) override;
    void InsertChild(int32_t index, JsonToken* token) override;
    void RemoveChildAt(int32_t index) override;
    bool RemoveChild(JsonToken* token) override;
    void ClearChildren() override;
    bool ContainsChild(JsonToken* token) override { return token != nullptr && token == Value(); }
    void WriteTo(JsonWriterBase* writer) override;

private:
    static System::String* NameBesideLock(System::Object* held);
    // The name, or once a lock object is asked for, a NamedLock holding the name and the lock
    // object (most members are never locked on, and without a slot of its own a member fits a
    // smaller size of collected storage).
    System::Object* m_Name;
};

// A member's name and lock object, in the member's name slot.
class NamedLock final : public System::Object
{
public:
    NamedLock(System::String* name, System::Object* lock) : m_Name(name), m_Lock(lock) {}
    System::String* Name() const { return m_Name; }
    System::Object* Lock() const { return m_Lock; }

private:
    System::String* m_Name;
    System::Object* m_Lock;
};

class JsonArrayToken final : public JsonContainerToken
{
public:
    JsonArrayToken();
    explicit JsonArrayToken(JsonArrayToken* other);
    explicit JsonArrayToken(System::Object* content);

    static JsonArrayToken* Load(JsonReaderBase* reader);
    // Text after the array is not read.
    static JsonArrayToken* Parse(System::String* text);

    JsonTreeKind Kind() const override { return JsonTreeKind::Array; }
    System::Object* LockObject() override { return LockObjectIn(m_LockObject); }
    JsonToken* Clone() override;
    bool DeepEquals(JsonToken* other) override;
    int32_t DeepHash() override { return ChildrenHash(); }
    void WriteTo(JsonWriterBase* writer) override;
    // Only a boxed 32-bit signed integer selects a child; other keys raise ArgumentException.
    JsonToken* ChildByKey(System::Object* key) override;
    void SetChildByKey(System::Object* key, JsonToken* value) override;

private:
    System::Object* m_LockObject;
};

class JsonConstructorToken final : public JsonContainerToken
{
public:
    JsonConstructorToken();
    explicit JsonConstructorToken(JsonConstructorToken* other);
    // Null name: ArgumentNullException; "": ArgumentException.
    explicit JsonConstructorToken(System::String* name);
    JsonConstructorToken(System::String* name, System::Object* content);

    static JsonConstructorToken* Load(JsonReaderBase* reader);

    System::String* Name() const { return m_Name; }
    void SetName(System::String* name) { m_Name = name; }

    JsonTreeKind Kind() const override { return JsonTreeKind::Constructor; }
    System::Object* LockObject() override { return LockObjectIn(m_LockObject); }
    JsonToken* Clone() override;
    bool DeepEquals(JsonToken* other) override;
    int32_t DeepHash() override;
    void WriteTo(JsonWriterBase* writer) override;
    JsonToken* ChildByKey(System::Object* key) override;
    void SetChildByKey(System::Object* key, JsonToken* value) override;

private:
    System::String* m_Name;
    System::Object* m_LockObject;
};

class JsonValueToken : public JsonToken
{
public:
    // The kind is kept as given; nothing is inferred.
    JsonValueToken(System::Object* value, JsonTreeKind kind)
        : m_Held(JsonReaderBase::HeldScalar::None), m_ValueKind(kind), m_Value(value), m_HeldBits(0)
    {
    }
    // A value the reader held unboxed (an int64, double or bool): its box is made when Value is
    // first asked for, and kept.
    JsonValueToken(JsonReaderBase::HeldScalar held, uint64_t bits, JsonTreeKind kind)
        : m_Held(held), m_ValueKind(kind), m_Value(nullptr), m_HeldBits(bits)
    {
    }
    // The copy shares the other's value object.
    explicit JsonValueToken(JsonValueToken* other)
        : m_Held(JsonReaderBase::HeldScalar::None), m_ValueKind(other->m_ValueKind), m_Value(other->Value()), m_HeldBits(0)
    {
    }
    // The kind inferred from the value (ArgumentException for an unsupported type).
    explicit JsonValueToken(System::Object* value);

    static JsonValueToken* FromInt64(int64_t value);
    static JsonValueToken* FromUInt64(uint64_t value);
    static JsonValueToken* FromDouble(double value);
    static JsonValueToken* FromBoolean(bool value);
    static JsonValueToken* FromText(System::String* text);
    static JsonValueToken* CreateComment(System::String* text);
    static JsonValueToken* CreateString(System::String* text) { return FromText(text); }
    static JsonValueToken* CreateNull();
    static JsonValueToken* CreateUndefined();

    JsonTreeKind Kind() const override { return m_ValueKind; }
    System::Object* Value() const { return m_Held == JsonReaderBase::HeldScalar::None ? m_Value : BoxHeld(); }
    // What the value waits as until its box is made (None once it is an object), and its bits.
    JsonReaderBase::HeldScalar HeldKind() const { return m_Held; }
    uint64_t HeldBits() const { return m_HeldBits; }
    // A value of another runtime type re-infers the kind (texts keep comment and raw kinds).
    void SetValue(System::Object* value);
    bool HasChildren() const override { return false; }
    JsonToken* Clone() override;
    bool DeepEquals(JsonToken* other) override;
    int32_t DeepHash() override;
    void WriteTo(JsonWriterBase* writer) override;
    bool Equals(System::Object* other) override;
    int32_t GetHashCode() override;
    // "" without a value, else the value's text.
    System::String* ToString() override;
    bool Equals(JsonValueToken* other);
    int32_t CompareTo(System::Object* other);

    static JsonTreeKind InferKind(std::optional<JsonTreeKind> current, System::Object* value);
    static JsonTreeKind TextKindFor(std::optional<JsonTreeKind> current);
    // Negative, 0 or positive; the kind decides the rule.
    static int32_t CompareValues(JsonTreeKind kind, System::Object* a, System::Object* b);
    // Equal within one millionth of the first value (only exactly equal at zero).
    static int32_t CompareFloats(System::Object* a, System::Object* b);
    static bool ValuesEqual(JsonValueToken* x, JsonValueToken* y);

private:
    System::Object* BoxHeld() const;
    // Whether the integer, double or boolean waits in m_HeldBits for its box. Placed first, it
    // and the kind sit in the base token's tail.
    mutable JsonReaderBase::HeldScalar m_Held;
    JsonTreeKind m_ValueKind;
    mutable System::Object* m_Value;
    uint64_t m_HeldBits;
};

class JsonRawToken final : public JsonValueToken
{
public:
    explicit JsonRawToken(System::String* text);
    explicit JsonRawToken(JsonRawToken* other) : JsonValueToken(other) {}
    JsonToken* Clone() override;
    // The reader's current token and everything inside it as compact JSON text.
    static JsonRawToken* FromReader(JsonReaderBase* reader);
};

template <class T>
JsonValueToken* JsonToken::FromPlainValue(const std::optional<T>& value)
{
    return Runtime::New<JsonValueToken>(value.has_value() ? Runtime::Box(*value) : nullptr);
}
} // namespace Json

// Companions of the token tree: the content comparer that lets tokens key hashed collections,
// helpers over token sequences, and the change-notice records handed to tree observers.
#pragma once

#include "game/lib/json/tree/JsonToken.h"

namespace Json
{
// Deep equality and deep hash; one shared instance serves the tree (JsonToken::EqualityComparer).
class TokenDeepComparer final : public System::Object
{
public:
    bool Equals(JsonToken* x, JsonToken* y) { return JsonToken::DeepEquals(x, y); }
    // 0 for null.
    int32_t Hash(JsonToken* token) { return token == nullptr ? 0 : token->DeepHash(); }
    using System::Object::Equals;

    static TokenDeepComparer* Shared();
};

class TokenSequenceHelpers
{
public:
    // The members of each object in order; a null list raises ArgumentNullException.
    static TokenSequence MembersOf(TokenList* objects);
    // Without a key the values of each token (a value token itself, a container's children,
    // a member's value); with a key each token's child by that key (null children skipped).
    static TokenSequence ValuesOf(TokenList* tokens, System::Object* key = nullptr);

    // Typed access (TokenSequenceGeneric.h). ConvertToken: null gives the default of U; a
    // token that is a U (a token class) itself; otherwise a value token's value changed to U
    // with the invariant culture (std::optional<V> takes a held null as empty); another token
    // raises InvalidCastException. ConvertValue: the value token's value changed to T; a null
    // token raises ArgumentNullException.
    template <class U>
    static U ConvertToken(JsonToken* token);
    template <class T>
    static T ConvertValue(JsonToken* token);
    // The child of the key converted.
    template <class U>
    static U ValueOf(JsonToken* token, System::Object* key);
    // Lazy: each token of the source converted when stepped; a null source raises
    // ArgumentNullException when the sequence is first stepped.
    template <class U>
    class Converted;
    template <class U>
    static Converted<U> ConvertAll(TokenList* source);
    // Lazy: with a key each token's child by the key (tokens without one yield nothing),
    // without one each value token itself and each other token's children, converted.
    template <class U>
    static Converted<U> ValuesOfAll(TokenList* source, System::Object* key = nullptr);
    // The container's children converted, lazily; a token that is no container raises
    // InvalidOperationException at once.
    template <class U>
    static Converted<U> ChildValuesOf(JsonToken* token);

    // A source that is itself one token, converted; a null source raises
    // ArgumentNullException, any other source ArgumentException.
    template <class U>
    static U SingleValue(System::Object* source);
    // Lazy: the children of each source token in turn, converted when stepped; a null source
    // raises ArgumentNullException at the call.
    template <class U>
    static Converted<U> ChildrenOfAll(TokenList* source);
    // The children of the token that are of the token class T, in order.
    template <class T>
    static TokenList* ChildrenOfType(JsonToken* token);
    // Lazy: each source token's ancestors (parent first, up to the root), and each source
    // container's descendants depth first, in one sequence; a null source raises
    // ArgumentNullException at the call.
    static TokenSequence AncestorsOfAll(TokenList* source);
    static TokenSequence DescendantsOfAll(TokenList* source);

    [[noreturn]] static void ThrowNotConvertible(JsonToken* token);
    [[noreturn]] static void ThrowNoChildValues(JsonToken* token);
};

class NewItemNotice final : public System::Object
{
public:
    NewItemNotice() : m_Item(nullptr) {}
    explicit NewItemNotice(System::Object* item) : m_Item(item) {}
    System::Object* Item() const { return m_Item; }
    void SetItem(System::Object* item) { m_Item = item; }

private:
    System::Object* m_Item;
};

class CollectionChangeNotice final : public System::Object
{
public:
    using ItemList = System::Collections::Generic::List<System::Object*>;

    explicit CollectionChangeNotice(int32_t action, ItemList* newItems = nullptr, ItemList* oldItems = nullptr,
                                    int32_t newIndex = 0, int32_t oldIndex = 0)
        : m_Action(action), m_NewItems(newItems), m_NewIndex(newIndex), m_OldItems(oldItems), m_OldIndex(oldIndex)
    {
    }
    // The one-item forms: each item given becomes a list of one.
    static CollectionChangeNotice* ForItem(int32_t action, System::Object* item, int32_t newIndex = 0, int32_t oldIndex = 0);
    static CollectionChangeNotice* ForReplacement(int32_t action, System::Object* newItem, System::Object* oldItem,
                                                  int32_t newIndex = 0);

    int32_t Action() const { return m_Action; }
    void SetAction(int32_t action) { m_Action = action; }
    ItemList* NewItems() const { return m_NewItems; }
    void SetNewItems(ItemList* items) { m_NewItems = items; }
    int32_t NewIndex() const { return m_NewIndex; }
    void SetNewIndex(int32_t index) { m_NewIndex = index; }
    ItemList* OldItems() const { return m_OldItems; }
    void SetOldItems(ItemList* items) { m_OldItems = items; }
    int32_t OldIndex() const { return m_OldIndex; }
    void SetOldIndex(int32_t index) { m_OldIndex = index; }

private:
    int32_t m_Action;
    ItemList* m_NewItems;
    int32_t m_NewIndex;
    ItemList* m_OldItems;
    int32_t m_OldIndex;
};

class MemberChangingNotice : public System::Object
{
public:
    explicit MemberChangingNotice(System::String* memberName) : m_MemberName(nullptr) { SetMemberName(memberName); }
    virtual System::String* MemberName() const { return m_MemberName; }
    virtual void SetMemberName(System::String* name) { m_MemberName = name; }

private:
    System::String* m_MemberName;
};
} // namespace Json

// The token tree: one JSON document in memory as tokens that can be read, edited, compared,
// queried and written again. JsonToken is the base of every token: the parent and sibling links
// (which never own; a container holds its children), optional line information, navigation,
// editing at the token's own place, deep comparison and hashing, writing and building tokens
// from readers and text. JsonContainerToken keeps every child's links consistent: a token that
// already has a parent, or is the root of the container's own tree, is added as a deep copy;
// each concrete container decides which children it accepts (CheckChild). Recursive operations
// (clone, deep equality, hashing, writing) refuse trees nested deeper than the readers allow.
// Tokens are used by one thread at a time.
#pragma once

#include "game/lib/json/JsonTokenKind.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <optional>

namespace System
{
class String;
struct DateTime;
struct DateTimeOffset;
struct Decimal;
} // namespace System

namespace Json
{
class JsonContainerToken;
class JsonReaderBase;
class JsonWriterBase;
class JsonToken;
class JsonTreeReader;
class TokenDeepComparer;
class JsonTreeWriter;
class JsonValueToken;
class JsonMapper;

using TokenList = System::Collections::Generic::List<JsonToken*>;

// A view of tokens without copying them: a token list (empty when the list is null), or a lazy
// selection over a source list that reads the source anew on each enumeration (the members of
// each object; the values of each token, or each token's child by a key; each token's
// ancestors, parent first; each token's children; each container's descendants depth first,
// where a source token that is no container raises InvalidCastException when reached).
class TokenSequence
{
public:
    enum class Selection : uint8_t
    {
        Items,
        MembersOfObjects,
        ValuesOfTokens,
        AncestorsOfTokens,
        ChildrenOfTokens,
        DescendantsOfContainers,
    };

    class Iterator
    {
    public:
        JsonToken* operator*() const { return m_Current; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return m_Current != other.m_Current || m_Outer != other.m_Outer; }

    private:
        friend class TokenSequence;
        void Settle();
        static JsonToken* NextInTree(JsonToken* token, const JsonToken* root);
        const TokenSequence* m_Sequence = nullptr;
        int32_t m_Outer = -1;
        int32_t m_Inner = 0;
        JsonToken* m_Current = nullptr;
    };

    explicit TokenSequence(TokenList* list = nullptr) : m_List(list) {}
    TokenSequence(TokenList* source, Selection selection, System::Object* key)
        : m_List(source), m_Selection(selection), m_Key(key)
    {
    }
    // A lazy selection counts by enumerating.
    int32_t Count() const;
    JsonToken* operator[](int32_t index) const;
    Iterator begin() const;
    Iterator end() const { return Iterator(); }

private:
    TokenList* m_List;
    Selection m_Selection = Selection::Items;
    System::Object* m_Key = nullptr;
};

// The lazy walks over a token's links; each traversal reads the tree as it advances.
class TokenLinkWalk
{
public:
    enum class Step
    {
        Parent,
        Next,
        NextUntil,
    };
    struct Iterator
    {
        JsonToken* current;
        Step step;
        const JsonToken* stop;
        JsonToken* operator*() const { return current; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return current != other.current; }
    };
    TokenLinkWalk(JsonToken* first, Step step, const JsonToken* stop) : m_First(first), m_Step(step), m_Stop(stop) {}
    Iterator begin() const { return Iterator{m_First == m_Stop ? nullptr : m_First, m_Step, m_Stop}; }
    Iterator end() const { return Iterator{nullptr, m_Step, m_Stop}; }

private:
    JsonToken* m_First;
    Step m_Step;
    const JsonToken* m_Stop;
};

class JsonToken : public System::Object
{
public:
    // How deep a tree the recursive operations accept (the readers' container limit, each
    // container level counted with its member level).
    static constexpr int32_t kMaxTreeDepth = 2 * 256 + 2;

    virtual JsonToken* Clone() = 0;
    virtual bool DeepEquals(JsonToken* other) = 0;
    virtual JsonTreeKind Kind() const = 0;
    virtual bool HasChildren() const = 0;
    // InvalidOperationException naming the class for tokens without keyed children.
    virtual JsonToken* ChildByKey(System::Object* key);
    virtual void SetChildByKey(System::Object* key, JsonToken* value);
    virtual JsonToken* First();
    virtual JsonToken* Last();
    virtual TokenSequence Children() { return TokenSequence(); }
    virtual void WriteTo(JsonWriterBase* writer) = 0;
    virtual int32_t DeepHash() = 0;

    JsonContainerToken* Parent() const { return m_Parent; }
    JsonToken* Next() const { return m_Next; }
    JsonToken* Previous() const { return m_Previous; }
    JsonToken* Root();
    TokenLinkWalk Ancestors();
    TokenLinkWalk FollowingSiblings();
    TokenLinkWalk PrecedingSiblings();

    // Content is a token, a plain value or a sequence of contents. Without a parent these
    // raise InvalidOperationException.
    void InsertAfter(System::Object* content);
    void InsertBefore(System::Object* content);
    void Remove();
    void ReplaceWith(JsonToken* value);

    static bool DeepEquals(JsonToken* a, JsonToken* b);
    // The shared comparer by content (deep equality and deep hash).
    static TokenDeepComparer* EqualityComparer();

    System::String* ToText();
    System::String* ToText(WriterFormatting formatting);

    // One token from the reader (advanced once first when it stands before its first token).
    static JsonToken* ReadFrom(JsonReaderBase* reader);
    static JsonToken* Load(JsonReaderBase* reader) { return ReadFrom(reader); }
    // Text after the first complete value is not read.
    static JsonToken* Parse(System::String* text);
    // The token read into a T through a mapper (default settings, or the given one: null raises
    // ArgumentNullException); the reader over the token is closed either way
    // (mapping/JsonMapperGeneric.h).
    template <class T>
    T ReadAs();
    template <class T>
    T ReadAs(JsonMapper* mapper);

    // The token a path (a.b[1]) leads to, or null; parse errors always raise, mismatches only
    // with errorWhenNoMatch.
    JsonToken* SelectToken(System::String* path, bool errorWhenNoMatch = false);

    // A reader of this token and its content as a token stream.
    JsonTreeReader* CreateReader();

    // A value token of the plain value: integers widened to 64 bits, floats to 64 bits; an
    // absent text keeps kind String, an absent byte array gives Null. The optional forms keep
    // the value's own width and give Null when empty.
    static JsonValueToken* FromPlainValue(bool value);
    static JsonValueToken* FromPlainValue(int16_t value);
    static JsonValueToken* FromPlainValue(int32_t value);
    static JsonValueToken* FromPlainValue(int64_t value);
    static JsonValueToken* FromPlainValue(uint16_t value);
    static JsonValueToken* FromPlainValue(uint32_t value);
    static JsonValueToken* FromPlainValue(uint64_t value);
    static JsonValueToken* FromPlainValue(float value);
    static JsonValueToken* FromPlainValue(double value);
    static JsonValueToken* FromPlainValue(const System::Decimal& value);
    static JsonValueToken* FromPlainValue(System::DateTime value);
    static JsonValueToken* FromPlainValue(const System::DateTimeOffset& value);
    static JsonValueToken* FromPlainValue(System::String* value);
    static JsonValueToken* FromPlainValue(System::ArrayOf<uint8_t>* value);
    template <class T>
    static JsonValueToken* FromPlainValue(const std::optional<T>& value);

    void SetLineInfo(JsonReaderBase* source);
    void SetLineInfo(int32_t line, int32_t position);
    bool HasLineInfo() const { return m_HasLineInfo; }
    int32_t LineNumber() const { return m_HasLineInfo ? m_LineNumber : 0; }
    int32_t LinePosition() const { return m_HasLineInfo ? m_LinePosition : 0; }

    // Containers' bookkeeping only.
    void LinkTo(JsonContainerToken* parent, JsonToken* previous, JsonToken* next)
    {
        m_Parent = parent;
        m_Previous = previous;
        m_Next = next;
    }
    void SetNext(JsonToken* next) { m_Next = next; }
    void SetPrevious(JsonToken* previous) { m_Previous = previous; }

protected:
    JsonToken() : m_Parent(nullptr), m_Previous(nullptr), m_Next(nullptr), m_LineNumber(0), m_LinePosition(0), m_HasLineInfo(false) {}

    // Counts one level of a recursive operation; past kMaxTreeDepth InvalidOperationException.
    class DepthGuard
    {
    public:
        DepthGuard();
        ~DepthGuard();
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
    };

private:
    JsonContainerToken* m_Parent;
    JsonToken* m_Previous;
    JsonToken* m_Next;
    // Both line fields are set together or not at all. The flag ends the token's own fields: the
    // bytes after it take the first small fields of a derived token (a value token keeps its kind
    // there), so a value token with its held number fits the collector's 80-byte size.
    int32_t m_LineNumber;
    int32_t m_LinePosition;
    bool m_HasLineInfo;
};

class JsonContainerToken : public JsonToken
{
public:
    // The child list; a container read from a reader makes it from the children's links when it
    // is first asked for.
    virtual TokenList* ChildList() { return ListedChildren(); }
    virtual void InsertChild(int32_t index, JsonToken* token);
    virtual void RemoveChildAt(int32_t index);
    virtual bool RemoveChild(JsonToken* token);
    virtual JsonToken* ChildAt(int32_t index) { return ChildList()->Get(index); }
    virtual void SetChild(int32_t index, JsonToken* token);
    virtual void ClearChildren();
    virtual void ReplaceChild(JsonToken* existing, JsonToken* replacement);
    virtual bool ContainsChild(JsonToken* token) { return IndexOfChild(token) != -1; }
    virtual void CopyChildrenTo(System::ArrayOf<JsonToken*>* array, int32_t index);
    virtual void CheckChild(JsonToken* token, JsonToken* replaced);
    virtual void Add(System::Object* content) { AddAt(Count(), content); }

    bool HasChildren() const override { return Count() > 0; }
    JsonToken* First() override;
    JsonToken* Last() override;
    TokenSequence Children() override { return TokenSequence(ChildList()); }

    int32_t Count() const { return m_LinkedCount >= 0 ? m_LinkedCount : static_cast<TokenList*>(m_Children)->GetCount(); }
    // Identity, never deep equality; -1 when absent.
    int32_t IndexOfChild(JsonToken* token);
    void AddAt(int32_t index, System::Object* content);
    void AddFirst(System::Object* content) { AddAt(0, content); }
    void ReplaceAll(System::Object* content);
    void RemoveAll() { ClearChildren(); }
    // Depth-first pre-order: each child, then that child's descendants.
    TokenList* Descendants();
    // The object handed out for locking on the container: made on the first request, with a
    // compare-and-set so that concurrent first requests get the same one.
    virtual System::Object* LockObject() = 0;
    // A writer that appends what is written to this container.
    JsonTreeWriter* CreateWriter();

    void FillFrom(JsonReaderBase* reader);
    void ReadContent(JsonReaderBase* reader);
    bool SameChildren(JsonContainerToken* other);
    int32_t ChildrenHash();

    static JsonToken* AsToken(System::Object* value);
    // An enumerable that is neither text, a token nor a byte array.
    static bool IsSequenceContent(System::Object* content);
    // A token unchanged; anything else a new value token holding it.
    static JsonToken* ToChildToken(System::Object* content);
    // A current value token that is null (and no new token) or equal to the new token.
    static bool IsUnchanged(JsonToken* current, JsonToken* replacement);

protected:
    JsonContainerToken() : m_LinkedCount(0), m_Children(nullptr) {}
    // The lock object held in slot, made there on the first request.
    static System::Object* LockObjectIn(System::Object*& slot);
    // Adds every child of other in order (deep copies, since they have a parent).
    void CopyChildrenOf(JsonContainerToken* other);
    JsonToken* PrepareChild(JsonToken* token);
    void WriteChildren(JsonWriterBase* writer);
    TokenList* ListedChildren();
    JsonToken* FirstChild() const
    {
        if (m_LinkedCount >= 0)
            return static_cast<JsonToken*>(m_Children);
        const TokenList* list = static_cast<const TokenList*>(m_Children);
        return list->GetCount() == 0 ? nullptr : list->Get(0);
    }
    // Whether the children are held through their links only (no list made yet).
    bool ChildrenLinked() const { return m_LinkedCount >= 0; }
    // A fresh token (no parent, no links) appended as the last child without the insert's
    // checks, which its caller has made; last is the current last child when the children are
    // linked.
    void AppendChecked(JsonToken* token, JsonToken* last)
    {
        if (m_LinkedCount < 0)
        {
            AppendListed(token);
            return;
        }
        if (last == nullptr)
            m_Children = token;
        else
            last->SetNext(token);
        ++m_LinkedCount;
        token->LinkTo(this, last, nullptr);
    }

private:
    void AppendListed(JsonToken* token);
    void CollectDescendants(TokenList* into);
    // Until a list is asked for, the m_LinkedCount children of a container are held as the first
    // one (in m_Children) and its next links: a tree read from text makes no lists it is not
    // asked for. From then on m_Children is the list and m_LinkedCount is -1. Placed first, the
    // count sits in the base token's tail.
    int32_t m_LinkedCount;
    System::Object* m_Children;
};
} // namespace Json

/*
 * Implements the shared behaviour of JSON tree tokens and the child bookkeeping of containers.
 * Reading goes from ReadFrom to a concrete Load or a value token; FillFrom and ReadContent then
 * turn the reader's token stream into linked children. Edits made on a token go through its
 * parent, down to InsertChild, SetChild or RemoveChildAt, which keep the list and the sibling
 * links in step. A container starts with its children chained through their links and changes for
 * good to a list once one is asked for. Recursive walks share one per-thread depth counter.
 */
#include "game/lib/json/tree/JsonToken.h"

#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "game/lib/json/tree/JsonTreeWriter.h"
#include "game/lib/json/tree/TokenCompanions.h"
#include "game/lib/json/tree/TokenPathQuery.h"
#include "game/lib/json/tree/internal/NativeTextSink.h"
#include "game/lib/json/tree/internal/TreeSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"

#include <atomic>

namespace Json
{
namespace
{
// Shared by the recursive operations on a thread, so nested ones add up: a clone started inside
// another guarded walk counts on from that walk's depth.
thread_local int32_t t_TreeDepth = 0;

// A null value overrides the requested kind, so a String token whose reader value is null becomes
// a Null token, not a String token holding null.
JsonValueToken* ReadValueToken(JsonReaderBase* reader, JsonTreeKind kind)
{
    System::Object* value = reader->Value();
    return Runtime::New<JsonValueToken>(value, value == nullptr ? JsonTreeKind::Null : kind);
}

// The text parser's held numbers and booleans go into the token unboxed (the parser is final and
// its Value is the base's, which would box exactly these bits).
JsonValueToken* ReadValueToken(JsonTextParser* parser, JsonTreeKind kind)
{
    const JsonReaderBase::HeldScalar held = parser->HeldScalarKind();
    // Nothing held means the value is already an object or null. The cast selects the base reader
    // overload; without it this call would pick the same overload again and recurse forever.
    if (held == JsonReaderBase::HeldScalar::None)
        return ReadValueToken(static_cast<JsonReaderBase*>(parser), kind);
    return Runtime::New<JsonValueToken>(held, parser->HeldScalarBits(), kind);
}

// Being noreturn, it lets callers use m_Parent right after their null check without an else
// branch.
[[noreturn]] void ThrowNoParent()
{
    Runtime::ThrowInvalidOperation("The parent is missing.");
}
} // namespace

// Parent and Next walks end when a link is null, which equals end(). NextUntil also ends at stop,
// which is turned into null because iterators are compared by current alone. Links are read on
// each advance, so removing the current token during a loop clears its links and ends the walk
// early.
TokenLinkWalk::Iterator& TokenLinkWalk::Iterator::operator++()
{
    switch (step)
    {
    case Step::Parent: current = current->Parent(); break;
    case Step::Next: current = current->Next(); break;
    case Step::NextUntil:
        current = current->Next();
        if (current == stop)
            current = nullptr;
        break;
    }
    return *this;
}

JsonToken::DepthGuard::DepthGuard()
{
    // kMaxTreeDepth works out as 2 * 256 + 2 = 514: the 514th nested guard is accepted and the
    // 515th throws.
    if (++t_TreeDepth > kMaxTreeDepth)
    {
        // The destructor does not run for an object whose constructor throws, so the count is
        // taken back here. Otherwise each refused tree would leave this thread with one level
        // less.
        --t_TreeDepth;
        Runtime::ThrowInvalidOperation("The token tree is nested too deeply.");
    }
}

JsonToken::DepthGuard::~DepthGuard()
{
    --t_TreeDepth;
}

// The default for tokens without keyed children: it fails for whatever key is passed, naming the
// runtime class of the token. Types with keyed access override it.
JsonToken* JsonToken::ChildByKey(System::Object* key)
{
    (void)key;
    const std::string message = "Cannot access child value on " + TreeSupport::ClassNameOf(this) + ".";
    Runtime::ThrowInvalidOperation(message.c_str());
}

void JsonToken::SetChildByKey(System::Object* key, JsonToken* value)
{
    (void)key;
    (void)value;
    const std::string message = "Cannot set child value on " + TreeSupport::ClassNameOf(this) + ".";
    Runtime::ThrowInvalidOperation(message.c_str());
}

// On a token that is no container this ends in ChildByKey's exception naming the class, so the
// null key is never looked up. JsonContainerToken overrides both First and Last.
JsonToken* JsonToken::First()
{
    return ChildByKey(nullptr);
}

JsonToken* JsonToken::Last()
{
    return ChildByKey(nullptr);
}

// Follows parent links upwards; a token without a parent is its own root. PrepareChild depends on
// this to notice a container being added inside itself.
JsonToken* JsonToken::Root()
{
    JsonToken* token = this;
    while (token->m_Parent != nullptr)
        token = token->m_Parent;
    return token;
}

// Starts at the parent, so the token itself is not part of the walk; without a parent the walk is
// empty.
TokenLinkWalk JsonToken::Ancestors()
{
    return TokenLinkWalk(m_Parent, TokenLinkWalk::Step::Parent, nullptr);
}

TokenLinkWalk JsonToken::FollowingSiblings()
{
    return TokenLinkWalk(m_Parent == nullptr ? nullptr : m_Next, TokenLinkWalk::Step::Next, nullptr);
}

// Runs forwards from the first sibling up to, but not including, this token: for c in [a, b, c] it
// gives a, then b. For the first child, the start equals the stop and begin() is already at the
// end.
TokenLinkWalk JsonToken::PrecedingSiblings()
{
    if (m_Parent == nullptr)
        return TokenLinkWalk(nullptr, TokenLinkWalk::Step::NextUntil, nullptr);
    return TokenLinkWalk(m_Parent->First(), TokenLinkWalk::Step::NextUntil, this);
}

// The position is found by identity in the parent's list. For b in [a, b, c] the index is 1, so
// content goes in at 2, between b and c. A sequence is inserted item by item from there.
void JsonToken::InsertAfter(System::Object* content)
{
    if (m_Parent == nullptr)
        ThrowNoParent();
    m_Parent->AddAt(m_Parent->IndexOfChild(this) + 1, content);
}

// Content takes this token's current index and pushes the token and its later siblings to the
// right.
void JsonToken::InsertBefore(System::Object* content)
{
    if (m_Parent == nullptr)
        ThrowNoParent();
    m_Parent->AddAt(m_Parent->IndexOfChild(this), content);
}

void JsonToken::Remove()
{
    if (m_Parent == nullptr)
        ThrowNoParent();
    m_Parent->RemoveChild(this);
}

// The parent does the replacing, so its rules apply: a null value becomes a Null token, a value
// that already has a parent is copied, and an equal plain value leaves this token in place.
void JsonToken::ReplaceWith(JsonToken* value)
{
    if (m_Parent == nullptr)
        ThrowNoParent();
    m_Parent->ReplaceChild(this, value);
}

bool JsonToken::DeepEquals(JsonToken* a, JsonToken* b)
{
    // Identity comes first, which also makes two nulls equal; after it, a single null on either
    // side means unequal.
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return a->DeepEquals(b);
}

TokenDeepComparer* JsonToken::EqualityComparer()
{
    return TokenDeepComparer::Shared();
}

System::String* JsonToken::ToText()
{
    return ToText(WriterFormatting::Indented);
}

// Writes the token through an emitter into a temporary sink. The sink is released by hand, so a
// failing WriteTo has to release it before the exception goes on, and the text has to be taken out
// before the release on the normal path.
System::String* JsonToken::ToText(WriterFormatting formatting)
{
    NativeTextSink* sink = Runtime::New<NativeTextSink>();
    JsonTextEmitter* emitter = Runtime::New<JsonTextEmitter>(sink);
    emitter->SetFormatting(formatting);
    try
    {
        WriteTo(emitter);
    }
    catch (...)
    {
        sink->Release();
        throw;
    }
    System::String* text = sink->ToString();
    sink->Release();
    return text;
}

JsonToken* JsonToken::ReadFrom(JsonReaderBase* reader)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    // StartReader must succeed before TokenKind is looked at, since the switch depends on the
    // reader standing on a token.
    if (!TreeSupport::StartReader(reader))
        TreeSupport::ThrowGeneral("Error reading a token from the reader: it holds no token.");
    switch (reader->TokenKind())
    {
    case JsonTokenKind::StartObject: return JsonObjectToken::Load(reader);
    case JsonTokenKind::StartArray: return JsonArrayToken::Load(reader);
    case JsonTokenKind::PropertyName: return JsonPropertyToken::Load(reader);
    case JsonTokenKind::StartConstructor: return JsonConstructorToken::Load(reader);
    // Tokens that open no container and name no member become a value token, whose kind is left to
    // the constructor to settle from the value.
    default: return Runtime::New<JsonValueToken>(reader->Value());
    }
}

JsonToken* JsonToken::Parse(System::String* text)
{
    JsonTextParser* parser = Runtime::New<JsonTextParser>(Runtime::New<System::IO::StringReader>(text));
    return ReadFrom(parser);
}

JsonToken* JsonToken::SelectToken(System::String* path, bool errorWhenNoMatch)
{
    return Runtime::New<TokenPathQuery>(path)->Evaluate(this, errorWhenNoMatch);
}

JsonTreeReader* JsonToken::CreateReader()
{
    return Runtime::New<JsonTreeReader>(this);
}

JsonTreeWriter* JsonContainerToken::CreateWriter()
{
    return Runtime::New<JsonTreeWriter>(this);
}

// Copies the position from the two reader types that can report one. With another reader, or when
// no position is available, the token keeps whatever line information it had.
void JsonToken::SetLineInfo(JsonReaderBase* source)
{
    if (JsonTextParser* parser = Runtime::As<JsonTextParser>(source))
    {
        if (parser->HasLineInfo())
            SetLineInfo(parser->LineNumber(), parser->LinePosition());
    }
    else if (JsonTreeReader* tree = Runtime::As<JsonTreeReader>(source))
    {
        if (tree->HasLineInfo())
            SetLineInfo(tree->LineNumber(), tree->LinePosition());
    }
}

void JsonToken::SetLineInfo(int32_t line, int32_t position)
{
    m_LineNumber = line;
    m_LinePosition = position;
    m_HasLineInfo = true;
}

// ---- containers ----

JsonToken* JsonContainerToken::First()
{
    return FirstChild();
}

JsonToken* JsonContainerToken::Last()
{
    // The tree reader asks for the last child at every step: past one child the list is made,
    // which answers at once from then on.
    if (ChildrenLinked() && m_LinkedCount <= 1)
        return FirstChild();
    TokenList* list = ListedChildren();
    return list->GetCount() == 0 ? nullptr : list->Get(list->GetCount() - 1);
}

// Changes the container from linked children to a list, once; later calls return the same list.
// The sign of m_LinkedCount tells Count and FirstChild how to read m_Children, so both fields must
// change together, and only after the loop, because FirstChild still reads m_Children as the first
// child until then.
TokenList* JsonContainerToken::ListedChildren()
{
    if (m_LinkedCount < 0)
        return static_cast<TokenList*>(m_Children);
    // The list a container that inserted its children one by one would hold, at their count.
    TokenList* list = m_LinkedCount == 0 ? Runtime::New<TokenList>() : Runtime::New<TokenList>(m_LinkedCount);
    for (JsonToken* child = FirstChild(); child != nullptr; child = child->Next())
        list->Add(child);
    m_Children = list;
    m_LinkedCount = -1;
    return list;
}

// Append for a container that already has its list. The previous last child is fetched before Add,
// while count - 1 still points at it.
void JsonContainerToken::AppendListed(JsonToken* token)
{
    TokenList* list = static_cast<TokenList*>(m_Children);
    const int32_t count = list->GetCount();
    JsonToken* last = count == 0 ? nullptr : list->Get(count - 1);
    list->Add(token);
    token->LinkTo(this, last, nullptr);
    if (last != nullptr)
        last->SetNext(token);
}

// A linear search comparing pointers, so equal but distinct tokens are not confused. It asks for
// ChildList, which makes a linked container build its list.
int32_t JsonContainerToken::IndexOfChild(JsonToken* token)
{
    TokenList* list = ChildList();
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if (list->Get(i) == token)
            return i;
    return -1;
}

// Makes a token fit to be owned here. Null becomes a Null token, and a token that has a parent is
// copied, since its single set of links cannot serve two places. A container that is the root of
// this very tree is copied too, as linking it would make a cycle. Anything else is used as it is,
// so the caller's pointer is then the one in the tree.
JsonToken* JsonContainerToken::PrepareChild(JsonToken* token)
{
    if (token == nullptr)
        return JsonValueToken::CreateNull();
    if (token->Parent() != nullptr)
        return token->Clone();
    // Only a container (whose kinds are Object to Property) can be this token's root.
    const JsonTreeKind kind = token->Kind();
    // The range test relies on the container kinds being consecutive in the enum from Object to
    // Property. It spares plain values the walk up to the root.
    if (kind < JsonTreeKind::Object || kind > JsonTreeKind::Property)
        return token;
    if (token == Root())
        return token->Clone();
    return token;
}

// An index equal to the count appends. Inserting x at 1 in [a, b] links a to x and x to b before
// the list becomes [a, x, b]. The index and child checks come before the first link is changed, so
// a refused child leaves the container as it was.
void JsonContainerToken::InsertChild(int32_t index, JsonToken* token)
{
    TokenList* list = ChildList();
    if (index > list->GetCount())
        Runtime::ThrowArgumentOutOfRange("index", "Index must be within the bounds of the List.");
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("index", "Index is less than 0.");
    token = PrepareChild(token);
    JsonToken* previous = index == 0 ? nullptr : list->Get(index - 1);
    JsonToken* next = index == list->GetCount() ? nullptr : list->Get(index);
    // Runs on the prepared token, so null has already become a Null token and does not trigger the
    // null check here.
    CheckChild(token, nullptr);
    token->LinkTo(this, previous, next);
    if (previous != nullptr)
        previous->SetNext(token);
    if (next != nullptr)
        next->SetPrevious(token);
    list->Insert(index, token);
}

// Joins the two neighbours, then clears the removed token's links. With its parent gone, the token
// can be added elsewhere without being copied. Neighbours are read before RemoveAt, while the
// indexes still match.
void JsonContainerToken::RemoveChildAt(int32_t index)
{
    TokenList* list = ChildList();
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("index", "Index is less than 0.");
    if (index >= list->GetCount())
        Runtime::ThrowArgumentOutOfRange("index", "Index is equal to or greater than Count.");
    JsonToken* removed = list->Get(index);
    JsonToken* previous = index == 0 ? nullptr : list->Get(index - 1);
    JsonToken* next = index == list->GetCount() - 1 ? nullptr : list->Get(index + 1);
    if (previous != nullptr)
        previous->SetNext(next);
    if (next != nullptr)
        next->SetPrevious(previous);
    removed->LinkTo(nullptr, nullptr, nullptr);
    list->RemoveAt(index);
}

// Returns false for a token that is not a child, leaving the container untouched.
bool JsonContainerToken::RemoveChild(JsonToken* token)
{
    const int32_t index = IndexOfChild(token);
    if (index < 0)
        return false;
    RemoveChildAt(index);
    return true;
}

// Replaces the child at an existing index; unlike InsertChild, an index equal to the count is
// refused.
void JsonContainerToken::SetChild(int32_t index, JsonToken* token)
{
    TokenList* list = ChildList();
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("index", "Index is less than 0.");
    if (index >= list->GetCount())
        Runtime::ThrowArgumentOutOfRange("index", "Index is equal to or greater than Count.");
    JsonToken* existing = list->Get(index);
    // An equal plain value keeps the existing token, so references to it stay valid and the new
    // token is not linked in.
    if (IsUnchanged(existing, token))
        return;
    token = PrepareChild(token);
    CheckChild(token, existing);
    JsonToken* previous = index == 0 ? nullptr : list->Get(index - 1);
    JsonToken* next = index == list->GetCount() - 1 ? nullptr : list->Get(index + 1);
    token->LinkTo(this, previous, next);
    if (previous != nullptr)
        previous->SetNext(token);
    if (next != nullptr)
        next->SetPrevious(token);
    list->Set(index, token);
    // Unlinked last, once the neighbours and the list point at the new token, so the old one is
    // left as a free-standing root.
    existing->LinkTo(nullptr, nullptr, nullptr);
}

// Each child is unlinked before the list is emptied; otherwise the old children would still report
// this parent and be copied when added elsewhere.
void JsonContainerToken::ClearChildren()
{
    TokenList* list = ChildList();
    for (int32_t i = 0; i < list->GetCount(); ++i)
        list->Get(i)->LinkTo(nullptr, nullptr, nullptr);
    list->Clear();
}

void JsonContainerToken::ReplaceChild(JsonToken* existing, JsonToken* replacement)
{
    // A token belonging to another parent is ignored without an error, which also keeps
    // IndexOfChild from returning -1 here.
    if (existing == nullptr || existing->Parent() != this)
        return;
    SetChild(IndexOfChild(existing), replacement);
}

void JsonContainerToken::CopyChildrenTo(System::ArrayOf<JsonToken*>* array, int32_t index)
{
    if (array == nullptr)
        Runtime::ThrowArgumentNull("array");
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("arrayIndex", "arrayIndex is less than 0.");
    // The start index must lie inside the array, so even an empty container cannot be copied into
    // an array of length 0.
    if (index >= array->GetLength())
        Runtime::ThrowArgument("arrayIndex is equal to or greater than the length of array.");
    TokenList* list = ChildList();
    // Compared by subtraction, which cannot overflow as index + count could; index is already
    // known to be between 0 and the length.
    if (list->GetCount() > array->GetLength() - index)
        Runtime::ThrowArgument("The number of elements in the source is greater than the available space from arrayIndex to the end of the destination array.");
    for (int32_t i = 0; i < list->GetCount(); ++i)
        (*array)[index + i] = list->Get(i);
}

// The base rule refuses members and accepts other kinds. It is virtual so that a container with
// different rules can replace it; the token being replaced is passed for such overrides and not
// used here.
void JsonContainerToken::CheckChild(JsonToken* token, JsonToken* replaced)
{
    (void)replaced;
    if (token == nullptr)
        Runtime::ThrowArgumentNull("o");
    if (token->Kind() == JsonTreeKind::Property)
    {
        const std::string message =
            "Can not add " + TreeSupport::ClassNameOf(token) + " to " + TreeSupport::ClassNameOf(this) + ".";
        Runtime::ThrowArgument(message.c_str());
    }
}

// Tokens, text and byte arrays are ruled out first, because they count as single values. The four
// collection types accepted here must match the branches of AddAt, whose last branch casts to
// TokenList without a further test.
bool JsonContainerToken::IsSequenceContent(System::Object* content)
{
    if (content == nullptr || Runtime::As<JsonToken>(content) != nullptr)
        return false;
    if (Runtime::IsInstanceOf(content, Runtime::ClassOf<System::String>()) ||
        Runtime::IsInstanceOf(content, Runtime::ClassOf<System::ArrayOf<uint8_t>>()))
        return false;
    return Runtime::IsInstanceOf(content, Runtime::ClassOf<System::ArrayOf<System::Object*>>()) ||
           Runtime::IsInstanceOf(content, Runtime::ClassOf<System::Collections::Generic::List<System::Object*>>()) ||
           Runtime::IsInstanceOf(content, Runtime::ClassOf<TokenList>()) ||
           Runtime::IsInstanceOf(content, Runtime::ClassOf<System::ArrayOf<JsonToken*>>());
}

JsonToken* JsonContainerToken::ToChildToken(System::Object* content)
{
    if (JsonToken* token = Runtime::As<JsonToken>(content))
        return token;
    return Runtime::New<JsonValueToken>(content);
}

// For callers that need a token and no conversion: null passes through, and a plain value raises
// an argument exception instead of being wrapped as ToChildToken does.
JsonToken* JsonContainerToken::AsToken(System::Object* value)
{
    if (value == nullptr)
        return nullptr;
    JsonToken* token = Runtime::As<JsonToken>(value);
    if (token == nullptr)
        Runtime::ThrowArgument("The value is not a token.", "value");
    return token;
}

// Containers are never reported as unchanged, so replacing one goes ahead even when the contents
// are equal.
bool JsonContainerToken::IsUnchanged(JsonToken* current, JsonToken* replacement)
{
    JsonValueToken* value = Runtime::As<JsonValueToken>(current);
    if (value == nullptr)
        return false;
    if (value->Kind() == JsonTreeKind::Null && replacement == nullptr)
        return true;
    return value->Equals(static_cast<System::Object*>(replacement));
}

// A single value is wrapped if needed and inserted; a sequence is taken apart and each item comes
// back through this method, so nested sequences are flattened too.
void JsonContainerToken::AddAt(int32_t index, System::Object* content)
{
    if (!IsSequenceContent(content))
    {
        InsertChild(index, ToChildToken(content));
        return;
    }
    auto addEach = [&](auto* items) {
        // The count is read once, before inserting. The same holds for addList, where it ends the
        // loop even if the list passed in is this container's own and grows with each insert.
        const int32_t count = items->GetLength();
        for (int32_t i = 0; i < count; ++i)
            AddAt(index++, (*items)[i]);
    };
    auto addList = [&](auto* items) {
        const int32_t count = items->GetCount();
        for (int32_t i = 0; i < count; ++i)
            AddAt(index++, items->Get(i));
    };
    if (auto* objects = Runtime::As<System::ArrayOf<System::Object*>>(content))
        addEach(objects);
    else if (auto* tokens = Runtime::As<System::ArrayOf<JsonToken*>>(content))
        addEach(tokens);
    else if (auto* list = Runtime::As<System::Collections::Generic::List<System::Object*>>(content))
        addList(list);
    else
        addList(Runtime::Cast<TokenList>(content));
}

// Clearing first leaves the old children without a parent, so those that appear again in content
// are put back as the same tokens, not as copies.
void JsonContainerToken::ReplaceAll(System::Object* content)
{
    ClearChildren();
    Add(content);
}

void JsonContainerToken::CollectDescendants(TokenList* into)
{
    // One guard for each container level, released when the level returns.
    DepthGuard guard;
    for (JsonToken* child = FirstChild(); child != nullptr; child = child->Next())
    {
        into->Add(child);
        if (JsonContainerToken* container = Runtime::As<JsonContainerToken>(child))
            container->CollectDescendants(into);
    }
}

TokenList* JsonContainerToken::Descendants()
{
    TokenList* all = Runtime::New<TokenList>();
    CollectDescendants(all);
    return all;
}

// Lock-free creation on first use. Two threads may both make an object, but one exchange wins; for
// the loser, the failed exchange loads the winner's object into current, which is then returned,
// so both get the same one.
System::Object* JsonContainerToken::LockObjectIn(System::Object*& slot)
{
    std::atomic_ref<System::Object*> held(slot);
    System::Object* current = held.load();
    if (current != nullptr)
        return current;
    System::Object* fresh = Runtime::New<System::Object>();
    if (held.compare_exchange_strong(current, fresh))
        return fresh;
    return current;
}

void JsonContainerToken::CopyChildrenOf(JsonContainerToken* other)
{
    if (other == nullptr)
        Runtime::ThrowArgumentNull("other");
    DepthGuard guard;
    // Each child still belongs to other, so Add ends up cloning it through PrepareChild, and other
    // keeps its children.
    for (JsonToken* child = other->FirstChild(); child != nullptr; child = child->Next())
        Add(child);
}

void JsonContainerToken::WriteChildren(JsonWriterBase* writer)
{
    DepthGuard guard;
    for (JsonToken* child = FirstChild(); child != nullptr; child = child->Next())
        child->WriteTo(writer);
}

// Expects the reader on the token that opens this container. The depth is noted before moving on;
// if the reader is still deeper once ReadContent returns, the input ended before the container was
// closed.
void JsonContainerToken::FillFrom(JsonReaderBase* reader)
{
    const int32_t depth = reader->Depth();
    if (!reader->Read())
        TreeSupport::ThrowGeneral("Error reading " + TreeSupport::ClassNameOf(this) + " from the reader.");
    ReadContent(reader);
    if (reader->Depth() > depth)
        TreeSupport::ThrowGeneral("Unexpected end of content while loading " + TreeSupport::ClassNameOf(this) + ".");
}

// Builds the tree in a loop rather than by recursion: current is the container being filled,
// entered when one opens and left through up(). It returns on the token that ends this container,
// without reading past it, or when the reader runs out, which FillFrom detects by depth.
void JsonContainerToken::ReadContent(JsonReaderBase* reader)
{
    JsonContainerToken* current = this;
    // The reader's kind is looked up once: SetLineInfo(reader) for each token, without the casts.
    JsonTextParser* parser = Runtime::As<JsonTextParser>(reader);
    JsonTreeReader* treeReader = parser == nullptr ? Runtime::As<JsonTreeReader>(reader) : nullptr;
    auto setLineInfo = [&](JsonToken* token) {
        if (parser != nullptr)
        {
            if (parser->HasLineInfo())
                token->SetLineInfo(parser->LineNumber(), parser->LinePosition());
        }
        else if (treeReader != nullptr && treeReader->HasLineInfo())
            token->SetLineInfo(treeReader->LineNumber(), treeReader->LinePosition());
    };
    // Every token made here is fresh: no parent, and not the root of this tree. An array, a
    // constructor or a member without a value takes any such token but a member, which is what
    // their inserts would check, so it is appended directly; an object's insert (which drops
    // comments and refuses everything but members) is called as it is. While the children are
    // held through their links, appending needs the current last child: last is that of current.
    // It is only ever appended to (a member replaced in the middle makes the object's list), so
    // a container left upwards is its parent's last child.
    if (ChildrenLinked() && Count() > 0)
        ListedChildren();
    // Null is right even if this container already had children: they were moved to a list just
    // above, and AppendChecked ignores last for a listed container.
    JsonToken* last = nullptr;
    // The kind of current, asked once each time current changes.
    JsonTreeKind currentKind = Kind();
    // The container entered was just made and is empty, so it has no last child yet.
    auto enter = [&](JsonContainerToken* container, JsonTreeKind kind) {
        current = container;
        currentKind = kind;
        last = nullptr;
    };
    // Objects go through their own insert, which may drop the token, so last is left alone there.
    // Elsewhere last must follow each append, or the next token would not be chained behind it.
    auto added = [&](JsonToken* token) {
        setLineInfo(token);
        if (currentKind == JsonTreeKind::Object)
        {
            current->InsertChild(current->Count(), token);
            return;
        }
        current->AppendChecked(token, last);
        last = token;
    };
    auto readScalar = [&](JsonTreeKind kind) {
        return parser != nullptr ? ReadValueToken(parser, kind) : ReadValueToken(reader, kind);
    };
    // last must take current before current moves up. Callers make sure current is not this, so
    // the parent exists.
    auto up = [&] {
        last = current;
        current = current->Parent();
        currentKind = current->Kind();
    };
    // The body runs before Read because the reader already stands on the first content token.
    do
    {
        if (currentKind == JsonTreeKind::Property)
        {
            // A member holds one value and has no closing token of its own, so it is left when the
            // next token arrives. In {"a":1,"b":2}, the name b finds a already filled and steps up
            // to the object before b is added; the closing brace does the same for b.
            if (static_cast<JsonPropertyToken*>(current)->Value() != nullptr)
            {
                // When the member itself is being filled, reading stops here with the reader on
                // the token after its value.
                if (current == this)
                    return;
                up();
            }
        }
        switch (reader->TokenKind())
        {
        case JsonTokenKind::None: break;
        case JsonTokenKind::StartObject:
        {
            JsonObjectToken* object = Runtime::New<JsonObjectToken>();
            added(object);
            enter(object, JsonTreeKind::Object);
            break;
        }
        case JsonTokenKind::StartArray:
        {
            JsonArrayToken* array = Runtime::New<JsonArrayToken>();
            added(array);
            enter(array, JsonTreeKind::Array);
            break;
        }
        case JsonTokenKind::StartConstructor:
        {
            JsonConstructorToken* constructor =
                Runtime::New<JsonConstructorToken>(System::Convert::ToString(reader->Value()));
            added(constructor);
            enter(constructor, JsonTreeKind::Constructor);
            break;
        }
        case JsonTokenKind::PropertyName:
        {
            System::Object* value = reader->Value();
            // A value that is exactly a String is used directly; other values, including null, go
            // through the conversion.
            System::String* name = value != nullptr && Runtime::GetObjectClass(value) == Runtime::ClassOf<System::String>()
                                       ? static_cast<System::String*>(value)
                                       : System::Convert::ToString(value);
            JsonPropertyToken* property = Runtime::New<JsonPropertyToken>(name);
            // Members do not pass through added(), so their position is set here.
            setLineInfo(property);
            // A member name is valid directly inside an object; met in another container, the cast
            // fails.
            JsonObjectToken* object = currentKind == JsonTreeKind::Object ? static_cast<JsonObjectToken*>(current)
                                                                           : Runtime::Cast<JsonObjectToken>(current);
            // A repeated name replaces the earlier member at its place: {"a":1,"b":2,"a":3} gives
            // a = 3, then b = 2. The new member has no parent and is not this tree's root, so it
            // is linked in without being copied, and the value read next lands in the token that
            // is in the tree.
            if (JsonPropertyToken* existing = object->FindReadMember(name))
                existing->ReplaceWith(property);
            else
                object->AppendReadMember(property, last);
            enter(property, JsonTreeKind::Property);
            break;
        }
        case JsonTokenKind::Comment: added(JsonValueToken::CreateComment(System::Convert::ToString(reader->Value()))); break;
        // The kinds a reader's values of these tokens give (a null value gives Null).
        case JsonTokenKind::Integer: added(readScalar(JsonTreeKind::Integer)); break;
        case JsonTokenKind::Float: added(readScalar(JsonTreeKind::Float)); break;
        // Text, dates and bytes take the general overload, as the parser's unboxed values are
        // numbers and booleans.
        case JsonTokenKind::String: added(ReadValueToken(reader, JsonTreeKind::String)); break;
        case JsonTokenKind::Boolean: added(readScalar(JsonTreeKind::Boolean)); break;
        case JsonTokenKind::Date: added(ReadValueToken(reader, JsonTreeKind::Date)); break;
        case JsonTokenKind::Bytes: added(ReadValueToken(reader, JsonTreeKind::Bytes)); break;
        case JsonTokenKind::Null: added(JsonValueToken::CreateNull()); break;
        case JsonTokenKind::Undefined: added(JsonValueToken::CreateUndefined()); break;
        case JsonTokenKind::EndObject:
        case JsonTokenKind::EndArray:
        case JsonTokenKind::EndConstructor:
            // The end of the container being filled is not consumed; the caller finds the reader
            // still on it.
            if (current == this)
                return;
            up();
            break;
        default:
        {
            const std::string message = std::string("The reader returned an unexpected token: ") +
                                        TreeSupport::TokenKindName(reader->TokenKind()) + ".";
            Runtime::ThrowInvalidOperation(message.c_str());
        }
        }
    } while (reader->Read());
}

// Compares children pairwise in order, so the same children in a different order are unequal. The
// same first pointer means either both are empty or both are one container, which settles it at
// once.
bool JsonContainerToken::SameChildren(JsonContainerToken* other)
{
    DepthGuard guard;
    JsonToken* a = First();
    JsonToken* b = other->First();
    if (a == b)
        return true;
    for (;;)
    {
        if (a == nullptr && b == nullptr)
            return true;
        if (a == nullptr || b == nullptr || !a->DeepEquals(b))
            return false;
        a = a->Next();
        b = b->Next();
    }
}

// XOR makes the result independent of child order, and two equal children cancel out: [x, x]
// hashes to 0, like an empty container. Equal hashes therefore do not prove equality.
int32_t JsonContainerToken::ChildrenHash()
{
    DepthGuard guard;
    int32_t hash = 0;
    for (JsonToken* child = FirstChild(); child != nullptr; child = child->Next())
        hash ^= child->DeepHash();
    return hash;
}
} // namespace Json

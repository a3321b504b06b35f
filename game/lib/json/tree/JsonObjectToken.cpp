/*
 * Implements the object node of the tree and the member node that pairs a name with one value. An
 * object finds a member by name either by scanning its linked children or through an index made on
 * demand, and the methods that change the children here keep that index in step. CheckChild admits
 * only members with a name not yet present, which both kinds of lookup rely on. A member reports a
 * replaced value to its parent object, which runs the change handlers. Lookups may run on several
 * threads at once, but changes need the tree to themselves.
 */
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/internal/TreeSupport.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/String.h"

#include <atomic>

namespace Json
{
JsonObjectToken::JsonObjectToken() : m_Index(nullptr), m_MemberChanged(nullptr), m_LockObject(nullptr) {}

// Handlers are not taken over: the delegated constructor leaves the copy with no handler list and
// no index, and only the children are copied.
JsonObjectToken::JsonObjectToken(JsonObjectToken* other) : JsonObjectToken()
{
    CopyChildrenOf(other);
}

JsonObjectToken::JsonObjectToken(System::Object* content) : JsonObjectToken()
{
    Add(content);
}

JsonObjectToken* JsonObjectToken::Load(JsonReaderBase* reader)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    if (!TreeSupport::StartReader(reader))
        TreeSupport::ThrowGeneral("Error reading an object from the reader.");
    if (reader->TokenKind() != JsonTokenKind::StartObject)
        TreeSupport::ThrowGeneral(std::string("Error reading an object from the reader: the current token is not an object start but ") +
                                  TreeSupport::TokenKindName(reader->TokenKind()) + ".");
    JsonObjectToken* object = Runtime::New<JsonObjectToken>();
    // Taken while the reader is still on the object start; FillFrom moves it on.
    object->SetLineInfo(reader);
    object->FillFrom(reader);
    return object;
}

JsonObjectToken* JsonObjectToken::Parse(System::String* text)
{
    return Load(Runtime::New<JsonTextParser>(Runtime::New<System::IO::StringReader>(text)));
}

JsonToken* JsonObjectToken::Clone()
{
    return Runtime::New<JsonObjectToken>(this);
}

bool JsonObjectToken::DeepEquals(JsonToken* other)
{
    JsonObjectToken* object = Runtime::As<JsonObjectToken>(other);
    return object != nullptr && SameChildren(object);
}

// The name must not be null, since its length and first unit are read before the loop. Returns
// null when no member has the name.
JsonPropertyToken* JsonObjectToken::ScanMembers(System::String* name)
{
    // In order (the same one a scan of the list finds: names are unique). Every member passed
    // CheckChild or was read as one: a property.
    const int32_t length = name->GetLength();
    // The first units (the terminator of an empty name) tell most names apart before Equals.
    const char16_t first = name->GetChars()[0];
    for (JsonToken* child = FirstChild(); child != nullptr; child = child->Next())
    {
        auto* member = static_cast<JsonPropertyToken*>(child);
        System::String* held = member->Name();
        // The same text object matches at once; otherwise the cheap tests run first. Looking for
        // "id" among "name", "ix" and "id": "name" fails on its length, "ix" passes length and
        // first unit but fails Equals, and "id" matches.
        if (held == name || (held->GetLength() == length && held->GetChars()[0] == first && System::String::Equals(held, name)))
            return member;
    }
    return nullptr;
}

JsonObjectToken::MemberIndex* JsonObjectToken::IndexOfMembers()
{
    // Lookups may run on several threads at once over a tree no one changes: each makes its own
    // index from the links (no list is made) and the first one published is the one all use.
    MemberIndex* index = Runtime::New<MemberIndex>();
    for (JsonToken* child = FirstChild(); child != nullptr; child = child->Next())
    {
        auto* member = static_cast<JsonPropertyToken*>(child);
        index->Set(member->Name(), member);
    }
    MemberIndex* expected = nullptr;
    // When another thread has published first, the exchange fails and puts that thread's index
    // into expected, which is returned while this one is dropped. The release half of the ordering
    // makes the filled entries visible to the acquiring load in FindMember.
    if (std::atomic_ref<MemberIndex*>(m_Index).compare_exchange_strong(expected, index, std::memory_order_acq_rel))
        return index;
    return expected;
}

// An index that exists is used whatever the size. Without one, an object of up to kScannedMembers
// members is scanned and gets no index; a larger one gets its index here, on the first lookup. The
// name must not be null; Member is the entry that accepts null.
JsonPropertyToken* JsonObjectToken::FindMember(System::String* name)
{
    MemberIndex* index = std::atomic_ref<MemberIndex*>(m_Index).load(std::memory_order_acquire);
    if (index == nullptr)
    {
        if (Count() <= kScannedMembers)
            return ScanMembers(name);
        index = IndexOfMembers();
    }
    // Set to null first because the result of TryGetValue is ignored: a miss leaves null to
    // return.
    JsonPropertyToken* member = nullptr;
    index->TryGetValue(name, member);
    return member;
}

JsonPropertyToken* JsonObjectToken::FindReadMember(System::String* name)
{
    // A record read from text is seldom asked for by name more often than it has members, so up
    // to kReadScannedMembers its names are checked by a scan and the index is left to the first
    // lookup that needs one.
    if (m_Index == nullptr && Count() <= kReadScannedMembers)
        return ScanMembers(name);
    return FindMember(name);
}

void JsonObjectToken::IndexMember(JsonToken* member)
{
    // Without an index there is nothing to follow: the next lookup that needs one makes it.
    if (m_Index != nullptr)
        m_Index->Set(static_cast<JsonPropertyToken*>(member)->Name(), static_cast<JsonPropertyToken*>(member));
}

// Does not call CheckChild, so the caller must already have made sure that the name is new, for
// which FindReadMember is the matching lookup. A duplicate would be linked twice while the index
// kept only the later one.
void JsonObjectToken::AppendReadMember(JsonPropertyToken* member, JsonToken* last)
{
    AppendChecked(member, last);
    IndexMember(member);
}

void JsonObjectToken::InsertChild(int32_t index, JsonToken* token)
{
    // Comments are dropped without an error. CheckChild would raise for them, as it takes nothing
    // but properties.
    if (token != nullptr && token->Kind() == JsonTreeKind::Comment)
        return;
    JsonContainerToken::InsertChild(index, token);
    // Read back from the list instead of using the parameter, because the container may store
    // another token than the one it was given.
    IndexMember(ChildList()->Get(index));
}

void JsonObjectToken::RemoveChildAt(int32_t index)
{
    TokenList* members = ChildList();
    if (index >= 0 && index < members->GetCount())
    {
        // Fetched before the removal, since afterwards the position holds the next member or
        // nothing. Its name is taken out of the index only once the container has removed it, so a
        // removal that raises leaves list and index in agreement.
        auto* member = static_cast<JsonPropertyToken*>(members->Get(index));
        JsonContainerToken::RemoveChildAt(index);
        if (m_Index != nullptr)
            m_Index->Remove(member->Name());
        return;
    }
    // An index out of range is passed on, so that the container deals with it as for its other
    // nodes.
    JsonContainerToken::RemoveChildAt(index);
}

void JsonObjectToken::SetChild(int32_t index, JsonToken* token)
{
    TokenList* members = ChildList();
    // Null for an index out of range; the container's SetChild is then left to deal with that
    // index.
    JsonToken* before = index >= 0 && index < members->GetCount() ? members->Get(index) : nullptr;
    JsonContainerToken::SetChild(index, token);
    JsonToken* after = members->Get(index);
    // The same token still in place means the container changed nothing, so the index entry is
    // still right.
    if (after == before)
        return;
    // The old name must go before the new one is entered. When one member "a" replaces another
    // "a", the reverse order would remove the entry just made and lookups through the index would
    // miss the member.
    if (m_Index != nullptr)
        m_Index->Remove(static_cast<JsonPropertyToken*>(before)->Name());
    IndexMember(after);
}

void JsonObjectToken::ClearChildren()
{
    JsonContainerToken::ClearChildren();
    // Dropping the index is enough: the next lookup that needs one builds it from the links.
    m_Index = nullptr;
}

// Decides whether a token may become a child: it must be a property, and its name must be new
// unless it takes the place of a member with that name. On a larger object the FindMember call can
// build the index before the new member is linked, which is why the inserting methods call
// IndexMember afterwards.
void JsonObjectToken::CheckChild(JsonToken* token, JsonToken* replaced)
{
    if (token == nullptr)
        Runtime::ThrowArgumentNull("o");
    if (token->Kind() != JsonTreeKind::Property)
    {
        const std::string message =
            "Can not add " + TreeSupport::ClassNameOf(token) + " to " + TreeSupport::ClassNameOf(this) + ".";
        Runtime::ThrowArgument(message.c_str());
    }
    JsonPropertyToken* property = static_cast<JsonPropertyToken*>(token);
    // Without this exit the duplicate test would find the very member being replaced: putting a
    // new "a" in place of the old "a" would be refused.
    if (replaced != nullptr &&
        System::String::CompareOrdinal(static_cast<JsonPropertyToken*>(replaced)->Name(), property->Name()) == 0)
        return;
    if (FindMember(property->Name()) != nullptr)
    {
        const std::string message = "Can not add property " + TreeSupport::TextOf(property->Name()) + " to " +
                                    TreeSupport::ClassNameOf(this) + ". Property with the same name already exists on object.";
        Runtime::ThrowArgument(message.c_str());
    }
}

void JsonObjectToken::WriteTo(JsonWriterBase* writer)
{
    writer->OpenObject();
    WriteChildren(writer);
    writer->CloseObject();
}

JsonToken* JsonObjectToken::ChildByKey(System::Object* key)
{
    if (key == nullptr)
        Runtime::ThrowArgumentNull("key");
    // Only a text selects a member; a boxed index, which arrays accept, is a bad key here.
    System::String* name = Runtime::As<System::String>(key);
    if (name == nullptr)
        TreeSupport::ThrowBadKey(key, "JsonObjectToken");
    return ValueOf(name);
}

void JsonObjectToken::SetChildByKey(System::Object* key, JsonToken* value)
{
    if (key == nullptr)
        Runtime::ThrowArgumentNull("key");
    System::String* name = Runtime::As<System::String>(key);
    if (name == nullptr)
        TreeSupport::ThrowBadKey(key, "JsonObjectToken");
    SetValueOf(name, value);
}

// A null name finds nothing instead of raising, so RemoveMember, TryGetMember and ContainsPair
// answer false for it. ValueOf makes its own check and raises.
JsonPropertyToken* JsonObjectToken::Member(System::String* name)
{
    return name == nullptr ? nullptr : FindMember(name);
}

JsonToken* JsonObjectToken::ValueOf(System::String* name)
{
    if (name == nullptr)
        Runtime::ThrowArgumentNull("propertyName");
    JsonPropertyToken* member = Member(name);
    // Null means that there is no such member. A member holding a JSON null gives a token instead,
    // because SetValue stores one for null.
    return member == nullptr ? nullptr : member->Value();
}

void JsonObjectToken::SetValueOf(System::String* name, JsonToken* value)
{
    // A member already there keeps its place and takes the new value; the notification then comes
    // from JsonPropertyToken::SetChild, and is left out if the value is unchanged.
    if (JsonPropertyToken* member = Member(name))
    {
        member->SetValue(value);
        return;
    }
    Add(Runtime::New<JsonPropertyToken>(name, static_cast<System::Object*>(value)));
    // Needed here because the new member received its value in its constructor, before it had a
    // parent to notify. A null name never gets this far: the JsonPropertyToken constructor raises
    // for it.
    NotifyMemberChanged(name);
}

// Unlike SetValueOf, this raises through CheckChild if the name is taken, and it does not call the
// change handlers itself.
void JsonObjectToken::AddMember(System::String* name, JsonToken* value)
{
    Add(Runtime::New<JsonPropertyToken>(name, static_cast<System::Object*>(value)));
}

bool JsonObjectToken::RemoveMember(System::String* name)
{
    JsonPropertyToken* member = Member(name);
    if (member == nullptr)
        return false;
    member->Remove();
    return true;
}

bool JsonObjectToken::TryGetMember(System::String* name, JsonToken*& value)
{
    JsonPropertyToken* member = Member(name);
    // The value is set on a miss too, to null, so the caller never keeps an old one.
    value = member == nullptr ? nullptr : member->Value();
    return member != nullptr;
}

bool JsonObjectToken::ContainsPair(System::String* name, JsonToken* value)
{
    JsonPropertyToken* member = Member(name);
    // Compares the token itself, not its content: a separate token that also holds 5 does not
    // match.
    return member != nullptr && member->Value() == value;
}

void JsonObjectToken::AddMemberChangedHandler(MemberChangedHandler* handler)
{
    if (handler == nullptr)
        return;
    if (m_MemberChanged == nullptr)
        m_MemberChanged = Runtime::New<System::Collections::Generic::List<MemberChangedHandler*>>();
    m_MemberChanged->Add(handler);
}

void JsonObjectToken::RemoveMemberChangedHandler(MemberChangedHandler* handler)
{
    if (m_MemberChanged == nullptr)
        return;
    // Searches from the end and removes one entry only. With handlers A, B, A, removing A leaves
    // A, B, so a handler added twice must be removed twice.
    for (int32_t i = m_MemberChanged->GetCount() - 1; i >= 0; --i)
        if (m_MemberChanged->Get(i)->SameAs(handler))
        {
            m_MemberChanged->RemoveAt(i);
            return;
        }
}

// Handlers run in the order they were added, inside the changing call and after the new value is
// in place. The count is read again on each turn, so a handler added by another one is called in
// the same pass.
void JsonObjectToken::NotifyMemberChanged(System::String* name)
{
    if (m_MemberChanged == nullptr)
        return;
    for (int32_t i = 0; i < m_MemberChanged->GetCount(); ++i)
        m_MemberChanged->Get(i)->Invoke(this, name);
}

// ---- members ----

JsonPropertyToken::JsonPropertyToken(System::String* name) : m_Name(name)
{
    if (name == nullptr)
        Runtime::ThrowArgumentNull("name");
}

JsonPropertyToken::JsonPropertyToken(System::String* name, System::Object* content) : JsonPropertyToken(name)
{
    // A member holds one value, so a sequence is wrapped in an array; anything else becomes a
    // single token. The delegated constructor has checked the name by now.
    if (IsSequenceContent(content))
        SetValue(Runtime::New<JsonArrayToken>(content));
    else
        SetValue(ToChildToken(content));
}

JsonPropertyToken::JsonPropertyToken(JsonPropertyToken* other) : m_Name(nullptr)
{
    if (other == nullptr)
        Runtime::ThrowArgumentNull("other");
    // Read through Name() because the other member's slot may hold a NamedLock instead of the
    // text. Copying the raw slot would make both members share one lock object.
    m_Name = other->Name();
    CopyChildrenOf(other);
}

JsonPropertyToken* JsonPropertyToken::Load(JsonReaderBase* reader)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    if (!TreeSupport::StartReader(reader))
        TreeSupport::ThrowGeneral("Error reading a member from the reader.");
    if (reader->TokenKind() != JsonTokenKind::PropertyName)
        TreeSupport::ThrowGeneral(std::string("Error reading a member from the reader: the current token is not a member name but ") +
                                  TreeSupport::TokenKindName(reader->TokenKind()) + ".");
    JsonPropertyToken* property = Runtime::New<JsonPropertyToken>(Runtime::Cast<System::String>(reader->Value()));
    property->SetLineInfo(reader);
    property->FillFrom(reader);
    return property;
}

// Stores a null token for null, so a member set through here has a value. The first value goes in
// through InsertChild, which notifies no one; later ones go through SetChild, which tells the
// parent object.
void JsonPropertyToken::SetValue(JsonToken* value)
{
    if (value == nullptr)
        value = JsonValueToken::CreateNull();
    if (Value() == nullptr)
        InsertChild(0, value);
    else
        SetChild(0, value);
}

// The caller must know that the slot already holds a NamedLock, as the cast is not checked.
System::String* JsonPropertyToken::NameBesideLock(System::Object* held)
{
    return static_cast<NamedLock*>(held)->Name();
}

System::Object* JsonPropertyToken::LockObject()
{
    // The name slot turns into the name and its lock object once, by compare-and-set: a
    // concurrent first request that loses takes the winner's.
    std::atomic_ref<System::Object*> slot(m_Name);
    System::Object* current = slot.load();
    // The class of the held object tells the state of the slot: a text means that no lock has been
    // requested yet.
    if (Runtime::GetObjectClass(current) != Runtime::ClassOf<System::String>())
        return static_cast<NamedLock*>(current)->Lock();
    NamedLock* fresh = Runtime::New<NamedLock>(static_cast<System::String*>(current), Runtime::New<System::Object>());
    if (slot.compare_exchange_strong(current, fresh))
        return fresh->Lock();
    // The failed exchange has loaded the winner's object into current. The slot changes only once,
    // from text to NamedLock, so the cast holds.
    return static_cast<NamedLock*>(current)->Lock();
}

JsonToken* JsonPropertyToken::Clone()
{
    return Runtime::New<JsonPropertyToken>(this);
}

bool JsonPropertyToken::DeepEquals(JsonToken* other)
{
    JsonPropertyToken* property = Runtime::As<JsonPropertyToken>(other);
    return property != nullptr && System::String::CompareOrdinal(Name(), property->Name()) == 0 && SameChildren(property);
}

int32_t JsonPropertyToken::DeepHash()
{
    // Lives until the method returns and so covers the recursion into nested values below.
    DepthGuard guard;
    const int32_t hash = Name()->GetHashCode();
    JsonToken* value = Value();
    return value == nullptr ? hash : hash ^ value->DeepHash();
}

// Position 0 is the only one accepted, even while the member is empty; it then gives null.
JsonToken* JsonPropertyToken::ChildAt(int32_t index)
{
    if (index != 0)
        Runtime::ThrowArgumentOutOfRange("index");
    return Value();
}

void JsonPropertyToken::SetChild(int32_t index, JsonToken* token)
{
    if (index != 0)
        Runtime::ThrowArgumentOutOfRange("index");
    // An unchanged value ends here, so handlers do not run for an assignment that alters nothing.
    if (IsUnchanged(Value(), token))
        return;
    // Replaced before the handlers run, so they read the new value. A member that is not inside an
    // object has no one to tell.
    JsonContainerToken::SetChild(0, token);
    if (JsonObjectToken* object = Runtime::As<JsonObjectToken>(Parent()))
        object->NotifyMemberChanged(Name());
}

// The index is ignored because the single value can only go to position 0. A second value raises
// instead of replacing the first.
void JsonPropertyToken::InsertChild(int32_t index, JsonToken* token)
{
    (void)index;
    if (Value() != nullptr)
    {
        const std::string message = TreeSupport::ClassNameOf(this) + " cannot have multiple values.";
        TreeSupport::ThrowGeneral(message);
    }
    if (!ChildrenLinked())
    {
        JsonContainerToken::InsertChild(0, token);
        return;
    }
    // The container's insert into an empty list, without the list.
    token = PrepareChild(token);
    CheckChild(token, nullptr);
    AppendChecked(token, nullptr);
}

namespace
{
// The shared refusal of the three removing overrides below: a member's value can be replaced
// through SetValue or SetChild but not taken away. The noreturn mark lets RemoveChild, which
// returns a bool, end without a return statement.
[[noreturn]] void ThrowPropertyValueRemoval(const JsonPropertyToken* property)
{
    TreeSupport::ThrowGeneral("Cannot add or remove items from " + TreeSupport::ClassNameOf(property) + ".");
}
} // namespace

void JsonPropertyToken::RemoveChildAt(int32_t index)
{
    (void)index;
    ThrowPropertyValueRemoval(this);
}

bool JsonPropertyToken::RemoveChild(JsonToken* token)
{
    (void)token;
    ThrowPropertyValueRemoval(this);
}

void JsonPropertyToken::ClearChildren()
{
    ThrowPropertyValueRemoval(this);
}

void JsonPropertyToken::WriteTo(JsonWriterBase* writer)
{
    writer->WriteMemberName(Name());
    // The name is already written and needs a value after it, so an empty member is written as
    // null to keep the output well formed.
    if (JsonToken* value = Value())
        value->WriteTo(writer);
    else
        writer->WriteNull();
}
} // namespace Json

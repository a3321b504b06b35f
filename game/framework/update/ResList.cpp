/*
 * Converts resource lists and server lists between JSON text and objects, and reads and writes
 * their files. Loading goes from file bytes to text, to a token tree, to entries; saving runs the
 * other way, with optional encryption between text and bytes. Wrong shapes are raised through one
 * helper that does not return, so the parsing code can use a checked token at once. Load does no
 * decryption, so it suits files that were saved without encrypt.
 */
#include "game/framework/update/ResList.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "game/framework/update/ResPath.h"
#include "game/lib/json/JsonTokenKind.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/FileSystemEntries.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

namespace
{
using Json::JsonArrayToken;
using Json::JsonObjectToken;
using Json::JsonToken;
using Json::JsonTreeKind;
using Json::JsonValueToken;

System::String* ListName(const char* text)
{
    return System::String::NewUtf8(text);
}

[[noreturn]] void ThrowListShape(const char* what)
{
    Runtime::ThrowFormat((std::string("Resource list: ") + what).c_str());
}

// The kind has to be checked first because static_cast tests nothing. A null token raises just
// like a token of another kind.
JsonObjectToken* AsListObject(JsonToken* token, const char* what)
{
    if (token == nullptr || token->Kind() != JsonTreeKind::Object)
        ThrowListShape(what);
    return static_cast<JsonObjectToken*>(token);
}

// An absent member and an explicit JSON null both give null. A value of another kind, such as
// "version": 3, raises with the member's name in the message.
System::String* TextMember(JsonObjectToken* object, const char* name)
{
    JsonToken* token = object->ValueOf(ListName(name));
    if (token == nullptr || token->Kind() == JsonTreeKind::Null)
        return nullptr;
    if (token->Kind() != JsonTreeKind::String)
        ThrowListShape(name);
    return static_cast<System::String*>(static_cast<JsonValueToken*>(token)->Value());
}

// Absent and null both give 0, so a caller cannot tell them from a stored 0. Text is not
// converted: "size": "12" raises, "size": 12 gives 12.
int64_t NumberMember(JsonObjectToken* object, const char* name)
{
    JsonToken* token = object->ValueOf(ListName(name));
    if (token == nullptr || token->Kind() == JsonTreeKind::Null)
        return 0;
    if (token->Kind() != JsonTreeKind::Integer)
        ThrowListShape(name);
    return System::Convert::ToInt64(static_cast<JsonValueToken*>(token)->Value());
}

// Null text is written as an explicit JSON null, which TextMember reads back as null, so a null
// field survives a save and a load.
JsonToken* TextToken(System::String* text)
{
    return text == nullptr ? static_cast<JsonToken*>(JsonValueToken::CreateNull()) : JsonValueToken::FromText(text);
}

// The whole file as text: UTF-8 (its byte-order mark skipped) unless a UTF-16 mark says otherwise.
System::String* ReadListFileText(System::String* path)
{
    auto* file = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    std::vector<uint8_t> bytes;
    try
    {
        System::ArrayOf<uint8_t>* piece = System::ArrayOf<uint8_t>::New(65536);
        // Read may deliver fewer bytes than the buffer holds, so only the first got bytes are
        // appended; a result of 0 ends the loop.
        for (int32_t got; (got = file->Read(piece, 0, piece->GetLength())) > 0;)
            bytes.insert(bytes.end(), piece->Data(), piece->Data() + got);
    }
    catch (System::Exception*)
    {
        file->Close();
        // The bare throw passes on the same exception once the file is closed.
        throw;
    }
    file->Close();
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
    {
        const bool little = bytes[0] == 0xFF;
        std::u16string units;
        // Starts behind the two mark bytes and joins pairs: 41 00 in little-endian order and 00 41
        // in big-endian order both give 0x0041. The test on i + 1 drops an odd last byte instead
        // of reading past the end.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(little ? char16_t(bytes[i] | bytes[i + 1] << 8) : char16_t(bytes[i] << 8 | bytes[i + 1]));
        return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
    }
    // The size test comes first, so a file of fewer than three bytes is never indexed too far and
    // is taken as text from its first byte.
    size_t start = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    return System::String::NewUtf8(reinterpret_cast<const char*>(bytes.data() + start),
                                   static_cast<int32_t>(bytes.size() - start));
}

// Creates or truncates the file and writes the text's UTF-8 bytes; the file is closed on every
// path. With markPath, the path is marked as excluded from backups before closing.
void WriteListFileText(System::String* path, System::String* text, bool markPath)
{
    auto* file = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Create, System::IO::FileAccess::Write);
    try
    {
        // Encoded before the array is made because the array needs the byte count, which is larger
        // than the character count once the text leaves ASCII.
        const std::string utf8 = System::String::ToUtf8(text);
        System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(utf8.size()));
        std::copy(utf8.begin(), utf8.end(), bytes->Data());
        file->Write(bytes, 0, bytes->GetLength());
        if (markPath)
            NuvraEngine::iOS::Device::SetNoBackupFlag(path);
    }
    catch (System::Exception*)
    {
        file->Close();
        throw;
    }
    file->Close();
}
} // namespace

void ResEntry::RegisterClass(Runtime::ClassBuilder<ResEntry>& builder)
{
    builder.Field("tag", &ResEntry::tag, Runtime::kFieldPublic);
    builder.Field("path", &ResEntry::path, Runtime::kFieldPublic);
    builder.Field("group", &ResEntry::group, Runtime::kFieldPublic);
    builder.Field("value", &ResEntry::value, Runtime::kFieldPublic);
    builder.Field("size", &ResEntry::size, Runtime::kFieldPublic);
}

void ResServerEntry::RegisterClass(Runtime::ClassBuilder<ResServerEntry>& builder)
{
    builder.Field("key", &ResServerEntry::key, Runtime::kFieldPublic);
    builder.Field("folder", &ResServerEntry::folder, Runtime::kFieldPublic);
}

// The table exists from construction on, so the other methods use it without a null check.
ResList::ResList()
{
    version = System::String::GetEmpty();
    entries = Runtime::New<EntryTable>();
}

void ResList::AddEntry(System::String* name, ResEntry* entry)
{
    // A System::Exception raised while adding ends here as a log line, so a caller filling a list
    // in a loop goes on with the next name. Nothing is returned, so the caller cannot tell that an
    // entry was left out.
    try
    {
        if (entries->ContainsKey(name))
        {
            NuvraEngine::Debug::LogWarning(System::String::Concat(ListName("Resource list: duplicate entry "), name));
            return;
        }
        entries->Add(name, entry);
    }
    catch (System::Exception*)
    {
        NuvraEngine::Debug::LogError(System::String::Concat(ListName("Resource list: cannot add entry "), name));
    }
}

ResList* ResList::FromJson(System::String* text)
{
    JsonObjectToken* root = AsListObject(JsonToken::Parse(text), "not an object");
    ResList* list = Runtime::New<ResList>();
    // A missing or null version keeps the empty text set by the constructor.
    if (System::String* version = TextMember(root, "version"))
        list->version = version;
    JsonToken* table = root->ValueOf(ListName("entries"));
    // A document without entries is valid and gives an empty list; callers that need content must
    // check the count themselves.
    if (table == nullptr || table->Kind() == JsonTreeKind::Null)
        return list;
    JsonObjectToken* members = AsListObject(table, "entries");
    for (JsonToken* member : members->Members())
    {
        auto* property = static_cast<Json::JsonPropertyToken*>(member);
        JsonObjectToken* fields = AsListObject(property->Value(), "entry");
        // An entry written as {} is accepted: its three texts are null and both numbers are 0.
        // Code that uses the group or path must therefore expect null.
        ResEntry* entry = Runtime::New<ResEntry>(TextMember(fields, "tag"), TextMember(fields, "path"),
                                                 TextMember(fields, "group"), NumberMember(fields, "value"),
                                                 NumberMember(fields, "size"));
        // A JSON object keeps one member per name: the first entry of a name stays.
        if (!list->entries->ContainsKey(property->Name()))
            list->entries->Add(property->Name(), entry);
    }
    return list;
}

// Every value in the table must be a real entry, since its fields are read without a check. Each
// member is written even when null or 0, so all entries have the same five members.
System::String* ResList::ToJson(ResList* list)
{
    auto* root = Runtime::New<JsonObjectToken>();
    root->AddMember(ListName("version"), TextToken(list->version));
    auto* table = Runtime::New<JsonObjectToken>();
    for (const auto& pair : *list->entries)
    {
        auto* fields = Runtime::New<JsonObjectToken>();
        ResEntry* entry = pair.value;
        fields->AddMember(ListName("tag"), TextToken(entry->tag));
        fields->AddMember(ListName("path"), TextToken(entry->path));
        fields->AddMember(ListName("group"), TextToken(entry->group));
        fields->AddMember(ListName("value"), JsonValueToken::FromInt64(entry->value));
        fields->AddMember(ListName("size"), JsonValueToken::FromInt64(entry->size));
        table->AddMember(pair.key, fields);
    }
    root->AddMember(ListName("entries"), table);
    return root->ToText(Json::WriterFormatting::Indented);
}

// Errors from opening, reading and parsing all reach the caller; no empty list is returned in
// their place.
ResList* ResList::Load(System::String* path)
{
    return FromJson(ReadListFileText(path));
}

void ResList::SaveTo(ResList* list, System::String* folder, System::String* fileName, bool encrypt)
{
    if (!System::IO::Directory::Exists(folder))
        System::IO::Directory::CreateDirectory(folder);
    System::String* path = System::String::Concat(System::String::Concat(folder, ListName("/")), fileName);
    // The text is built, and encrypted if asked, before the file is opened with Create, so a
    // failure in either step leaves an existing file as it was.
    System::String* text = ToJson(list);
    if (encrypt)
        text = ResPath::EncryptText(text);
    WriteListFileText(path, text, false);
}

void ResList::RegisterClass(Runtime::ClassBuilder<ResList>& builder)
{
    builder.Field("version", &ResList::version, Runtime::kFieldPublic);
    builder.Field("entries", &ResList::entries, Runtime::kFieldPublic);
}

System::ArrayOf<ResServerEntry>* ResServerList::FromJson(System::String* text)
{
    JsonToken* root = JsonToken::Parse(text);
    if (root == nullptr || root->Kind() != JsonTreeKind::Array)
        ThrowListShape("server list is not an array");
    auto* array = static_cast<JsonArrayToken*>(root);
    auto* entries = System::ArrayOf<ResServerEntry>::New(array->Count());
    int32_t i = 0;
    // An empty array returns before its children are asked for.
    if (array->Count() == 0)
        return entries;
    for (JsonToken* item : array->Children())
    {
        JsonObjectToken* fields = AsListObject(item, "server entry");
        // The result was sized from Count, and i moves once per child, so the slots match the
        // document's order. A missing key or folder is stored as null.
        entries->At(i++) = ResServerEntry{TextMember(fields, "key"), TextMember(fields, "folder")};
    }
    return entries;
}

System::String* ResServerList::ToJson(System::ArrayOf<ResServerEntry>* list)
{
    auto* root = Runtime::New<JsonArrayToken>();
    for (const ResServerEntry& entry : *list)
    {
        auto* fields = Runtime::New<JsonObjectToken>();
        fields->AddMember(ListName("key"), TextToken(entry.key));
        fields->AddMember(ListName("folder"), TextToken(entry.folder));
        root->Add(fields);
    }
    return root->ToText(Json::WriterFormatting::Indented);
}

// Gives other code the file-local writer for text that is already finished; nothing is encrypted
// here.
void ResList::WriteText(System::String* path, System::String* text, bool markNoBackup)
{
    WriteListFileText(path, text, markNoBackup);
}

void RegisterResListClasses(Runtime::Image* image)
{
    Runtime::RegisterClass<ResEntry, System::Object>(image, "", "ResEntry");
    Runtime::RegisterClass<ResList, System::Object>(image, "", "ResList");
    // ResServerEntry is a plain struct stored by value in its array and has no System::Object
    // base, hence the separate registration call.
    Runtime::RegisterValueType<ResServerEntry>(image, "", "ResServerEntry");
}

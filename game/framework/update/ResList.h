// The resource lists and the server list of the content update, as JSON texts.
//
// ResList: "version" (text, empty in a new list) and "entries" (an object whose member names are
// the entry names and whose values are ResEntry objects). ResEntry: "tag" (text, carried
// through), "path" (the entry's built-in resource path), "group" (the downloadable group that
// carries it), "value" (64-bit; a different value means the entry changed), "size" (64-bit,
// bytes the download adds). The server list is an array of ResServerEntry objects: "key" (a
// build's server-list key) and "folder" (the content folder that serves it). Members read by
// name; a missing member keeps its default; a document of another shape, a member of the wrong
// kind or malformed text raises FormatException (the JSON reader's own errors pass through).
// Written lists are indented. The main list is stored encrypted (ResPath::EncryptText).
// Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Image;
}
namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class ResEntry final : public System::Object
{
public:
    ResEntry() {}
    ResEntry(System::String* tagText, System::String* pathText, System::String* groupText, int64_t valueNumber,
             int64_t sizeNumber)
        : tag(tagText), path(pathText), group(groupText), value(valueNumber), size(sizeNumber)
    {
    }

    System::String* tag = nullptr;
    System::String* path = nullptr;
    System::String* group = nullptr;
    int64_t value = 0;
    int64_t size = 0;

    static void RegisterClass(Runtime::ClassBuilder<ResEntry>& builder);
};

struct ResServerEntry
{
    System::String* key;
    System::String* folder;

    static void RegisterClass(Runtime::ClassBuilder<ResServerEntry>& builder);
};

class ResList final : public System::Object
{
public:
    using EntryTable = System::Collections::Generic::Dictionary<System::String*, ResEntry*>;

    ResList();

    System::String* get_Version() const { return version; }
    void set_Version(System::String* text) { version = text; }
    EntryTable* get_Entries() const { return entries; }

    // A name already present logs a warning and keeps the first entry; never throws (a failure
    // is logged as an error).
    void AddEntry(System::String* name, ResEntry* entry);

    static ResList* FromJson(System::String* text);
    static System::String* ToJson(ResList* list);
    // The file at path (UTF-8 unless it starts with a UTF-16 byte-order mark).
    static ResList* Load(System::String* path);
    // Writes "<folder>/<fileName>" (folder made when missing), UTF-8 without byte-order mark,
    // encrypted when asked.
    static void SaveTo(ResList* list, System::String* folder, System::String* fileName, bool encrypt);
    // Creates or truncates the file with the text's UTF-8 bytes (closed on every path); with
    // markNoBackup the file is marked as excluded from backups.
    static void WriteText(System::String* path, System::String* text, bool markNoBackup);

    static void RegisterClass(Runtime::ClassBuilder<ResList>& builder);

private:
    System::String* version;
    EntryTable* entries;
};

class ResServerList
{
public:
    static System::ArrayOf<ResServerEntry>* FromJson(System::String* text);
    static System::String* ToJson(System::ArrayOf<ResServerEntry>* list);
};

// Registers the list classes in the game's image.
void RegisterResListClasses(Runtime::Image* image);

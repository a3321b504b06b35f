// Records kept as files in the persistent data folder: the path, a saved record read back, and
// the refusals of an empty key or name.
#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/features/battle/RecordFiles.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// Key, then a 32-bit count.
class NoteRecord final : public TableRecord<System::String*>
{
public:
    // The fields carry no names or tags, so Read must take them in this same order: the string
    // first, then the count.
    void Write(System::IO::BinaryWriter* writer) override
    {
        writer->Write(key);
        writer->Write(count);
    }
    void Read(System::IO::BinaryReader* reader) override
    {
        key = reader->ReadString();
        count = reader->ReadInt32();
    }

    int32_t count = 0;
};

// A null key stays null instead of becoming an empty string, so the refusal test can try both
// cases.
NoteRecord* Note(const char* key, int32_t count)
{
    NoteRecord* record = Runtime::New<NoteRecord>();
    record->key = key == nullptr ? nullptr : System::String::NewUtf8(key);
    record->count = count;
    return record;
}

class RecordFilesTest : public testing::Test
{
protected:
    RecordFilesTest()
    {
        RegisterGenericClasses();
        RegisterTestClass<NoteRecord, TableRecord<System::String*>>("NoteRecord");
        // Taken before SetDocumentsFolder replaces it, since the destructor has to restore this
        // value for whatever runs next in the process.
        previous = GetDocumentsFolder();
        // The process id keeps test runs going on side by side out of each other's folder. Tests
        // in one process share the name, so the removal in the destructor is what gives the next
        // one an empty folder.
        folder = std::filesystem::temp_directory_path() / ("nuvra-record-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        SetDocumentsFolder(folder.string());
    }
    ~RecordFilesTest() override
    {
        SetDocumentsFolder(previous);
        std::filesystem::remove_all(folder);
    }

    std::string previous;
    std::filesystem::path folder;
};

TEST_F(RecordFilesTest, ARecordIsStoredAloneUnderItsNameInThePersistentFolder)
{
    System::String* path = RecordFiles::GetPath(System::String::NewUtf8("notes.dat"));
    EXPECT_EQ(System::String::ToUtf8(path), (folder / "notes.dat").string());
    ASSERT_TRUE(RecordFiles::Save(Note("last", 7), System::String::NewUtf8("notes.dat")));
    std::ifstream file(folder / "notes.dat", std::ios::binary);
    // The bytes are read with a plain stream rather than through RecordFiles, so the test checks
    // what is really on disk. Loading them into a RecordTable then shows that the file has the
    // table's own format, holding one record found by its key.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto* table = Runtime::New<RecordTable<System::String*, NoteRecord>>();
    auto* managed = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), managed->Data());
    table->Load(managed);
    NoteRecord* read = nullptr;
    ASSERT_TRUE(table->TryGetValue(System::String::NewUtf8("last"), read));
    EXPECT_EQ(read->count, 7);
    EXPECT_EQ(table->GetCount(), 1);
}

TEST_F(RecordFilesTest, AnEmptyKeyOrNameStoresNothing)
{
    EXPECT_FALSE(RecordFiles::Save(Note("", 1), System::String::NewUtf8("a.dat")));
    EXPECT_FALSE(RecordFiles::Save(Note(nullptr, 1), System::String::NewUtf8("b.dat")));
    EXPECT_FALSE(RecordFiles::Save(Note("key", 1), System::String::NewUtf8("")));
    // The record type is spelled out because a bare nullptr gives the template nothing to deduce
    // it from.
    EXPECT_FALSE(RecordFiles::Save<NoteRecord>(nullptr, System::String::NewUtf8("c.dat")));
    // A false result alone would not reveal a file created before the refusal; the empty folder
    // rules that out for all four calls.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}
} // namespace

/*
 * These tests parse resource lists and server lists from JSON, write them back and parse the
 * result again, so that reader and writer are held to the same member names. The file tests save
 * lists plain and encrypted under a temporary folder and compare what is on disk. The fixture
 * points the process-wide documents folder into that temporary folder, because
 * ResUpdater::SaveListText takes a bare name and picks the place itself.
 */
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResUpdater.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
System::String* ListText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}
std::string ListUtf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

class ResListTest : public testing::Test
{
protected:
    ResListTest()
    {
        m_Folder = (std::filesystem::temp_directory_path() / ("reslist-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(m_Folder + "/Documents");
        SetDocumentsFolder(m_Folder + "/Documents");
    }
    ~ResListTest() override
    {
        // The setting outlives the fixture, so it is reset before the folder it names is deleted;
        // later tests in the process would otherwise be sent to a missing folder.
        SetDocumentsFolder("");
        std::filesystem::remove_all(m_Folder);
    }
    std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string m_Folder;
};

// The hero's value is 2^53 + 1, the first whole number a double cannot hold. Parsing it through a
// double would give 9007199254740992 and fail the checks. The map entry leaves out tag, path and
// size.
const char* kSampleList = R"({"version":"7","entries":{
  "hero":{"tag":"t","path":"Models/hero","group":"models","value":9007199254740993,"size":2048},
  "map":{"group":"maps","value":-5}}})";
} // namespace

TEST_F(ResListTest, ListsReadByMemberNameAndWriteIndented)
{
    ResList* list = ResList::FromJson(ListText(kSampleList));
    EXPECT_EQ(ListUtf8(list->get_Version()), "7");
    ASSERT_EQ(list->get_Entries()->GetCount(), 2);
    ResEntry* hero = list->get_Entries()->Get(ListText("hero"));
    EXPECT_EQ(ListUtf8(hero->path), "Models/hero");
    EXPECT_EQ(ListUtf8(hero->group), "models");
    EXPECT_EQ(hero->value, 9007199254740993);
    EXPECT_EQ(hero->size, 2048);
    // Missing members keep their defaults.
    ResEntry* map = list->get_Entries()->Get(ListText("map"));
    EXPECT_EQ(map->tag, nullptr);
    EXPECT_EQ(map->size, 0);

    const std::string written = ListUtf8(ResList::ToJson(list));
    EXPECT_NE(written.find('\n'), std::string::npos);
    ResList* again = ResList::FromJson(ListText(written));
    // The big value has to survive writing as well as reading, digit for digit.
    EXPECT_EQ(again->get_Entries()->Get(ListText("hero"))->value, 9007199254740993);
    EXPECT_EQ(ListUtf8(again->get_Entries()->Get(ListText("map"))->group), "maps");

    EXPECT_EQ(ResList::FromJson(ListText(R"({"version":"1","entries":{}})"))->get_Entries()->GetCount(), 0);
    EXPECT_EQ(ListUtf8(Runtime::New<ResList>()->get_Version()), "");
    // Valid JSON of the wrong shape must throw just like broken text: an array as the root or as
    // the entries, text where a number belongs, a number in place of an entry.
    for (const char* bad : {"[]", R"({"entries":[]})", R"({"entries":{"a":{"value":"x"}}})", R"({"entries":{"a":3}})",
                            "{\"version\":", "nonsense"})
        EXPECT_THROW(ResList::FromJson(ListText(bad)), System::Exception*) << bad;
}

TEST_F(ResListTest, AddEntryKeepsTheFirstOfAName)
{
    ResList* list = Runtime::New<ResList>();
    list->AddEntry(ListText("a"), Runtime::New<ResEntry>(nullptr, nullptr, ListText("g1"), 1, 10));
    // The second add is dropped without a throw, so the entry count stays at one and the first
    // value stands.
    list->AddEntry(ListText("a"), Runtime::New<ResEntry>(nullptr, nullptr, ListText("g2"), 2, 20));
    ASSERT_EQ(list->get_Entries()->GetCount(), 1);
    EXPECT_EQ(list->get_Entries()->Get(ListText("a"))->value, 1);
}

TEST_F(ResListTest, ServerListsAreArraysOfKeysAndFolders)
{
    // Both elements have the key 1001 and both are kept in order, since this is an array; a
    // ResList, keyed by name, would hold one.
    System::ArrayOf<ResServerEntry>* servers =
        ResServerList::FromJson(ListText(R"([{"key":"1001","folder":"v3"},{"key":"1001","folder":"v4"}])"));
    ASSERT_EQ(servers->GetLength(), 2);
    EXPECT_EQ(ListUtf8(servers->At(0).folder), "v3");
    EXPECT_EQ(ListUtf8(ResServerList::FromJson(ResServerList::ToJson(servers))->At(1).folder), "v4");
    EXPECT_THROW(ResServerList::FromJson(ListText(R"({"key":"1"})")), System::Exception*);
}

TEST_F(ResListTest, FilesAreSavedPlainOrEncryptedAndLoaded)
{
    ResList* list = ResList::FromJson(ListText(kSampleList));
    const std::string folder = m_Folder + "/lists/nested";
    ResList::SaveTo(list, ListText(folder), ListText("plain.json"), false);
    // Neither lists nor nested exists beforehand, so saving has to create the missing folders on
    // the way.
    ResList::SaveTo(list, ListText(folder), ListText("main.json"), true);
    EXPECT_EQ(Read(folder + "/plain.json"), ListUtf8(ResList::ToJson(list)));
    // The encrypted file is itself text, which lets it pass through a string, and decrypting it
    // gives exactly the plain file's bytes.
    EXPECT_EQ(ListUtf8(ResPath::DecryptText(ListText(Read(folder + "/main.json")))), Read(folder + "/plain.json"));
    EXPECT_EQ(ResList::Load(ListText(folder + "/plain.json"))->get_Entries()->GetCount(), 2);

    // A byte-order mark is skipped; a missing file throws.
    std::ofstream(m_Folder + "/bom.json", std::ios::binary) << "\xEF\xBB\xBF" << R"({"version":"b"})";
    EXPECT_EQ(ListUtf8(ResList::Load(ListText(m_Folder + "/bom.json"))->get_Version()), "b");
    EXPECT_THROW(ResList::Load(ListText(m_Folder + "/none.json")), System::Exception*);

    // The name comes without folder or extension: mainlist ends up as mainlist.json in the
    // documents folder.
    ResUpdater::SaveListText(ListText("mainlist"), ListText("{}"), true);
    EXPECT_EQ(ListUtf8(ResPath::DecryptText(ListText(Read(m_Folder + "/Documents/mainlist.json")))), "{}");
}

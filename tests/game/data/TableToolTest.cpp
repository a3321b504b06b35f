// The table writer's files against hand-laid bytes, and nuvra-tables run as a child process.
#include "tests/support/ShellQuoted.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TimedEventTableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace
{
std::string TablesTool()
{
    return ShellQuoted((std::filesystem::read_symlink("/proc/self/exe").parent_path() / NUVRA_TABLES_TOOL_PATH)
                           .lexically_normal()
                           .string());
}

// Runs the command and answers its standard output; status receives the exit status.
std::string RunTool(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        status = -1;
        return output;
    }
    char buffer[256];
    while (size_t read = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, read);
    status = pclose(pipe);
    return output;
}
} // namespace

// Two equal rows whose padding holds different bytes (the time-limited event rows have padding
// between their fields) make the same file, the padding written as zeros.
TEST(TableToolTest, ARowFileWritesThePaddingOfItsRowsAsZeros)
{
    alignas(TimedEventRecord) unsigned char zeros[sizeof(TimedEventRecord)];
    alignas(TimedEventRecord) unsigned char ones[sizeof(TimedEventRecord)];
    std::memset(zeros, 0x00, sizeof zeros);
    std::memset(ones, 0xFF, sizeof ones);
    std::vector<TimedEventRecord> first(1);
    std::vector<TimedEventRecord> second(1);
    std::memcpy(static_cast<void*>(first.data()), new (zeros) TimedEventRecord, sizeof(TimedEventRecord));
    std::memcpy(static_cast<void*>(second.data()), new (ones) TimedEventRecord, sizeof(TimedEventRecord));
    first[0].id = second[0].id = 7;
    first[0].dailyLimit = second[0].dailyLimit = 1;
    ASSERT_EQ(first, second);
    const std::vector<uint8_t> file = TimedEventTableFile(first);
    EXPECT_EQ(file, TimedEventTableFile(second));
    // Every byte of the row but the id's and the daily limit's is 0.
    ASSERT_EQ(file.size(), 4 + sizeof(TimedEventRecord));
    EXPECT_EQ(std::count(file.begin() + 4, file.end(), uint8_t{0}), static_cast<long>(sizeof(TimedEventRecord)) - 2);
}

TEST(TableToolTest, WritesTheFileFormatByteForByte)
{
    const std::vector<uint8_t> example = {1, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0x48, 0, 0x69, 0};
    EXPECT_EQ(WriteTextTableFile({{7, u"Hi"}}, false), example);
    EXPECT_EQ(WriteTextTableFile({}, false), (std::vector<uint8_t>{0, 0, 0, 0}));

    TableFileWriter writer(2);
    writer.WriteUInt8(0xAB);
    writer.WriteUInt16(0x1234);
    writer.WriteInt32(-2);
    writer.WriteTextBytes(5, {0x41, 0, 0x42, 0, 0x43});
    EXPECT_EQ(writer.GetBytes(), (std::vector<uint8_t>{2, 0, 0, 0, 0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 5, 0,
                                                       0x41, 0, 0x42, 0, 0x43}));
    EXPECT_EQ(Utf8ToUtf16("H\xC3\xAF\xF0\x9F\x98\x80"), u"H\u00EF\U0001F600");
    EXPECT_EQ(Utf8ToUtf16("\xFF"), u"\uFFFD");
}

TEST(TableToolTest, DumpPrintsTheRowsAsTheLoaderReadsThem)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("nuvra-tables-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string compressed = (folder / "texts.bytes").string();
    const std::string plain = (folder / "plain.bytes").string();
    int status = 0;
    RunTool(TablesTool() + " text " + compressed + " -z 7 Hi", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(RunTool(TablesTool() + " dump " + compressed, status), "7 \"Hi\"\n");
    EXPECT_EQ(status, 0);

    // A hand-laid file with a spare byte: the loader's error, no rows.
    {
        std::ofstream out(plain, std::ios::binary);
        const char bytes[] = {1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 9};
        out.write(bytes, sizeof(bytes));
    }
    EXPECT_EQ(RunTool(TablesTool() + " dump " + plain + " 2>/dev/null", status), "");
    EXPECT_NE(status, 0);
    std::filesystem::remove_all(folder);
}

TEST(TableToolTest, RecordPrintsTheFieldsTheRecordCodecReads)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nuvra-tables-record-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "record.bytes").string();
    {
        // An OwnedItemGroup cut after its name: state 3, value -2, name "Ab" padded to 16.
        std::ofstream out(file, std::ios::binary);
        std::vector<char> bytes = {3, -2, -1, -1, -1, 'A', 0, 'b', 0};
        bytes.resize(5 + 32, 0);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    int status = 0;
    const std::string output = RunTool(TablesTool() + " record OwnedItemGroup " + file, status);
    EXPECT_EQ(status, 0);
    // The text as the codec reads it: its 16 code units, padding included.
    std::string name = "name=\"Ab";
    for (int32_t i = 0; i < 14; ++i)
        name += "\\0";
    EXPECT_EQ(output.rfind("state=3\nvalue=-2\n" + name + "\"\nslots[0].state=0\nslots[0].item.id=0\n", 0), 0u) << output;
    // Both slots, each item with its attribute block and five parts.
    EXPECT_NE(output.find("slots[1].item.attrs.attr23=0\nslots[1].item.parts[0].wordA=0\n"), std::string::npos);
    EXPECT_NE(output.find("slots[1].item.parts[4].wordB=0\n"), std::string::npos);
    EXPECT_EQ(output.find("parts[5]"), std::string::npos);

    RunTool(TablesTool() + " record NoSuchRecord " + file + " 2>/dev/null", status);
    EXPECT_NE(status, 0);
    RunTool(TablesTool() + " record ActorSpawnInfo " + file + " 2>/dev/null", status);
    EXPECT_NE(status, 0);
    std::filesystem::remove_all(folder);
}

TEST(TableToolTest, AGeneratedFolderLoadsThroughTheStoresAndAnswersLookups)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nuvra-table-folder-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    RunTool(TablesTool() + " gen " + folder.string() + " -scale 2", status);
    ASSERT_EQ(status, 0);

    const std::string loaded = RunTool(TablesTool() + " load " + folder.string(), status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(loaded.find("EntryTable stored rows 6\n"), std::string::npos) << loaded;
    // The JSON kinds (the compressed asset, the two downloads from below "tables/") declare no
    // row count; every table counts.
    EXPECT_NE(loaded.find("ActionTimingTable stored rows -1\n"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("DataTable04 stored rows -1\n"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("NoticeTable stored rows -1\n"), std::string::npos) << loaded;
    // The lineup, craft and task tables (their own table files) count after the start-up loads.
    EXPECT_NE(loaded.find("BondTable stored rows 6\n"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("EntryRecordTable stored rows 6\n"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("EntryRecordTable stored rows 6\nRecipeTable stored rows 6\nPriceTable stored rows 6\n"
                          "KindRuleTable stored rows 6\nDailyTaskTable stored rows 8\nTimeWindowTable stored rows 6\n"
                          "FeatureMenuTable stored rows 7\nUpgradeEntryTable stored rows 6\nRosterBonusTable stored rows 3\n"),
              std::string::npos)
        << loaded;
    EXPECT_NE(loaded.find("PageLayoutTable stored rows 15\nRefineTargetTable stored rows 3\nGradeRequirementTable stored rows 12\n"
                          "StageRecordTable stored rows 108\nItemGroupTable stored rows 3\nItemGroupKeyTable stored rows 1\n"
                          "FeatureEntryTable stored rows 4\nModelRecordTable stored rows 2\nItemAppearanceTable stored rows 6\n"
                          "AppearanceTable stored rows 6\nEnhanceTable stored rows 3\nTimedEventTable stored rows 2\n"
                          "RuleTable stored rows 2\nItemUseRuleTable stored rows 2\n"),
              std::string::npos) << loaded;
    EXPECT_NE(loaded.find("CharacterNodeDetailTable stored rows 1\nRewardTable stored rows 4\nActivityDefTable stored rows 7\n"
                          "ActivityLinkTable stored rows 3\nEffectRecordTable stored rows 1\n"
                          "CharacterNodeListTable stored rows 1\nTemplateNodeTable stored rows 1\nCollectionEntryTable stored rows 1\n"
                          "CollectionSetTable stored rows 1\nFeatureSettingTable stored rows 1\nCameraShotSetTable stored rows 1\n"
                          "PreviewRowTable stored rows 1\nHelpTopicTable stored rows 4\nMapObjectTypeTable stored rows 2\n"
                          "SceneObjectDefTable stored rows 1\nSceneUnitTable stored rows 1\n"),
              std::string::npos) << loaded;
    // The step chain's steps, read by the chain's own load.
    EXPECT_NE(loaded.find("ChainStepTable stored rows 5\n"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("tables 140/140\n"), std::string::npos) << loaded;

    // A damaged table file and a download that does not decode are not stored and not counted.
    {
        std::ofstream damaged(folder / "DataTable05", std::ios::binary | std::ios::trunc);
        const char twoRowsNoBytes[] = {2, 0, 0, 0};
        damaged.write(twoRowsNoBytes, sizeof twoRowsNoBytes);
        std::ofstream cut(folder / "tables" / "NoticeTable.json", std::ios::binary | std::ios::trunc);
        cut << R"([{"key":1,"text":)";
        // Two upgrade levels whose second row is cut short.
        std::ifstream whole(folder / "UpgradeLevelTable", std::ios::binary);
        std::string levels((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        whole.close();
        levels[0] = 2;
        levels.resize(4 + 52 + 20);
        std::ofstream(folder / "UpgradeLevelTable", std::ios::binary | std::ios::trunc) << levels;
    }
    const std::string short1 = RunTool(TablesTool() + " load " + folder.string() + " 2>/dev/null", status);
    EXPECT_NE(short1.find("DataTable05 not stored rows 2\n"), std::string::npos) << short1;
    EXPECT_NE(short1.find("NoticeTable not stored rows -1\n"), std::string::npos) << short1;
    EXPECT_NE(short1.find("UpgradeLevelTable not stored rows 2\n"), std::string::npos) << short1;
    EXPECT_NE(short1.find("tables 137/140\n"), std::string::npos) << short1;

    // The first item's id, from the dump of its file, reads back through the lookup.
    const std::string dump = RunTool(TablesTool() + " dump EntryTable " + (folder / "EntryTable").string(), status);
    const size_t at = dump.find("[0].id=");
    ASSERT_NE(at, std::string::npos);
    const std::string id = dump.substr(at + 7, dump.find('\n', at) - at - 7);
    const std::string record = RunTool(TablesTool() + " lookup EntryTable " + id + " " + folder.string(), status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(record.find("id=" + id + "\nnameText="), std::string::npos) << record;
    RunTool(TablesTool() + " lookup DataTable99 1 " + folder.string() + " 2>/dev/null", status);
    EXPECT_NE(status, 0);

    // A lineup table written alone: its count, then 52 bytes a row; the load takes it whole.
    RunTool(TablesTool() + " write UpgradeLevelTable " + (folder / "UpgradeLevelTable").string() + " 4", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::filesystem::file_size(folder / "UpgradeLevelTable"), 4u + 4u * 52u);
    const std::string rewritten = RunTool(TablesTool() + " load " + folder.string() + " 2>/dev/null", status);
    EXPECT_NE(rewritten.find("UpgradeLevelTable stored rows 4\n"), std::string::npos) << rewritten;
    // A recipe table the same way: 52 bytes a row.
    RunTool(TablesTool() + " write RecipeTable " + (folder / "RecipeTable").string() + " 5", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::filesystem::file_size(folder / "RecipeTable"), 4u + 5u * 52u);
    // Its rows are keyed by a byte.
    RunTool(TablesTool() + " write BondTable " + (folder / "more").string() + " 256 2>/dev/null", status);
    EXPECT_NE(status, 0);
    std::filesystem::remove_all(folder);
}

TEST(TableToolTest, IdsPrintsTheReferencedIdsOfAFolderTableByTable)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nuvra-table-ids-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    RunTool(TablesTool() + " gen " + folder.string(), status);
    ASSERT_EQ(status, 0);
    const std::string output = RunTool(TablesTool() + " ids " + folder.string(), status);
    EXPECT_EQ(status, 0);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = output.find('\n'); end != std::string::npos; start = end + 1, end = output.find('\n', start))
        lines.push_back(output.substr(start, end - start));
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines.front().rfind("DataTable13: ", 0), 0u);
    EXPECT_NE(lines.front(), "DataTable13: not stored");
    // The current map's tables are not in a start-up folder.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DataTable15: not stored"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DataTable20: not stored"), lines.end());
    EXPECT_EQ(lines.back().rfind("DataTable69:", 0), 0u);
    std::filesystem::remove_all(folder);
}

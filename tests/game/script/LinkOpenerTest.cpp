// The link table and its opener: the first row of an id kept (id 0 dropped), a refused file
// leaving the table as it was with one error line; links of kinds 1 and 2 handed to the
// installed opener with their flag, other kinds and unknown ids opening nothing, and without an
// opener one warning however many links stay closed.
#include "game/data/tables/LinkTable.h"
#include "game/features/scripts/LinkOpener.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/tables/LinkTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& Opened()
{
    static std::vector<std::string> opened;
    return opened;
}

void RecordOpen(const LinkRecord& link, int32_t flag)
{
    Opened().push_back(std::to_string(link.id) + "/" + std::to_string(link.kind) + "/" + std::to_string(link.target) +
                       "/" + std::to_string(flag));
}

class LinkOpenerTest : public ::testing::Test
{
protected:
    LinkOpenerTest()
    {
        RegisterLinkTableClasses();
        LinkTable::DestroyInstance();
        const std::vector<LinkRecord> rows = {{20826, 41, 0, 0, 1, 0}, {20244, 42, 0, 0, 2, 0}, {30000, 43, 0, 0, 3, 0},
                                              {20826, 99, 0, 0, 2, 0}, {0, 44, 0, 0, 1, 0}};
        const std::vector<uint8_t> file = LinkTableFile(rows);
        EXPECT_TRUE(LinkTable::get_Instance()->LoadTable(file.data(), file.size()));
        Opened().clear();
        // The process's start installed the game's opener: every case starts without one.
        LinkOpener::SetOpener(nullptr);
        LinkOpener::ResetWarning();
    }
    ~LinkOpenerTest() override
    {
        // The game's opener back, as the start left it for the cases after these.
        LinkOpener::SetOpener(&LinkOpener::OpenLinkedFeature);
        LinkOpener::ResetWarning();
        LinkTable::DestroyInstance();
    }
};
} // namespace

TEST_F(LinkOpenerTest, TheTableKeepsTheFirstRowOfAnIdAndARefusedFileChangesNothing)
{
    LinkTable* table = LinkTable::get_Instance();
    EXPECT_EQ(table->GetCount(), 3);
    EXPECT_EQ(table->Find(20826), (LinkRecord{20826, 41, 0, 0, 1, 0}));
    EXPECT_EQ(table->Find(0), LinkRecord{});
    EXPECT_EQ(table->Find(5), LinkRecord{});

    std::vector<uint8_t> shortFile = LinkTableFile({{7, 1, 0, 0, 1, 0}});
    shortFile.pop_back();
    LogCapture log;
    EXPECT_FALSE(table->LoadTable(shortFile.data(), shortFile.size()));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].text.find(LinkTable::kTableName), std::string::npos);
    EXPECT_EQ(table->GetCount(), 3);
    EXPECT_EQ(table->Find(7), LinkRecord{});

    const std::vector<LinkRecord> demo = LinkDemoRows();
    const std::vector<uint8_t> demoFile = LinkTableFile(demo);
    ASSERT_TRUE(table->LoadTable(demoFile.data(), demoFile.size()));
    EXPECT_EQ(table->Find(20826).kind, 1) << "the scripts' first link";
    EXPECT_EQ(table->Find(20244).kind, 2) << "the scripts' second link";
}

TEST_F(LinkOpenerTest, KindsOneAndTwoGoToTheInstalledOpenerAndAMissingOneIsWarnedOnce)
{
    {
        LogCapture log;
        LinkOpener::Open(20826, 1);
        LinkOpener::Open(20244, 1);
        ASSERT_EQ(log.Messages().size(), 1u) << "one warning for both";
        EXPECT_NE(log.Messages()[0].text.find("20826"), std::string::npos);
    }
    LinkOpener::SetOpener(&RecordOpen);
    struct Case
    {
        int32_t id;
        int32_t flag;
        const char* opened; // nullptr: nothing opens
    } cases[] = {
        {20826, 1, "20826/1/41/1"},
        {20244, 0, "20244/2/42/0"},
        {30000, 1, nullptr}, // kind 3
        {12345, 1, nullptr}, // no such link
        {0, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        Opened().clear();
        LinkOpener::Open(c.id, c.flag);
        EXPECT_EQ(Opened(), c.opened != nullptr ? std::vector<std::string>{c.opened} : std::vector<std::string>{})
            << c.id;
    }
}

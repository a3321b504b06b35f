// The golden ten-round fight: three against three by the automatic choice alone, from a fixed
// seed record. Its action log must match the stored golden file byte for byte (the file was
// written once with NUVRA_WRITE_GOLDEN=1 and read through); two plays give the same log.
#include "game/features/battle/rules/BattleRecordStore.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"
#include "tools/battle/BattleGoldenFight.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
class BattleGoldenFightTest : public BattleStoreTest
{
protected:
    std::string PlayedLog()
    {
        std::string text;
        for (const std::string& line : BattleGoldenFight::Play(store))
            text += line + "\n";
        return text;
    }
};

TEST_F(BattleGoldenFightTest, TenRoundsMatchTheGoldenLog)
{
    const std::string played = PlayedLog();
    // The golden file's place from this executable's, whatever the current folder.
    const std::filesystem::path path =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / NUVRA_BATTLE_GOLDEN_PATH).lexically_normal();
    if (const char* write = std::getenv("NUVRA_WRITE_GOLDEN"); write != nullptr && write[0] == '1')
        std::ofstream(path, std::ios::binary) << played;
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good()) << path;
    std::ostringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(played, golden.str());
    EXPECT_NE(played.find("round 10\n"), std::string::npos);
}

TEST_F(BattleGoldenFightTest, ASecondPlayGivesTheSameLog)
{
    const std::string first = PlayedLog();
    DataMgr::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
    BattleMgr::ResetStatics();
    mgr = BattleMgr::Attach(NewObject("battle again"));
    EXPECT_EQ(PlayedLog(), first);
}
} // namespace

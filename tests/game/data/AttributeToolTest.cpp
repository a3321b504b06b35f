// nuvra-tables attrs run as a child process over a folder of table files written here.
#include "tests/game/data/AttributeFixtures.h"
#include "tests/support/ScannedRows.h"
#include "tests/support/ShellQuoted.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Builds the path from the running test binary's own folder, read through the /proc/self/exe link,
// so the working directory the tests start in plays no part. The result is already quoted for the
// shell and can go straight into a command line.
std::string AttrsToolPath()
{
    return ShellQuoted((std::filesystem::read_symlink("/proc/self/exe").parent_path() / NUVRA_TABLES_TOOL_PATH)
                           .lexically_normal()
                           .string());
}

// Standard error is folded into the returned text, so a message the tool prints on failure can be
// searched like normal output. The status is the raw value from pclose, a wait status and not an
// exit code: compare it with 0 and nothing finer. It is -1 when the pipe could not be opened.
std::string RunAttrsTool(const std::string& arguments, int& status)
{
    std::string output;
    FILE* pipe = popen((AttrsToolPath() + " " + arguments + " 2>&1").c_str(), "r");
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

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AttributeToolTest, AttrsPrintsEveryCodeAndTheCombatPower)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nuvra-attrs-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The worked character of AttributeCalcTest: base 10, growth 50, grade 3 (M = 1.5), level 20.
    WriteBytes(folder / "DataTable07", RecordTableFile(ScannedRows<CharacterRow>{Definition(20, 10, 50, 1)}));
    WriteBytes(folder / "DataTable74", RecordTableFile(ScannedRows<UpgradeCostRow>{GradeRecord(3, 150)}));
    WriteBytes(folder / "DataTable26", RecordTableFile(std::vector<ClassAttributeRow>{ClassRecord(1, {})}));
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the tool is started.
    std::ofstream(folder / "unit.txt") << "# the worked character\nunit 20 0 3 20 0\naddend 2\n";
    std::ofstream(folder / "bad.txt") << "unit 20 0 3 20 0\nskill 1\n";

    int status = 0;
    // The added newline lets the first printed line match a pattern that begins with one. The
    // patterns need it: a bare "1 105" would also be found inside "21 105".
    const std::string output = "\n" + RunAttrsTool("attrs " + folder.string() + " " + (folder / "unit.txt").string(), status);
    EXPECT_EQ(status, 0) << output;
    for (const char* line : {"\n1 105\n", "\n2 105\n", "\n4 105\n", "\n5 105\n", "\n15 10\n", "\n21 1\n", "\n28 0\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << output;
    EXPECT_NE(output.find("\npower 170\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("\n25 "), std::string::npos);

    // The skill line, second in bad.txt, carries a single number; the tool has to fail and name
    // that line.
    const std::string bad = RunAttrsTool("attrs " + folder.string() + " " + (folder / "bad.txt").string(), status);
    EXPECT_NE(status, 0);
    EXPECT_NE(bad.find("line 2"), std::string::npos) << bad;
    std::filesystem::remove_all(folder);
}
} // namespace

// The content tool's command line, checked against hand-laid bytes.
#include "tests/support/ShellQuoted.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Runs the tool as a separate process on files in a temporary folder. The process id in the name
// keeps parallel test processes apart; tests within one process reuse the name, so the destructor
// empties it for the next.
class ContentToolTest : public testing::Test
{
protected:
    ContentToolTest()
    {
        m_Folder = (std::filesystem::temp_directory_path() / ("content-tool-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(m_Folder + "/out");
    }
    ~ContentToolTest() override { std::filesystem::remove_all(m_Folder); }

    // The tool's exit status.
    int Run(const std::string& arguments)
    {
        // Found from the test binary's own location, so the working directory doesn't matter.
        const std::string tool = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / NUVRA_CONTENT_TOOL_PATH)
                                     .lexically_normal()
                                     .string();
        // std::system returns a wait status, not the exit code. Anything but a normal exit becomes
        // -1, which matches none of the expected 0, 1 and 2.
        const int status = std::system((ShellQuoted(tool) + " " + arguments + " 2>/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string In(const char* name) { return m_Folder + "/" + name; }
    void Put(const char* name, const std::vector<uint8_t>& bytes)
    {
        // The temporary stream closes at the end of this statement, so the tool finds the whole
        // file.
        std::ofstream(In(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    std::vector<uint8_t> Get(const char* name)
    {
        std::ifstream in(In(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    std::string m_Folder;
};
} // namespace

TEST_F(ContentToolTest, PacksAndChunkStreamsMatchTheHandLaidLayout)
{
    Put("a.bin", {'x'});
    Put("bc.bin", {'h', 'i'});
    ASSERT_EQ(Run("pack " + In("p.pack") + " a=" + In("a.bin") + " bc=" + In("bc.bin")), 0);
    // Header 31 bytes: size, count, then (name length, name, stored, length) per entry; each
    // entry is one raw chunk written in high-compression mode (flags 2).
    const std::vector<uint8_t> expected = {31, 0, 0, 0, 2, 0, 0, 0, 1, 0, 'a', 3, 0, 0, 0, 1, 0, 0, 0,
                                           2, 0, 'b', 'c', 4, 0, 0, 0, 2, 0, 0, 0,
                                           2, 1, 'x', 2, 2, 'h', 'i'};
    // The header is 8 bytes for size and count, then 2 + 1 + 8 for "a" and 2 + 2 + 8 for "bc": 31.
    // Stored sizes 3 and 4 are the 1 and 2 data bytes plus two bytes of chunk head.
    EXPECT_EQ(Get("p.pack"), expected);
    ASSERT_EQ(Run("unpack " + In("p.pack") + " " + In("out")), 0);
    EXPECT_EQ(Get("out/bc"), std::vector<uint8_t>({'h', 'i'}));

    // A fast-mode stream of 16 bytes that do not compress: flags 0, length 16, the bytes.
    const std::vector<uint8_t> noise = {9, 200, 31, 77, 4, 150, 63, 8, 241, 19, 88, 120, 5, 66, 230, 1};
    Put("noise.bin", noise);
    ASSERT_EQ(Run("compress " + In("noise.bin") + " " + In("noise.lz") + " -fast"), 0);
    std::vector<uint8_t> chunk = {0, 16};
    chunk.insert(chunk.end(), noise.begin(), noise.end());
    EXPECT_EQ(Get("noise.lz"), chunk);
    ASSERT_EQ(Run("decompress " + In("noise.lz") + " " + In("noise.out")), 0);
    EXPECT_EQ(Get("noise.out"), noise);

    // A name that would leave the folder is refused, and so is a damaged pack.
    std::vector<uint8_t> escaping = expected;
    // Offset 10 is the first entry's one-letter name, after size (4), count (4) and name length
    // (2).
    escaping[10] = '/';
    Put("bad.pack", escaping);
    EXPECT_EQ(Run("unpack " + In("bad.pack") + " " + In("out")), 1);
    // 20 bytes end inside the 31-byte header, one byte into the second entry, which starts at 19.
    Put("short.pack", std::vector<uint8_t>(expected.begin(), expected.begin() + 20));
    EXPECT_EQ(Run("list " + In("short.pack")), 1);
    // An unknown command exits with 2, apart from the 1 for bad input.
    EXPECT_EQ(Run("frobnicate"), 2);
}

TEST_F(ContentToolTest, ListTextsEncryptAndDecrypt)
{
    const std::string text = "{\"version\":\"3\",\"entries\":{}}";
    Put("list.txt", std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(Run("encrypt " + In("list.txt") + " " + In("list.enc")), 0);
    // Encrypted bytes differ from the input, so only the length is checked here: 32 bytes make 11
    // Base64 groups of 4, which leaves no room for a line break at the end. The round trip below
    // checks the content.
    const std::vector<uint8_t> cipher = Get("list.enc");
    // 29 bytes pad to 32: 44 Base64 characters.
    EXPECT_EQ(cipher.size(), 44u);
    ASSERT_EQ(Run("decrypt " + In("list.enc") + " " + In("list.dec")), 0);
    EXPECT_EQ(Get("list.dec"), std::vector<uint8_t>(text.begin(), text.end()));
    // The percent sign is outside the Base64 alphabet, so decrypt must fail with 1.
    Put("garbage.enc", {'%', '%'});
    EXPECT_EQ(Run("decrypt " + In("garbage.enc") + " " + In("x")), 1);
}

/*
 * Checks the position, closing and retry behaviour of `File`, on real files in a scratch folder
 * and on the fake handler where a failure has to be forced. Pauses between open attempts go to a
 * function set by the test, which records them instead of waiting and can make the file appear in
 * the middle. One last open uses the real sleep and checks a lower time bound.
 */
#include "engine/serialize/files/File.h"

#include "engine/core/Files/FileSystemEntry.h"
#include "tests/engine/core/Files/ScratchFolder.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/serialize/files/FakeFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

TEST(FileTest, PositionFollowsReadsAndWrites)
{
    // Supplies the registry for the local paths too. It is declared before `file` and so destroyed
    // after it, which matters because the test ends with a fake path still open.
    ScopedFakeFileSystem mounted;
    ScratchFolder folder;
    const std::string path = folder / "data.bin";
    File file;
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.Open(path.c_str(), kFileReadWrite, 0));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Write("0123456789", 10));
    EXPECT_EQ(10u, file.GetPosition());
    // A positioned write leaves the position behind its own bytes, 2 + 2 = 4, and not at the
    // former 10. The next read therefore finds the six bytes from 4 to 10.
    EXPECT_TRUE(file.WriteAt(2, "ab", 2));
    EXPECT_EQ(4u, file.GetPosition());
    char buffer[16] = {};
    EXPECT_EQ(6u, file.Read(buffer, sizeof(buffer)));
    EXPECT_EQ(10u, file.GetPosition());
    // Only bytes 7, 8 and 9 exist, so eight asked for give three; a short count is not an error.
    EXPECT_EQ(3u, file.ReadAt(7, buffer, 8));
    EXPECT_EQ(10u, file.GetPosition());
    EXPECT_EQ(std::string("789"), std::string(buffer, 3));
    // Past the end nothing is read, yet the position stays where it was put, and the file does not
    // grow.
    EXPECT_EQ(0u, file.ReadAt(50, buffer, 8));
    EXPECT_EQ(50u, file.GetPosition());
    EXPECT_EQ(10u, file.Size());
    // Set to a value other than 0 so that the check after Close shows it was reset.
    file.SetOwnerWord(7);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(0u, file.GetOwnerWord());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("x", 1));

    // Reopening starts over at 0.
    ASSERT_TRUE(file.Open(path.c_str(), kFileRead, 0));
    EXPECT_EQ(0u, file.GetPosition());
    EXPECT_EQ(2u, file.Read(buffer, 2));
    EXPECT_EQ(std::string("01"), std::string(buffer, 2));

    // A write the handler cannot finish is not a success.
    mounted.fake.writeBudget = 3;
    // Opens another path while the former one is still open, with no Close in between. The budget
    // of 3 is below the six bytes, so the fake refuses the whole write.
    ASSERT_TRUE(file.Open("fake:/short", kFileWrite, 0));
    EXPECT_FALSE(file.Write("abcdef", 6));
}

TEST(FileTest, FailingCloseIsReported)
{
    ScopedFakeFileSystem mounted;
    File file;
    ASSERT_TRUE(file.Open("fake:/closing", kFileWrite, 0));
    // Switched on only after the open, so that closing is the one step that fails.
    mounted.fake.failCloses = true;
    ConsoleCapture capture;
    EXPECT_FALSE(file.Close());
    ASSERT_EQ(1u, capture.lines.size());
    EXPECT_NE(std::string::npos, capture.lines[0].text.find("Closing file fake:/closing"));
    // A failed close still leaves the file closed. The second Close has nothing to hand to the
    // fake and succeeds although the switch is still on.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Close());
}

TEST(FileTest, RetryOptionWaitsForAFileToAppear)
{
    ScopedFakeFileSystem mounted;
    ScratchFolder folder;
    const std::string path = folder / "late.bin";

    // The pauses asked for; the file appears during the third.
    std::vector<double> pauses;
    File file;
    // Runs between two attempts, so a file written during the third pause is found by the fourth
    // attempt.
    file.SetSleeper([&](double seconds) {
        pauses.push_back(seconds);
        if (pauses.size() == 3)
            folder.Write("late.bin", {'l'});
    });
    EXPECT_FALSE(file.Open((folder / "absent").c_str(), kFileRead, 0));
    EXPECT_TRUE(pauses.empty()) << "without the option there is one attempt";
    EXPECT_FALSE(file.IsOpen());

    EXPECT_TRUE(file.Open(path.c_str(), kFileRead, File::kRetryOpen));
    EXPECT_EQ(pauses, std::vector<double>(3, 0.2)) << "opened at the fourth attempt";
    uint8_t byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'l');

    // Five attempts in all, then the answer is false.
    pauses.clear();
    EXPECT_FALSE(file.Open((folder / "never").c_str(), kFileRead, File::kRetryOpen));
    // Five attempts have four pauses between them; there is none after the last.
    EXPECT_EQ(pauses, std::vector<double>(4, 0.2));
    EXPECT_FALSE(file.IsOpen());

    // Without a sleeper of its own the file sleeps its pauses: a lower bound only, which no load
    // breaks.
    file.SetSleeper(nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open((folder / "never").c_str(), kFileRead, File::kRetryOpen));
    // Four pauses of 0.2 seconds make 0.8, and the bound sits a little below that to allow for
    // timer rounding.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.75);
}

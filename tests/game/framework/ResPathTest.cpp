/*
 * Runs the ResPath helpers against a scratch directory tree: the cipher for list texts, the
 * addresses of remote files, the lookup order for bundles, and the file, hash and stream helpers.
 * The fixture points the documents and application folders at that tree, so a case can put files
 * in place and then ask ResPath about them. Cipher results are compared with those of the openssl
 * command, which therefore has to be installed. ResPath keeps its selected content folder between
 * calls, so the case that selects one also clears it.
 */
#include "game/framework/update/ResPath.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/update/ConstTexts.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/ByteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
std::string PathUtf8Of(System::String* text)
{
    return System::String::ToUtf8(text);
}
System::String* PathTextOf(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

std::string HexOf(const std::string& text)
{
    std::string hex;
    // The unsigned type matters: a signed char such as 0xE5 would be sign-extended and print as
    // ffffffe5 instead of e5.
    for (unsigned char c : text)
    {
        // Two hex digits and the terminating null.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

// The openssl command's encryption of text under the list cipher (single DES as triple DES with
// the key three times), as one Base64 line.
std::string OpensslEncrypt(const std::string& text, const std::string& folder)
{
    const std::string input = folder + "/plain.txt";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the command reads it.
    std::ofstream(input, std::ios::binary) << text;
    const std::string key = HexOf(ContentSettings::cipherKey);
    // Triple DES encrypts, decrypts and encrypts again; with three equal keys the first two steps
    // cancel out and plain single DES remains. -A keeps the Base64 on one line, which the exact
    // comparison in the test needs.
    const std::string command = "openssl enc -des-ede3-cbc -nosalt -base64 -A -K " + key + key + key + " -iv " +
                                HexOf(ContentSettings::cipherIv) + " -in " + input;
    std::string output;
    // If the pipe cannot be opened the result stays empty, and the caller asserts that it is not.
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

// Gives each case its own Documents and App/Data/Raw folders and removes them afterwards.
class ResPathTest : public testing::Test
{
protected:
    ResPathTest()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_Folder = (std::filesystem::temp_directory_path() / ("respath-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(m_Folder + "/Documents");
        std::filesystem::create_directories(m_Folder + "/App/Data/Raw");
        SetDocumentsFolder(m_Folder + "/Documents");
        SetApplicationContentsFolder(m_Folder + "/App");
    }
    ~ResPathTest() override
    {
        // The folder settings outlive the fixture, so they are reset before the tree they point to
        // is deleted.
        SetDocumentsFolder("");
        SetApplicationContentsFolder("");
        std::filesystem::remove_all(m_Folder);
    }
    // Overwrites an existing file; the parent folder must already exist, since a stream does not
    // create it.
    void Put(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

    std::string m_Folder;
};
} // namespace

TEST_F(ResPathTest, ListTextsRoundTripThroughTheCipherAndMatchOpenssl)
{
    System::String* empty = ResPath::EncryptText(System::String::GetEmpty());
    // Padding always adds at least one byte, so an empty text still fills one 8-byte block, and 8
    // bytes make 12 Base64 characters.
    EXPECT_EQ(empty->GetLength(), 12);
    EXPECT_EQ(PathUtf8Of(ResPath::DecryptText(empty)), "");
    // The lengths cover the padding cases: the 15-byte JSON text needs one byte, "exactly8" fills
    // its block and so gets a whole extra one (16 bytes), the third text has multi-byte
    // characters, and the last spans hundreds of blocks.
    for (const std::string& text : {std::string("{\"version\":\"1\"}"), std::string("exactly8"),
                                    std::string("\xE5\x86\x85\xE5\xAE\xB9 und Umlaute \xC3\xA4"), std::string(5000, 'x')})
    {
        System::String* cipher = ResPath::EncryptText(PathTextOf(text));
        EXPECT_EQ(PathUtf8Of(ResPath::DecryptText(cipher)), text);
        // What the openssl command makes with the same key and vector decrypts, and matches.
        const std::string fromOpenssl = OpensslEncrypt(text, m_Folder);
        ASSERT_FALSE(fromOpenssl.empty());
        EXPECT_EQ(PathUtf8Of(ResPath::DecryptText(PathTextOf(fromOpenssl))), text);
        EXPECT_EQ(PathUtf8Of(cipher), fromOpenssl);
    }
    EXPECT_THROW(ResPath::DecryptText(PathTextOf("not base64!")), System::Exception*);
    // A damaged last block leaves no valid padding.
    std::string damaged = PathUtf8Of(ResPath::EncryptText(PathTextOf("abc")));
    // The 8 cipher bytes become 12 characters, the last of them '='. Position 9 carries bits of
    // the last two bytes, so the text remains valid Base64 and the failure comes from decryption,
    // not from decoding.
    damaged[9] = damaged[9] == 'A' ? 'B' : 'A';
    EXPECT_THROW(ResPath::DecryptText(PathTextOf(damaged)), System::Exception*);
    // The constant texts read the one key setting.
    EXPECT_EQ(PathUtf8Of(ConstTexts::get_KeyText()), ContentSettings::cipherKey);
    EXPECT_EQ(PathUtf8Of(ConstTexts::get_KeyTextAgain()), ContentSettings::cipherKey);
}

TEST_F(ResPathTest, AddressesComeFromTheSettingsAndEndInATimeSuffix)
{
    const std::string base = PathUtf8Of(ResPath::GetServerListBase());
    // rfind with position 0 matches only at the start, so a result of 0 means "starts with".
    EXPECT_EQ(base.rfind(ContentSettings::schemePrefix + ContentSettings::serverHost + "/", 0), 0u) << base;
    EXPECT_EQ(base.back(), '/');
    // Before a server list is fetched the base is the server-list base itself.
    EXPECT_EQ(PathUtf8Of(ResPath::BaseUrl()), base);

    const std::string remote = PathUtf8Of(ResPath::RemoteUrl(ResListKind::Patch, PathTextOf("list.json")));
    const std::string prefix = base + "patch/list.json?";
    ASSERT_EQ(remote.rfind(prefix, 0), 0u) << remote;
    const double stamp = std::stod(remote.substr(prefix.size()));
    // An OADate counts days, so the tolerance of 1/24 is one hour.
    EXPECT_NEAR(stamp, System::DateTime::GetNow().ToOADate(), 1.0 / 24);
    EXPECT_LE(remote.size() - prefix.size(), 16u);
    // 20 ms is about 2.3e-7 of a day, so the suffix must keep enough decimals within its 16
    // characters for the two addresses to differ.
    usleep(20000);
    const std::string later = PathUtf8Of(ResPath::RemoteUrl(ResListKind::Patch, PathTextOf("list.json")));
    EXPECT_NE(later, remote);
    EXPECT_EQ(later.rfind(prefix, 0), 0u);
    EXPECT_EQ(PathUtf8Of(ResPath::ServerListUrl()).rfind(base + "serverlist.json?", 0), 0u);

    ResPath::SelectContentFolder(PathTextOf("v42"));
    EXPECT_EQ(PathUtf8Of(ResPath::BaseUrl()), base + "v42/");
    EXPECT_EQ(PathUtf8Of(ResPath::DataUrl(PathTextOf("main/items.json"))).rfind(base + "v42/main/items.json?", 0), 0u);
    // Without this the selected folder would remain in BaseUrl for the cases that follow.
    ResPath::ClearServerSelection();
    EXPECT_EQ(PathUtf8Of(ResPath::BaseUrl()), base);
    EXPECT_TRUE(ResPath::UsesBundles());
}

TEST_F(ResPathTest, BundlesPreferTheDownloadedCopyThenTheShippedOne)
{
    const std::string base = PathUtf8Of(ResPath::GetServerListBase());
    System::String* name = PathTextOf("hero");
    // Neither folder holds the bundle yet, so the remote address is the answer.
    EXPECT_EQ(PathUtf8Of(ResPath::BundleUrl(name)).rfind(base + "main/hero.assetbundle?", 0), 0u);
    Put(m_Folder + "/App/Data/Raw/hero.assetbundle", "shipped");
    EXPECT_TRUE(ResPath::AppFileExists(PathTextOf("hero.assetbundle")));
    EXPECT_EQ(PathUtf8Of(ResPath::BundleUrl(name)), "file://" + m_Folder + "/App/Data/Raw/hero.assetbundle");
    // The shipped copy is still there, so this result shows precedence and not just a fallback.
    Put(m_Folder + "/Documents/hero.assetbundle", "downloaded");
    EXPECT_EQ(PathUtf8Of(ResPath::BundleUrl(name)), "file://" + m_Folder + "/Documents/hero.assetbundle");
}

TEST_F(ResPathTest, FileHelpers)
{
    System::ArrayOf<uint8_t>* bytes = ManagedBytes({'a', 'b', 'c'});
    ASSERT_TRUE(ResPath::WriteBytes(bytes, PathTextOf("abc.bin")));
    EXPECT_TRUE(ResPath::LocalFileExists(PathTextOf("abc.bin")));
    EXPECT_EQ(NativeBytes(ResPath::ReadBytes(PathTextOf("abc.bin"))), NativeBytes(bytes));
    EXPECT_EQ(ResPath::ReadBytes(PathTextOf("missing.bin")), nullptr);
    // A missing parent folder gives false; it is neither created nor reported by an exception.
    EXPECT_FALSE(ResPath::WriteBytes(bytes, PathTextOf("no/such/folder.bin")));
    // The expected value is the well-known MD5 of "abc". FileMd5 takes a full path, hence the
    // LocalPath call, while WriteBytes and ReadBytes take names relative to the documents folder.
    EXPECT_EQ(PathUtf8Of(ResPath::FileMd5(ResPath::LocalPath(PathTextOf("abc.bin")))),
              "900150983cd24fb0d6963f7d28e17f72");
    Put(m_Folder + "/check.txt", "123456789");
    // 0xCBF43926 is the standard CRC-32 check value for the digits 1 to 9.
    EXPECT_EQ(ResPath::FileCrc32(PathTextOf((m_Folder + "/check.txt").c_str())), 0xCBF43926u);

    // The second number is a minimum width: 7 at width 3 gains two zeros, while 1234 at width 2 is
    // not cut.
    const std::pair<std::pair<int, int>, const char*> pads[] = {{{7, 3}, "007"}, {{1234, 2}, "1234"}, {{0, 1}, "0"}};
    for (const auto& [args, text] : pads)
        EXPECT_EQ(PathUtf8Of(ResPath::PadNumber(args.first, args.second)), text);

    std::filesystem::create_directories(m_Folder + "/moves/deep");
    Put(m_Folder + "/moves/a.tmp", "1");
    Put(m_Folder + "/moves/deep/b.tmp", "2");
    Put(m_Folder + "/moves/c.keep", "3");
    // The pattern has a wildcard and a dot, but the new extension is given without a dot: a.tmp
    // becomes a.bin.
    ResPath::MoveWithExtension(PathTextOf((m_Folder + "/moves").c_str()), PathTextOf("*.tmp"), PathTextOf("bin"),
                               System::IO::SearchOption::AllDirectories);
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/moves/a.bin"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/moves/deep/b.bin"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/moves/c.keep"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/moves/a.tmp"));

    System::IO::MemoryStream* output = Runtime::New<System::IO::MemoryStream>();
    // An empty source must end the copy at once and leave the output at its start, because the
    // next copy goes into the same stream and has to yield exactly its 5000 bytes.
    ResPath::CopyStream(Runtime::New<System::IO::MemoryStream>(), output);
    EXPECT_EQ(output->GetLength(), 0);
    ResPath::CopyStream(Runtime::New<System::IO::MemoryStream>(ManagedBytes(NoiseBytes(5000)), false), output);
    EXPECT_EQ(NativeBytes(output->ToArray()), NoiseBytes(5000));
}

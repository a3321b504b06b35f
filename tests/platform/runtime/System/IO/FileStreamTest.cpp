/*
 * Runs FileStream against real files in a temporary directory that is made anew for each test and
 * removed afterwards. One test follows a single file through create, truncate, append and read, so
 * each stage relies on the bytes left by the one before and closes its stream before the next
 * opens. The other goes through failing opens and checks both the exception type and, for several,
 * the exact message with the path in it.
 */
#include "platform/runtime/System/IO/FileStream.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/IO/FileNotFoundException.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

using System::ArrayOf;
using System::String;
using System::IO::FileAccess;
using System::IO::FileMode;
using System::IO::FileStream;
using System::IO::SeekOrigin;

namespace
{
class FileStreamTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }

    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/filestream-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_Directory = pattern;
    }
    // rmdir removes only an empty directory, so the file goes first. A test that creates a file
    // under a name other than data.bin has to delete it itself, or the directory stays behind.
    void TearDown() override
    {
        ::unlink((m_Directory + "/data.bin").c_str());
        ::rmdir(m_Directory.c_str());
    }
    String* Path(const char* name) const { return String::NewUtf8((m_Directory + "/" + name).c_str()); }
    static std::string Message(System::Exception* e) { return String::ToUtf8(e->GetMessage()); }

    std::string m_Directory;
};

// Copies the characters without the terminating zero, so the array length equals the text length:
// 11 for "hello world".
ArrayOf<uint8_t>* Text(const char* text)
{
    const std::string s(text);
    auto* array = ArrayOf<uint8_t>::New(static_cast<int32_t>(s.size()));
    for (size_t i = 0; i < s.size(); ++i)
        array->At(static_cast<int32_t>(i)) = static_cast<uint8_t>(s[i]);
    return array;
}
} // namespace

TEST_F(FileStreamTest, WritesReadsSeeksAndAppends)
{
    auto* file = Runtime::New<FileStream>(Path("data.bin"), FileMode::Create);
    EXPECT_TRUE(file->CanRead());
    EXPECT_TRUE(file->CanWrite());
    file->Write(Text("hello world"), 0, 11);
    EXPECT_EQ(file->GetLength(), 11);
    EXPECT_EQ(file->GetPosition(), 11);
    // Five back from the end of 11 bytes is offset 6, which holds the 'w' of "world".
    EXPECT_EQ(file->Seek(-5, SeekOrigin::End), 6);
    EXPECT_EQ(file->ReadByte(), 'w');
    // Cuts the file to "hello"; the append stage below starts from these 5 bytes.
    file->SetLength(5);
    file->Close();
    EXPECT_THROW(file->ReadByte(), System::ObjectDisposedException*);
    file->Close(); // a second close does nothing

    auto* append = Runtime::New<FileStream>(Path("data.bin"), FileMode::Append);
    EXPECT_FALSE(append->CanRead());
    EXPECT_EQ(append->GetPosition(), 5);
    append->Write(Text("!"), 0, 1);
    // Offset 0 lies before the 5 bytes that were there when the file was opened for appending, and
    // moving back into them is refused.
    EXPECT_THROW(append->Seek(0, SeekOrigin::Begin), System::IO::IOException*);
    EXPECT_THROW(append->ReadByte(), System::NotSupportedException*);
    append->Close();

    auto* read = Runtime::New<FileStream>(Path("data.bin"), FileMode::Open, FileAccess::Read);
    auto* out = ArrayOf<uint8_t>::New(16);
    // 16 bytes are asked for but only 6 exist, 5 kept and 1 appended, so the read comes back
    // short. The next read returns 0, which marks the end.
    EXPECT_EQ(read->Read(out, 0, 16), 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out->Data()), 6), "hello!");
    EXPECT_EQ(read->Read(out, 0, 16), 0);
    EXPECT_THROW(read->WriteByte(1), System::NotSupportedException*);
    read->Close();
}

TEST_F(FileStreamTest, OpenErrorsNameTheFile)
{
    String* missing = Path("missing.bin");
    try
    {
        Runtime::New<FileStream>(missing, FileMode::Open);
        // FAIL() returns from the test rather than throwing, so the handlers below do not see it,
        // and the remaining cases are skipped.
        FAIL();
    }
    catch (System::IO::FileNotFoundException* e)
    {
        EXPECT_EQ(Message(e), "Could not find file '" + String::ToUtf8(missing) + "'.");
        EXPECT_TRUE(String::Equals(e->GetFileName(), missing));
    }
    EXPECT_THROW(Runtime::New<FileStream>(missing, FileMode::Truncate), System::IO::FileNotFoundException*);
    String* deep = Path("no/such/dir.bin");
    try
    {
        // Create could make a missing file but not the missing directories above it. The
        // FileNotFoundException handler stands before the one for IOException, its base class,
        // which would otherwise catch both and hide the difference.
        Runtime::New<FileStream>(deep, FileMode::Create);
        FAIL();
    }
    catch (System::IO::FileNotFoundException*)
    {
        FAIL() << "a missing directory is not a missing file";
    }
    catch (System::IO::IOException* e)
    {
        EXPECT_EQ(Message(e), "Could not find a part of the path '" + String::ToUtf8(deep) + "'.");
    }
    // Creates the file and closes it at once, so that the second CreateNew finds it already there.
    Runtime::New<FileStream>(Path("data.bin"), FileMode::CreateNew)->Close();
    try
    {
        Runtime::New<FileStream>(Path("data.bin"), FileMode::CreateNew);
        FAIL();
    }
    catch (System::IO::IOException* e)
    {
        EXPECT_EQ(Message(e), "The file '" + m_Directory + "/data.bin' already exists.");
    }
    // The path names the test's directory, which exists but cannot be opened as a file.
    EXPECT_THROW(Runtime::New<FileStream>(String::NewUtf8(m_Directory.c_str()), FileMode::Open), System::IO::IOException*);
    EXPECT_THROW(Runtime::New<FileStream>(nullptr, FileMode::Open), System::ArgumentNullException*);
    EXPECT_THROW(Runtime::New<FileStream>(String::GetEmpty(), FileMode::Open), System::ArgumentException*);
    try
    {
        // Create implies writing, which read access rules out. The file exists by now, so the
        // error comes from the combination and not from a missing file.
        Runtime::New<FileStream>(Path("data.bin"), FileMode::Create, FileAccess::Read);
        FAIL();
    }
    catch (System::ArgumentException* e)
    {
        EXPECT_EQ(Message(e), "Combining FileMode: Create with FileAccess: Read is invalid.");
    }
    EXPECT_THROW(Runtime::New<FileStream>(Path("data.bin"), FileMode::Append, FileAccess::ReadWrite),
                 System::ArgumentException*);
}

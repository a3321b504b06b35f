/*
 * Checks the on-disk cache of program binaries at two levels. The first three tests drive a cache
 * object directly with made-up keys and bytes, covering key derivation, a save and reload, and
 * files that must be turned down. The last test goes through the graphics device: it opens the
 * process-wide cache over a temporary file, builds a program and compares the compile and restore
 * counters from before and after. Closing that cache writes the file, so the blocks of the last
 * test depend on their order, the first filling the file that the later ones open.
 */
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/ProgramBinaryCacheGLES.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
// A folder of the test's own, removed with it.
struct CacheFolder
{
    CacheFolder()
    {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable
        // string. The path is taken over only on success and stays empty otherwise.
        std::string pattern = testing::TempDir() + "program-cache-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~CacheFolder()
    {
        // This overload reports a file system error through its argument; one thrown out of a
        // destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

// The whole file as bytes. A file that cannot be opened gives an empty vector, not a failure, so
// callers compare the contents.
std::vector<uint8_t> ReadCacheBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteCacheBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Truncation matters for the shortened cases: without the old contents gone, a smaller vector
    // would leave the former tail in the file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The text need not be GLSL here: the direct tests never hand these entries to a driver, so any
// distinct strings make distinct entries.
ProgramBinaryKey CacheKeyOf(const std::string& vertex)
{
    return MakeProgramBinaryKey({{kGlslSlotVertex, vertex}});
}

ProgramBinary CacheBinaryOf(uint32_t format, std::vector<uint8_t> bytes)
{
    ProgramBinary binary;
    binary.format = format;
    binary.bytes = std::move(bytes);
    return binary;
}

// One text holds both stages, picked by the VERTEX and FRAGMENT defines. Each stage has a uniform
// of its own, shift in the vertex stage and tint in the fragment stage, so finding both shows that
// the parameters of both stages are known.
const char* const kCachedSnippet = "#version 300 es\n#ifdef VERTEX\nin highp vec4 in_POSITION0;\nuniform highp vec4 shift;\n"
                             "void main() { gl_Position = in_POSITION0 + shift; }\n#endif\n"
                             "#ifdef FRAGMENT\nprecision highp float;\nuniform vec4 tint;\nout vec4 outColor;\n"
                             "void main() { outColor = tint; }\n#endif\n";

struct CachedProgram
{
    explicit CachedProgram(const std::string& snippet)
    {
        // A device, and with it a GL context, has to exist before the program is created.
        Device();
        program.reset(static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(snippet, output)));
    }
    // The device destroys the program, so release() gives up ownership first and the unique_ptr
    // does not delete it as well.
    ~CachedProgram() { GetGfxDevice().DestroyGpuProgram(program.release()); }
    bool Has(const char* name)
    {
        return output.GetParameters().FindParameter(ShaderPropertyName::NameToID(name)) != nullptr;
    }

    // Filled while the program is created; Has() looks names up in its parameters.
    CreateGpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
};

// How many programs a build compiled and how many it restored.
struct BuildCount
{
    int compiled;
    int restored;
};

// Builds the snippet (which must build), counting how.
BuildCount BuildCounted(std::unique_ptr<CachedProgram>& built)
{
    // The counters are read as running totals, so just the difference belongs to this build: 5
    // compiled before and 6 after gives 1.
    const GlslProgramBuildTimes before = GetGlslProgramBuildTimes();
    built = std::make_unique<CachedProgram>(kCachedSnippet);
    EXPECT_TRUE(built->program->IsSupported());
    const GlslProgramBuildTimes after = GetGlslProgramBuildTimes();
    return BuildCount{after.compiled - before.compiled, after.restored - before.restored};
}

// The process's cache over a file of the test's folder while it lives.
struct ProcessProgramCache
{
    explicit ProcessProgramCache(const std::string& path)
    {
        Device();
        // The path is set first, because opening takes no argument of its own.
        SetProgramBinaryCachePath(path);
        OpenProgramBinaryCacheGLES();
    }
    // Programs declared after this object in the same block are destroyed before it, while the
    // cache is still open. Closing then writes the file, and the path is reset only after that.
    ~ProcessProgramCache()
    {
        CloseProgramBinaryCacheGLES();
        SetProgramBinaryCachePath(std::string());
    }
};
} // namespace

TEST(ProgramBinaryCache, KeyCoversEveryStageTextAndItsSlot)
{
    const ProgramBinaryKey key = MakeProgramBinaryKey({{kGlslSlotVertex, "a"}, {kGlslSlotFragment, "b"}});
    // Equal stages give equal keys, which is what lets a later process find an entry. The next two
    // checks change one thing each: the fragment text, then the slot of an unchanged text.
    EXPECT_EQ(key, MakeProgramBinaryKey({{kGlslSlotVertex, "a"}, {kGlslSlotFragment, "b"}}));
    EXPECT_FALSE(key == MakeProgramBinaryKey({{kGlslSlotVertex, "a"}, {kGlslSlotFragment, "c"}}));
    EXPECT_FALSE(key == MakeProgramBinaryKey({{kGlslSlotVertex, "a"}, {kGlslSlotGeometry, "b"}}));
    // The lengths keep the texts apart: "ab" + "" is not "a" + "b".
    EXPECT_FALSE(key == MakeProgramBinaryKey({{kGlslSlotVertex, "ab"}, {kGlslSlotFragment, ""}}));
}

TEST(ProgramBinaryCache, SavedEntriesReadBackForTheSameDriver)
{
    CacheFolder folder;
    const std::string path = folder.path + "/programs.cache";
    {
        // The second argument identifies the driver. A file is read back only under the same
        // string, so both objects in this test pass identical text.
        ProgramBinaryCacheGLES cache(path, "renderer A\nversion 1\n16");
        cache.Load();
        EXPECT_TRUE(cache.GetLoadProblem().empty()) << "a missing file is an empty cache";
        cache.Store(CacheKeyOf("one"), CacheBinaryOf(7, {1, 2, 3}));
        cache.Store(CacheKeyOf("two"), CacheBinaryOf(8, {4, 5}));
        ASSERT_TRUE(cache.Save());
    }
    // A second object over the same path: what it finds can only have come from the file, since
    // the first one is gone.
    ProgramBinaryCacheGLES cache(path, "renderer A\nversion 1\n16");
    cache.Load();
    EXPECT_EQ(cache.GetLoadProblem(), "");
    ASSERT_EQ(cache.GetEntryCount(), 2u);
    const ProgramBinary* one = cache.Find(CacheKeyOf("one"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->format, 7u);
    EXPECT_EQ(one->bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(cache.Find(CacheKeyOf("three")), nullptr);
    // Nothing changed: no temporary file is left, the file stays as it was.
    const std::vector<uint8_t> before = ReadCacheBytes(path);
    // With nothing stored since the load, saving still reports success.
    EXPECT_TRUE(cache.Save());
    EXPECT_EQ(ReadCacheBytes(path), before);
    // Counts what is in the folder: the cache file and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator()),
              1);
}

// Each way a file can be unfit: it is not read (no entry comes out of it), one console line says
// why, and the next save writes a sound file for this driver in its place.
TEST(ProgramBinaryCache, UnfitFilesAreNotReadAndAreWrittenAnew)
{
    struct Case
    {
        const char* name;
        // Edits the saved bytes in place. The two driver cases leave them as they are and differ
        // in the driver string alone.
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* driver;
        // Part of the console line, not all of it.
        const char* reason;
    };
    // Recognition comes before the other checks: a file cut to 10 bytes is still known as a cache
    // and reported as cut short, while an empty one is not known as a cache at all. Losing the
    // last 9 bytes shows up as a checksum mismatch, just like a changed byte.
    const Case cases[] = {
        {"another driver's", [](std::vector<uint8_t>&) {}, "renderer B\nversion 1\n16", "made by another driver"},
        {"another driver version's", [](std::vector<uint8_t>&) {}, "renderer A\nversion 2\n16",
         "made by another driver"},
        {"a byte changed in an entry", [](std::vector<uint8_t>& bytes) { bytes[bytes.size() - 20] ^= 0x40; },
         "renderer A\nversion 1\n16", "checksum"},
        {"cut short", [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() - 9); },
         "renderer A\nversion 1\n16", "checksum"},
        {"cut to its first bytes", [](std::vector<uint8_t>& bytes) { bytes.resize(10); }, "renderer A\nversion 1\n16",
         "cut short"},
        {"of another layout", [](std::vector<uint8_t>& bytes) { bytes[8] = 99; }, "renderer A\nversion 1\n16",
         "layout version 99"},
        {"not a cache", [](std::vector<uint8_t>& bytes) { bytes.assign(64, 'x'); }, "renderer A\nversion 1\n16",
         "not a shader program cache"},
        {"empty", [](std::vector<uint8_t>& bytes) { bytes.clear(); }, "renderer A\nversion 1\n16",
         "not a shader program cache"},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.name);
        // A new folder for each case, so no file carries over from the case before.
        CacheFolder folder;
        const std::string path = folder.path + "/programs.cache";
        {
            ProgramBinaryCacheGLES writer(path, "renderer A\nversion 1\n16");
            writer.Store(CacheKeyOf("one"), CacheBinaryOf(7, std::vector<uint8_t>(40, 0x5a)));
            ASSERT_TRUE(writer.Save());
        }
        std::vector<uint8_t> bytes = ReadCacheBytes(path);
        one.spoil(bytes);
        WriteCacheBytes(path, bytes);

        ProgramBinaryCacheGLES cache(path, one.driver);
        {
            // The capture surrounds the load alone, so output of the later save cannot disturb the
            // line count.
            ConsoleCapture console;
            cache.Load();
            EXPECT_TRUE(console.Contains("Shader program cache '" + path + "' not used")) << console.Text();
            EXPECT_TRUE(console.Contains(one.reason)) << console.Text();
            const std::string text = console.Text();
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        }
        EXPECT_EQ(cache.GetEntryCount(), 0u);
        EXPECT_EQ(cache.Find(CacheKeyOf("one")), nullptr);

        // Written anew even with no new entry, so the unfit file does not stay.
        ASSERT_TRUE(cache.Save());
        // Reading under the driver that was just refused shows that the new file carries that
        // driver's identity. It holds no entries because nothing was stored after the failed load.
        ProgramBinaryCacheGLES reread(path, one.driver);
        reread.Load();
        EXPECT_EQ(reread.GetLoadProblem(), "");
        EXPECT_EQ(reread.GetEntryCount(), 0u);
    }
}

// Through the device: a program built once goes into the cache, the next process's build of the
// same text restores it (a working program with its uniforms), and a binary the driver refuses is
// dropped and the program compiled in its place.
TEST(ProgramBinaryCache, DeviceRestoresBuiltProgramsAndCompilesRefusedOnes)
{
    CacheFolder folder;
    const std::string path = folder.path + "/programs.cache";
    {
        ProcessProgramCache cache(path);
        // No cache object means there is nothing to test. The skip returns from the test, and the
        // destructors still close the cache and remove the folder.
        if (GetProgramBinaryCacheGLES() == nullptr)
            GTEST_SKIP() << "the driver offers no program binary format";
        std::unique_ptr<CachedProgram> built;
        const BuildCount count = BuildCounted(built);
        EXPECT_EQ(count.compiled, 1);
        EXPECT_EQ(count.restored, 0);
        // The build stored its binary by itself; the test never calls Store here.
        EXPECT_EQ(GetProgramBinaryCacheGLES()->GetEntryCount(), 1u);
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "closing saves";
    {
        ProcessProgramCache cache(path);
        ASSERT_NE(GetProgramBinaryCacheGLES(), nullptr);
        ASSERT_EQ(GetProgramBinaryCacheGLES()->GetEntryCount(), 1u);
        std::unique_ptr<CachedProgram> built;
        const BuildCount count = BuildCounted(built);
        EXPECT_EQ(count.compiled, 0);
        EXPECT_EQ(count.restored, 1);
        EXPECT_NE(built->program->GetGLProgram(), 0u);
        EXPECT_TRUE(built->Has("shift"));
        EXPECT_TRUE(built->Has("tint"));
        EXPECT_NE(built->output.GetChannelMap().sourceChannel[0], -1) << "the position channel is bound";
    }

    // An entry of the right key whose bytes are no program the driver takes.
    {
        ProcessProgramCache cache(path);
        ProgramBinaryCacheGLES* open = GetProgramBinaryCacheGLES();
        ASSERT_NE(open, nullptr);
        // The key has to be made as the build makes it, from the split stage texts in their slots.
        // The lookup below fails if the two ever drift apart.
        const GlslStageSources stages = SplitGlslStages(kCachedSnippet);
        const ProgramBinaryKey key =
            MakeProgramBinaryKey({{kGlslSlotVertex, stages.vertex}, {kGlslSlotFragment, stages.fragment}});
        const ProgramBinary* real = open->Find(key);
        ASSERT_NE(real, nullptr) << "the key is the one the build uses";
        // Same format and same length as the real binary, so the contents are what the driver has
        // to refuse.
        const std::vector<uint8_t> garbage(real->bytes.size(), 0xA5);
        open->Store(key, CacheBinaryOf(real->format, garbage));

        std::unique_ptr<CachedProgram> built;
        const BuildCount count = BuildCounted(built);
        // A refused restore counts as a compile and not as a restore.
        EXPECT_EQ(count.compiled, 1);
        EXPECT_EQ(count.restored, 0);
        EXPECT_TRUE(built->Has("tint"));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the refused call's error is not left behind";
        // Looked up again, since the earlier pointer was taken before the entry was replaced.
        const ProgramBinary* rebuilt = open->Find(key);
        ASSERT_NE(rebuilt, nullptr) << "the compiled program's binary replaces the refused one";
        EXPECT_NE(rebuilt->bytes, garbage);
    }
}

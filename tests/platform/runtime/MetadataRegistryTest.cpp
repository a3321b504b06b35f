/*
 * Looks up images by name and classes by image, namespace and name, then checks that freezing ends
 * registration. The lookups run in the test process, but the freeze scenario runs in a child
 * because it cannot be undone. There, an error handler gathers counts in globals and the exit code
 * carries the verdict to the parent.
 */
#include "platform/runtime/MetadataRegistry.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using Runtime::MetadataRegistry;

TEST(MetadataRegistryTest, ImagesOpenByNameThenDllThenExe)
{
    Runtime::Image* core = MetadataRegistry::GetCoreLibrary();
    ASSERT_NE(core, nullptr);
    Runtime::Image* game = MetadataRegistry::CreateImage("Game.exe");
    Runtime::Image* plugin = MetadataRegistry::CreateImage("Plugin");
    Runtime::Image* pluginDll = MetadataRegistry::CreateImage("Plugin.dll");
    // Creating a name that exists returns the same image, while "Plugin" and "Plugin.dll" above
    // are two separate images.
    EXPECT_EQ(MetadataRegistry::CreateImage("Game.exe"), game);

    struct Case
    {
        const char* name;
        Runtime::Image* image;
    };
    // The exact name is tried first, then the name with ".dll", then with ".exe". "Game" therefore
    // ends at "Game.exe", and "Plugin" stops at its exact match. An ending is added but never
    // swapped, so "Game.dll" finds nothing, and "plugin" fails on case.
    const Case cases[] = {
        {"mscorlib", core},        {"mscorlib.dll", core}, {"Game", game},       {"Game.exe", game},
        {"Plugin", plugin},        {"Plugin.dll", pluginDll}, {"plugin", nullptr}, {"Game.dll", nullptr},
        {"RuntimeTests", Tests::GetTestImage()}, {"", nullptr},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(MetadataRegistry::OpenImage(entry.name), entry.image);
    }
    EXPECT_STREQ(core->GetName(), "mscorlib.dll");
    EXPECT_STREQ(core->GetAssemblyName(), "mscorlib");
    EXPECT_STREQ(game->GetAssemblyName(), "Game");
}

TEST(MetadataRegistryTest, ClassesAreFoundByImageNamespaceAndName)
{
    Runtime::Image* core = MetadataRegistry::GetCoreLibrary();
    EXPECT_EQ(MetadataRegistry::FindClass(core, "System", "String"), Runtime::ClassOf<System::String>());
    EXPECT_EQ(MetadataRegistry::FindClass(core, "System", "Int32"), Runtime::ClassOf<int32_t>());
    EXPECT_EQ(MetadataRegistry::FindClass(Tests::GetTestImage(), "Tests", "Bird"), Runtime::ClassOf<Tests::Bird>());
    EXPECT_EQ(MetadataRegistry::FindClass(core, "Tests", "Bird"), nullptr);
    EXPECT_EQ(MetadataRegistry::FindClass(core, "system", "String"), nullptr);
    // A null image finds nothing; it does not mean a search through every image.
    EXPECT_EQ(MetadataRegistry::FindClass(nullptr, "System", "String"), nullptr);
    EXPECT_EQ(Runtime::ClassOf<Tests::Bird>()->GetImage(), Tests::GetTestImage());
    bool found = false;
    // The position of a class within its image is not assumed, so the whole list is scanned.
    for (int32_t i = 0; i < core->GetClassCount(); ++i)
        found = found || core->GetClassAt(i) == Runtime::ClassOf<System::Object>();
    EXPECT_TRUE(found);
}

namespace
{
// Known to the registry only as the type of a field in UsesUnregistered; no registration call
// names it as the class to register.
struct NeverRegistered : public System::Object
{
};
// Its registration is attempted only after the freeze, where it must be refused.
struct LateClass : public System::Object
{
};
struct UsesUnregistered : public System::Object
{
    NeverRegistered* m_Other;
    static void RegisterClass(Runtime::ClassBuilder<UsesUnregistered>& builder)
    {
        // Registering this field is what brings the unregistered class into use, which Freeze then
        // has to report.
        builder.Field("m_Other", &UsesUnregistered::m_Other);
    }
};

int g_ErrorCount = 0;
bool g_NamesUnregistered = false;
// The flag stays set once any message has named the class, while the counter takes every error.
void CountError(const char* message)
{
    ++g_ErrorCount;
    g_NamesUnregistered = g_NamesUnregistered || std::strstr(message, "NeverRegistered") != nullptr;
}
} // namespace

// Freezes with an unregistered class in use, then tries to register more; exits 0 when every
// step behaved.
[[noreturn]] void RunFreezeScenario()
{
    // The handler goes in before the first registration, so that no error escapes the count.
    Runtime::ManagedRuntime::SetErrorHandler(&CountError);
    Runtime::Image* image = MetadataRegistry::CreateImage("FreezeTests.dll");
    Runtime::RegisterClass<UsesUnregistered, System::Object>(image, "Tests", "UsesUnregistered");
    // Freeze returns false because of the unregistered class, yet the registry is frozen
    // afterwards all the same.
    const bool clean = MetadataRegistry::Freeze();
    const bool namedIt = g_NamesUnregistered;
    // Copied before the late registration, which adds an error of its own: 1 at the freeze, 2 at
    // the end.
    const int errorsAtFreeze = g_ErrorCount;
    const bool refused = Runtime::RegisterClass<LateClass, System::Object>(image, "Tests", "LateClass") == nullptr;
    const bool frozen = MetadataRegistry::IsFrozen();
    const bool ok = !clean && namedIt && errorsAtFreeze == 1 && refused && frozen && g_ErrorCount == 2;
    if (!ok)
        std::fprintf(stderr, "clean %d named %d errors %d/%d refused %d frozen %d\n", clean, namedIt, errorsAtFreeze,
                     g_ErrorCount, refused, frozen);
    std::exit(ok ? 0 : 1);
}

TEST(MetadataRegistryTest, FreezeReportsClassesUsedButNeverRegisteredAndEndsRegistration)
{
    // Freezing is irreversible: it runs in a child process.
    EXPECT_EXIT(RunFreezeScenario(), ::testing::ExitedWithCode(0), "");
}

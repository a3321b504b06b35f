/*
 * Checks lookups of built-in resources by name and class ID against a small resource file. All the
 * work runs in one child process, which registers the classes, writes the file, remaps the
 * resource path to it and then fills the manager's table. Each condition that fails ends the child
 * with its own exit code, and the parent accepts only 0. The steps depend on each other: classes
 * are registered before objects are produced, and the remap is in place before the first lookup.
 */
#include "engine/serialize/assets/BuiltinResourceManager.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

using Nuvra::Object;

namespace
{
// Stand-ins for the resource classes: a texture (28) and a derived texture class, and a material.
class TextureStandIn : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 28;
    TextureStandIn(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
};
class MaterialStandIn : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 21;
    MaterialStandIn(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
};

void RegisterResourceStandIns()
{
    RegisterClass(TextureStandIn::kClassID, Nuvra::NamedObject::kClassID, "Texture2D", sizeof(TextureStandIn),
                  &ProduceObjectOfClass<TextureStandIn>, false);
    RegisterClass(MaterialStandIn::kClassID, Nuvra::NamedObject::kClassID, "Material", sizeof(MaterialStandIn),
                  &ProduceObjectOfClass<MaterialStandIn>, false);
}

template <class T>
void AddNamed(SerializedFileBuilder& builder, int64_t fileID, const char* name)
{
    // The object is just a source for the file. It is destroyed as soon as the builder has taken
    // it, so it is not left loaded for a later lookup to find.
    T* object = static_cast<T*>(ProduceObjectOfClass<T>(kMemBaseObject, kCreateObjectFromLoadingThread));
    object->SetName(name);
    builder.AddObject(fileID, *object);
    Object::DestroyPreparedObject(object);
}

// Ends the child process with `code` when the condition does not hold.
void Check(bool condition, int code)
{
    // A failed gtest expectation would not by itself change the child's exit status, so the code
    // carries the result. Code 14, for example, points at the comparison of instance IDs.
    if (!condition)
        exit(code);
}

// Exit 0 when every lookup answers as the table says. In a child process: it creates the
// process-wide persistent manager and registers stand-in classes under real class IDs.
[[noreturn]] void RunLookups()
{
    RegisterObjectTestClasses();
    RegisterClassCallback(TextureStandIn::kClassID, &RegisterResourceStandIns, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    // mkdtemp replaces the X characters in place, so this must be a writable array. Afterwards it
    // holds the real directory name, which the file path and the final removal both use.
    char pattern[] = "/tmp/builtin-resources-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        exit(2);
    const std::string path = std::string(pattern) + "/nuvra default resources";
    SerializedFileBuilder builder;
    // Two objects share the name "Arial.ttf" and differ in class, so a lookup that ignored the
    // class could return the wrong one.
    AddNamed<MaterialStandIn>(builder, 10100, "Arial.ttf");
    AddNamed<TextureStandIn>(builder, 10103, "Arial.ttf");
    AddNamed<TextureStandIn>(builder, 10001, "Soft.psd");
    if (!builder.WriteToFile(path.c_str()))
        exit(3);
    PersistentManager& persistent = *CreatePathNamePersistentManager();
    persistent.SetPathRemap("library/nuvra default resources", path.c_str());

    BuiltinResourceManager& manager = GetBuiltinResourceManager();
    {
        ConsoleCapture console;
        // Before the table is filled: only the start-up names are looked up at all.
        Check(manager.GetResource(28, "Cube.fbx") == nullptr && console.Text().empty(), 10);
        // Soft.psd is in the file and is still refused, since the table has no entries yet. The
        // message tells this failed lookup from the silent null for Cube.fbx.
        Check(manager.GetResource(28, "Soft.psd") == nullptr && console.Contains("The resource Soft.psd"), 11);
    }
    manager.RegisterResources();
    Check(manager.IsReady() && manager.GetResources().size() == 67, 12);
    // Comparing neighbours is enough to prove the whole order: by name, then by class ID. Since
    // equal pairs fail too, no name and class can appear twice. "Arial.ttf" with class 21, for
    // instance, has to precede "Arial.ttf" with class 28.
    for (size_t k = 1; k < manager.GetResources().size(); ++k)
    {
        const auto& a = manager.GetResources()[k - 1];
        const auto& b = manager.GetResources()[k];
        const int order = std::strcmp(a.name, b.name);
        Check(order < 0 || (order == 0 && a.classID < b.classID), 13);
    }
    // Fixed instance IDs before anything is loaded, the same as the persistent manager gives.
    const int32_t fontTexture = manager.GetResourceInstanceID(28, "Arial.ttf");
    Check(fontTexture != 0 && fontTexture == persistent.GetInstanceIDOfObject("Library/nuvra default resources", 10103),
          14);
    // Asking for an instance ID must not load the resource; the later GetResource call does that
    // and has to return an object with this same ID.
    Check(Object::IDToPointer(fontTexture) == nullptr, 15);
    Check(manager.GetResourceInstanceID(28, "cube.fbx") == 0, 16);

    Object* material = manager.GetResource(21, "Arial.ttf");
    Check(material != nullptr && material->GetClassID() == 21, 17);
    Object* texture = manager.GetResource(28, "Arial.ttf");
    Check(texture != nullptr && texture->GetInstanceID() == fontTexture, 18);
    {
        ConsoleCapture console;
        // The file holds Arial.ttf as classes 21 and 28, so a request for class 25 must not fall
        // back to either.
        Check(manager.GetResource(25, "Arial.ttf") == nullptr, 19);
        Check(manager.GetResource(43, "Cube.fbx") == nullptr, 20);   // in the table, not in the file
        Check(console.Contains("The resource Arial.ttf could not be loaded from the resource file!") &&
                            console.Contains("The resource Cube.fbx could not be loaded from the resource file!"),
                        21);
    }
    manager.UnloadAll();
    // The texture pointer may dangle after the unload, so the check goes through the saved
    // instance ID.
    Check(Object::IDToPointer(fontTexture) == nullptr && manager.GetResources().empty(), 22);
    DestroyBuiltinResourceManager();
    std::filesystem::remove_all(pattern);
    exit(0);
}

TEST(BuiltinResourceManagerTest, LooksResourcesUpByExactNameAndClass)
{
    EXPECT_EXIT(RunLookups(), testing::ExitedWithCode(0), "");
}
} // namespace

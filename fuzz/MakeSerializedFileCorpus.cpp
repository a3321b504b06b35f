// Writes the seed corpus of fuzz_serialized_file into the folder given as the only argument:
// small builder-made files of a game object and its transform in several format versions and
// both byte orders, one without type trees and one whose stored layout differs from the running
// class (safe read); and files of one object of every concrete registered class, each written by
// its own transfer, in both byte orders and without type trees.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/Transform.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    Nuvra::Object* gameObject = Nuvra::Object::Produce(Nuvra::GameObject::kClassID, 0, kMemBaseObject,
                                                       kCreateObjectDefault);
    Nuvra::Object* transform = Nuvra::Object::Produce(Nuvra::Transform::kClassID, 0, kMemBaseObject,
                                                      kCreateObjectDefault);
    gameObject->Reset();
    transform->Reset();
    gameObject->SetName("seed");

    struct Seed
    {
        const char* name;
        uint32_t version;
        bool bigEndian;
        bool typeTrees;
    };
    const Seed seeds[] = {{"v15_little", 15, false, true}, {"v15_big", 15, true, true},
                          {"v14_little", 14, false, true}, {"v13_big", 13, true, true},
                          {"v10_little", 10, false, true}, {"v9_big", 9, true, true},
                          {"v8_little", 8, false, true},   {"v15_no_trees", 15, false, false}};
    int failures = 0;
    for (const Seed& seed : seeds)
    {
        SerializedFileBuilder builder;
        builder.SetFormatVersion(seed.version);
        builder.SetBigEndian(seed.bigEndian);
        builder.SetTypeTreesPresent(seed.typeTrees);
        builder.AddObject(1, *gameObject);
        builder.AddObject(2, *transform);
        builder.AddExternal("library/other");
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        failures += builder.WriteToFile(path.c_str()) ? 0 : 1;
    }

    // A transform stored under a game object's layout: every field is looked up by name.
    SerializedFileBuilder differing;
    TypeTree layout;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*gameObject, layout, 1);
    differing.AddObject(2, *transform);
    differing.SetStoredType(Nuvra::Transform::kClassID, &layout);
    failures += differing.WriteToFile((std::string(argv[1]) + "/v15_safe_read").c_str()) ? 0 : 1;

    DynamicArray<int32_t> classIDs;
    CollectDerivedClassIDs(Nuvra::Object::kClassID, classIDs, true);
    std::vector<Nuvra::Object*> objects;
    for (const int32_t classID : classIDs)
    {
        Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            continue;
        object->Reset();
        objects.push_back(object);
    }
    for (const Seed& seed : {Seed{"every_class_little", 15, false, true}, Seed{"every_class_big", 15, true, true},
                             Seed{"every_class_no_trees", 15, false, false}})
    {
        SerializedFileBuilder builder;
        builder.SetFormatVersion(seed.version);
        builder.SetBigEndian(seed.bigEndian);
        builder.SetTypeTreesPresent(seed.typeTrees);
        int64_t pathID = 1;
        for (Nuvra::Object* object : objects)
            builder.AddObject(pathID++, *object);
        failures += builder.WriteToFile((std::string(argv[1]) + "/" + seed.name).c_str()) ? 0 : 1;
    }
    for (Nuvra::Object* object : objects)
        DestroySingleObject(object);
    DestroySingleObject(transform);
    DestroySingleObject(gameObject);
    return failures == 0 ? 0 : 1;
}

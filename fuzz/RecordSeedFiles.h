// Seed corpora of the record harnesses: the objects, as path IDs 1, 2, … in the order given,
// written into three serialized files of the folder: "little" (little-endian, with type
// trees), "big" (big-endian, with type trees) and "no_trees" (little-endian, without). Returns
// 0 when all three were written, else 1 (the corpus makers' exit status).
#pragma once

#include "engine/core/Objects/Object.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <initializer_list>
#include <string>

inline int WriteRecordSeedFiles(const char* folder, std::initializer_list<Nuvra::Object*> objects,
                                const std::string& prefix = "")
{
    struct Seed
    {
        const char* name;
        bool bigEndian;
        bool typeTrees;
    };
    const Seed seeds[] = {{"little", false, true}, {"big", true, true}, {"no_trees", false, false}};
    int failures = 0;
    for (const Seed& seed : seeds)
    {
        SerializedFileBuilder builder;
        builder.SetBigEndian(seed.bigEndian);
        builder.SetTypeTreesPresent(seed.typeTrees);
        int64_t pathID = 1;
        for (Nuvra::Object* object : objects)
            builder.AddObject(pathID++, *object);
        const std::string path = std::string(folder) + "/" + prefix + seed.name;
        failures += builder.WriteToFile(path.c_str()) ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}

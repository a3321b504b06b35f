// Writes the seed corpus of fuzz_animation_evaluate into the folder given as the only argument:
// the constant writer's humanoid avatar, controller and walk clip, each behind the byte that
// picks it and its reading kind and a few sets of evaluation parameters, in all four kinds (the
// byte-swapped kinds get the other byte order of the same data).
#include "fuzz/AnimationEvaluateFuzzSetup.h"
#include "fuzz/FuzzEngineSetup.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    const char* kindNames[] = {"streamed", "swapped", "safe", "safe_swapped"};
    // Times, speeds and weights as an animator would pass them, and the same shifted and reversed.
    const float parameterSets[2][kEvaluateParameterCount] = {
        {0.2f, 0.25f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.3f, 0.2f, 0.5f, 1.0f, 0.25f, 0.75f},
        {0.9f, 1.1f, -1.0f, 0.25f, 1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 0.0f, 1.0f, 1.0f, 2.0f, -0.5f, 1.0f, 0.0f},
    };
    for (uint8_t constant = 0; constant < kEvaluateConstantCount; ++constant)
    {
        quorvin::memory::ChainedAllocator allocator(4096);
        animationfixtures::StoredConstant stored;
        StoreAnimationEvaluateFixture(constant, allocator, stored);
        for (uint8_t kind = 0; kind < 4; ++kind)
        {
            for (int set = 0; set < 2; ++set)
            {
                const DynamicArray<uint8_t>& bytes = kind % 2 == 1 ? stored.swapped : stored.bytes;
                const std::string path = std::string(argv[1]) + "/" + AnimationEvaluateField(constant) + "_" +
                                         kindNames[kind] + "_" + std::to_string(set);
                FILE* file = fopen(path.c_str(), "wb");
                if (file == nullptr)
                    return 1;
                const uint8_t selector = uint8_t(constant + kEvaluateConstantCount * kind);
                fwrite(&selector, 1, 1, file);
                fwrite(parameterSets[set], 4, kEvaluateParameterCount, file);
                fwrite(bytes.data(), 1, bytes.size(), file);
                fclose(file);
            }
        }
    }
    return 0;
}

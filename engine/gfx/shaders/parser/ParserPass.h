// The passes of a parsed subshader. `Marliq::ParserBasePass` carries the kind (0 normal, 1
// use-pass, 2 grab-pass) and the name; a `Marliq::ParserPass` owns its render state copy, tags,
// texture stages and the program lists of its six slots (index 1 "vp", 2 "fp", 3 "gp", 4 "hp",
// 5 "dp"; 0 unused). A use-pass's name is the "shader/pass" text as written; a grab pass has an
// upper-case name, a texture name (empty for the default) and tags. Owned by their subshader.
#pragma once

#include "engine/gfx/shaders/parser/ParserRenderState.h"
#include "engine/gfx/shaders/parser/ParserTextureStage.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Marliq
{
struct ParserProgram;

class ParserBasePass
{
public:
    enum Kind : int32_t
    {
        kNormal = 0,
        kUsePass = 1,
        kGrabPass = 2,
    };
    static constexpr int kProgramSlotCount = 6;

    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;
    virtual ~ParserBasePass();

    int32_t kind;
    std::string name;

protected:
    explicit ParserBasePass(int32_t k) : kind(k) {}
};

class ParserPass : public ParserBasePass
{
public:
    ParserPass();
    ~ParserPass() override;

    ParserRenderState renderState;
    std::map<int32_t, int32_t> tags;
    int32_t lod = 0;
    std::vector<ParserTextureStage> textureStages;
    ParserProgram* programs[kProgramSlotCount] = {};
};

class ParserUsePass : public ParserBasePass
{
public:
    ParserUsePass() : ParserBasePass(kUsePass) {}
};

class ParserGrabPass : public ParserBasePass
{
public:
    ParserGrabPass() : ParserBasePass(kGrabPass) {}

    std::string textureName;
    std::map<int32_t, int32_t> tags;
};
} // namespace Marliq

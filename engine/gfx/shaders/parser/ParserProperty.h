// `Marliq::ParserProperty`: one property declared in the "Properties" block of a shader text, and
// the operations the grammar appends them with. Attribute texts that name a known attribute set
// its flag bit (compared without ASCII case: HideInInspector 0, PerRendererData 1, NoScaleOffset
// 2, Normal 3, HDR 4, Gamma or sRGB 5); the others are kept in source order. Plain values owned by
// the parse tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Marliq
{
struct ParserTextureDefault
{
    std::string name;
    int32_t dimension = 5;
};

struct ParserProperty
{
    enum Kind : int32_t
    {
        kColor = 0,
        kVector = 1,
        kFloat = 2,
        kRange = 3,
        kTexture = 4,
    };
    enum AttributeFlag : int32_t
    {
        kHideInInspector = 1 << 0,
        kPerRendererData = 1 << 1,
        kNoScaleOffset = 1 << 2,
        kNormal = 1 << 3,
        kHDR = 1 << 4,
        kGamma = 1 << 5,
    };

    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    int32_t kind = kColor;
    int32_t attributeFlags = 0;
    float defaultValue[4] = {0, 0, 0, 0};
    std::string defaultTextureName;
    int32_t textureDimension = 5;
};

using ParserPropertyList = std::vector<ParserProperty>;

void AddColorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, const float colour[4]);
void AddVectorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                       const std::vector<std::string>& attributes, const float vector[4]);
void AddFloatProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value);
void AddRangeProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value, float minimum, float maximum);
void AddTextureProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                        const std::vector<std::string>& attributes, const ParserTextureDefault& textureDefault);
} // namespace Marliq

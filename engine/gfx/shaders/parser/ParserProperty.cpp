/*
 * Builds the records of a shader's property list. Each Add function lets MakeProperty fill the
 * part that all kinds share (name, description, kind and attributes), then writes the defaults of
 * its own kind and moves the record to the end of the list. MakeProperty splits the attribute
 * texts: known ones become bits in attributeFlags, the others stay as text in attributes. The list
 * order is therefore the order of the calls.
 */
#include "engine/gfx/shaders/parser/ParserProperty.h"

#include "engine/core/Utilities/StringUtilities.h"

namespace Marliq
{
namespace
{
// The defaults keep the struct's starting values, so slots that a kind does not write stay zero: a
// float property of 0.5 ends with {0.5, 0, 0, 0}.
ParserProperty MakeProperty(const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, int32_t kind)
{
    // Two names may share a bit: Gamma and sRGB both give kGamma, and the spelling is not kept. A
    // text missing here is not an error.
    static const struct
    {
        const char* name;
        int32_t flag;
    } kAttributes[] = {
        {"HideInInspector", ParserProperty::kHideInInspector},
        {"PerRendererData", ParserProperty::kPerRendererData},
        {"NoScaleOffset", ParserProperty::kNoScaleOffset},
        {"Normal", ParserProperty::kNormal},
        {"HDR", ParserProperty::kHDR},
        {"Gamma", ParserProperty::kGamma},
        {"sRGB", ParserProperty::kGamma},
    };
    ParserProperty property;
    property.name = name;
    property.description = description;
    property.kind = kind;
    for (const std::string& attribute : attributes)
    {
        bool known = false;
        for (const auto& entry : kAttributes)
        {
            if (StrICmp(attribute.c_str(), entry.name) == 0)
            {
                // OR lets an attribute be repeated: {"HDR", "hdr"} gives 1 << 4 = 16 and leaves
                // attributes empty.
                property.attributeFlags |= entry.flag;
                known = true;
                break;
            }
        }
        if (!known)
            property.attributes.push_back(attribute);
    }
    return property;
}
} // namespace

void AddColorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, const float colour[4])
{
    ParserProperty property = MakeProperty(name, description, attributes, ParserProperty::kColor);
    for (int i = 0; i < 4; ++i)
        property.defaultValue[i] = colour[i];
    list.push_back(std::move(property));
}

void AddVectorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                       const std::vector<std::string>& attributes, const float vector[4])
{
    ParserProperty property = MakeProperty(name, description, attributes, ParserProperty::kVector);
    for (int i = 0; i < 4; ++i)
        property.defaultValue[i] = vector[i];
    list.push_back(std::move(property));
}

void AddFloatProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value)
{
    ParserProperty property = MakeProperty(name, description, attributes, ParserProperty::kFloat);
    property.defaultValue[0] = value;
    list.push_back(std::move(property));
}

void AddRangeProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value, float minimum, float maximum)
{
    ParserProperty property = MakeProperty(name, description, attributes, ParserProperty::kRange);
    // The limits share the array with the default, so readers must look at the kind first: 1 in
    // the range 0 to 2 is stored as {1, 0, 2, 0}. No ordering or clamping is applied.
    property.defaultValue[0] = value;
    property.defaultValue[1] = minimum;
    property.defaultValue[2] = maximum;
    list.push_back(std::move(property));
}

void AddTextureProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                        const std::vector<std::string>& attributes, const ParserTextureDefault& textureDefault)
{
    ParserProperty property = MakeProperty(name, description, attributes, ParserProperty::kTexture);
    property.defaultTextureName = textureDefault.name;
    property.textureDimension = textureDefault.dimension;
    list.push_back(std::move(property));
}
} // namespace Marliq

/*
 * Supplies the default behaviour for bindings that neither convert paths nor encode attributes.
 */
#include "engine/core/Interfaces/IAnimationBinding.h"

EngineString IAnimationBinding::SerializedPropertyPathToAttribute(const Nuvra::Object&, const EngineString&) const
{
    return EngineString();
}

EngineString IAnimationBinding::AttributeToSerializedPropertyPath(uint32_t) const
{
    return EngineString();
}

bool IAnimationBinding::GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                               uint32_t& genericAttribute) const
{
    // Set before the check, so the output is 0 even when the binding declines the attribute.
    genericAttribute = 0;
    return GenerateBinding(attribute, pptrCurve);
}

int32_t IAnimationBinding::BindValue(Nuvra::Object& /*target*/, uint32_t genericAttribute,
                                     uint32_t& boundAttribute) const
{
    // The attribute passes through unchanged, and the target plays no part.
    boundAttribute = genericAttribute;
    return GetValueTypeTag();
}

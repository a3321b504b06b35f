// `IAnimationBinding`: a custom property binding of the animation module. The module resolves an
// animation curve by class and attribute name; a binding registered for a class (with a custom
// binding type) answers whether it binds an attribute and then reads and writes the bound value
// as a float. Bindings are owned by whoever registers them and outlive their registration.
// Called on the thread that evaluates animation (the main thread).
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>

namespace Nuvra
{
class Object;
}

// What a resolved curve binds: the object whose attribute it drives and the 32-bit attribute
// the binding's `BindValue` produced for it.
struct BoundCurve
{
    Nuvra::Object* targetObject = nullptr;
    int32_t customType = 0;
    uint32_t boundAttribute = 0;
};

class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;

    // ---- Virtual operations, in this order ----
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    // Object-reference curves: write and read the referenced instance ID.
    virtual void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const BoundCurve& bound) const = 0;
    // Whether the binding drives the attribute; `pptrCurve` is set for object-reference curves.
    virtual bool GenerateBinding(const EngineString& attribute, bool pptrCurve) const = 0;
    // The type tag of the bound value.
    virtual int32_t GetValueTypeTag() const = 0;
    // Path conversions for editors and diagnostics, empty (no conversion) by default: the
    // attribute name that animates a serialized property path of the target, and the serialized
    // property path of a bound attribute (the bound index `BindValue` produced).
    virtual EngineString SerializedPropertyPathToAttribute(const Nuvra::Object& target, const EngineString& path) const;
    virtual EngineString AttributeToSerializedPropertyPath(uint32_t boundAttribute) const;
    // Bindings that encode the attribute: `GenerateBinding` that also yields the generic
    // binding's 32-bit attribute (0 by default), and the bound attribute and value type tag of a
    // generic attribute on a target (by default the attribute itself and `GetValueTypeTag`).
    virtual bool GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                        uint32_t& genericAttribute) const;
    virtual int32_t BindValue(Nuvra::Object& target, uint32_t genericAttribute, uint32_t& boundAttribute) const;
};

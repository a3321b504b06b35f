// `Nuvra::NamedObject` (class 130 "NamedObject", base EditorExtension, abstract): the base of every
// asset that carries a name. The name is an interned `ConstantString` allocated under the object's
// memory label, empty after construction and released by the destructor.
//
// Serialized form (every named asset begins with it): "m_Name" of type "string", meta flags 1
// (an "Array" node, meta flags 1, of "size" "int" and "data" "char"), aligned to 4 after the
// characters; streamed as a 32-bit length, the bytes and padding to a multiple of 4. Reading
// assigns the text through the interned-string assignment under the object's label.
//
// Main thread only, like every object.
#pragma once

#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Strings/ConstantString.h"

namespace Nuvra
{
class NamedObject : public EditorExtension
{
public:
    static constexpr int32_t kClassID = 130;

    NamedObject(MemLabel label, ObjectCreationMode mode);
    ~NamedObject() override;

    const char* GetName() const override { return m_Name.c_str(); }
    // Assigns only when the text differs byte-wise from the current name (a null text reads as
    // the empty name).
    void SetName(const char* name) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    const ConstantString& GetNameString() const { return m_Name; }

    // Registers EditorExtension first when needed. Abstract: its factory is null.
    static void RegisterClassRecord();

private:
    ConstantString m_Name;
};
} // namespace Nuvra

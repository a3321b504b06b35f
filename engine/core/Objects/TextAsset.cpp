/*
 * Stores a named text and its path name as two strings, which are transferred after the
 * NamedObject fields; assignment replaces the text alone.
 */
#include "engine/core/Objects/TextAsset.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

namespace Nuvra
{
TextAsset::TextAsset(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

TextAsset::~TextAsset()
{
    m_Script = EngineString();
    m_PathName = EngineString();
}

void TextAsset::OnAfterLoad(int) {}

void TextAsset::TransferFields(Transfer& transfer)
{
    // The base fields come first, and this order is part of the stored layout.
    NamedObject::TransferFields(transfer);
    TransferField(transfer, "m_Script", m_Script, 0x4000001);
    TransferField(transfer, "m_PathName", m_PathName, 1);
}

bool TextAsset::AssignText(const EngineString& text, int)
{
    // The integer argument is ignored and the assignment always reports success; m_PathName keeps
    // its old value.
    m_Script = text;
    return true;
}

bool TextAsset::AssignTextDefault(const EngineString& text)
{
    // Goes through AssignText so that both entry points share one way of storing.
    return AssignText(text, 0);
}

EngineString TextAsset::NamedScriptClass() const
{
    return EngineString();
}

void TextAsset::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "TextAsset",
                          int32_t(sizeof(TextAsset)), &ProduceObjectOfClass<TextAsset>, false);
}
} // namespace Nuvra

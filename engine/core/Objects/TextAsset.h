// `Nuvra::TextAsset` (class 49 "TextAsset", base NamedObject 130, concrete): an asset carrying a
// block of text or arbitrary bytes from the build, and the base of the script asset and of the
// shader assets. The content ("m_Script") keeps every byte, zero bytes included, with its length;
// "m_PathName" is a path kept with the asset and written back unchanged. Both start empty.
//
// Serialized form, after "m_Name": "m_Script" ("string", meta flags 0x4000001) and "m_PathName"
// ("string", meta flags 1); each streamed as a 32-bit length, the bytes and padding to 4. A safe
// read takes each string only when the stored type tree has it.
//
// Owned like every engine object (its factory, `DestroySingleObject`). Created and changed on the
// main thread; a loading thread may fill it; it is not changed after loading except through
// `AssignText`.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>

namespace Nuvra
{
class TextAsset : public NamedObject
{
public:
    static constexpr int32_t kClassID = 49;

    TextAsset(MemLabel label, ObjectCreationMode mode);
    ~TextAsset() override;

    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Own virtual operations, in this order ----
    // "m_Script" becomes a copy of `text`; `flag` is not used. Answers true.
    virtual bool AssignText(const EngineString& text, int flag);
    // `AssignText(text, 0)`.
    virtual bool AssignTextDefault(const EngineString& text);
    // The script class a text asset names: empty here; the script asset answers its class name.
    virtual EngineString NamedScriptClass() const;

    // The non-virtual assignment the shader assets use when they take their text.
    void SetScriptText(const EngineString& text) { m_Script = text; }

    const EngineString& GetScriptText() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }
    void SetPathName(const EngineString& pathName) { m_PathName = pathName; }

    // Registers NamedObject first when needed.
    static void RegisterClassRecord();

private:
    EngineString m_Script;
    EngineString m_PathName;
};
} // namespace Nuvra

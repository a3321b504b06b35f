// `CGProgram` (class 109 "CGProgram", base TextAsset 49): a shader program's text kept as a text
// asset. Its stored form is exactly a text asset's; it adds two strings of its own that are not
// serialized (both empty when constructed), the second of which is its declared name. Nothing
// in the engine creates one: the class is registered so that stored data holding such objects
// loads. Owned by the object registry; main thread only.
#pragma once

#include "engine/core/Objects/TextAsset.h"

#include <cstdint>

class CGProgram : public Nuvra::TextAsset
{
public:
    static constexpr int32_t kClassID = 109;

    CGProgram(MemLabel label, ObjectCreationMode mode);
    ~CGProgram() override;

    int32_t GetClassID() const override { return kClassID; }
    // The second of its own strings.
    EngineString NamedScriptClass() const override { return m_ParsedName; }

    const EngineString& GetProgramName() const { return m_ProgramName; }
    void SetProgramName(const EngineString& name) { m_ProgramName = name; }
    void SetParsedName(const EngineString& name) { m_ParsedName = name; }

    // Registers TextAsset first when needed.
    static void RegisterClassRecord();

private:
    EngineString m_ProgramName;
    EngineString m_ParsedName;
};

// `Marliq::SubProgram`: one variant of a pass's program: the program snippet compiled for one
// keyword set, its parameter table, its vertex channel requirements and, once first needed, its
// GPU program. The GPU program is made lazily through the global device (`CreateGpuProgram`);
// afterwards the program text and the name are emptied.
//
// Ownership: a `Marliq::Program` owns its sub-programs and destroys them through
// `GfxDevice::DestroySubProgram`; the sub-program owns its parameter table and GPU program. The
// pass's property-usage list is not owned. Main thread only.
#pragma once

#include "engine/gfx/shaders/ShaderKeywordSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ChannelMap;
class GpuProgram;
class GpuProgramParameters;
struct ShaderParameterNameSet;

namespace Marliq
{
class SubProgram
{
public:
    // Copies the text; the name is the shader being built (the parser's current shader name).
    SubProgram(std::string_view text, ShaderParameterNameSet* passUsage);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    // Makes the GPU program once; a failed creation leaves none or an unsupported one (the device
    // reported why). A text the device could not make a program of is damage of the shader being
    // built (ShaderDamage.h).
    void CreateGpuProgram();

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    GpuProgramParameters& GetParameters() { return *m_Parameters; }
    ChannelMap& GetChannels() { return *m_Channels; }
    const ChannelMap& GetChannels() const { return *m_Channels; }
    const ShaderKeywordSet& GetKeywords() const { return m_Keywords; }
    void SetKeywords(const ShaderKeywordSet& keywords) { m_Keywords = keywords; }
    const std::string& GetText() const { return m_Text; }
    const std::string& GetName() const { return m_Name; }
    ShaderParameterNameSet* GetPassUsage() const { return m_PassUsage; }

private:
    std::unique_ptr<GpuProgramParameters> m_Parameters;
    std::unique_ptr<ChannelMap> m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
    ShaderKeywordSet m_Keywords;
    std::string m_Text;
    std::string m_Name;
    ShaderParameterNameSet* m_PassUsage;
    // The shader asset it was built for (ShaderDamage.h; 0: none).
    int32_t m_Owner;
};
} // namespace Marliq

/*
 * Turns one program text into a GPU program on demand and keeps what the device reports about it.
 * The constructor only stores the text along with the current shader name and damage owner, since
 * CreateGpuProgram may run after the build that set them has ended. Value parameters found then
 * are also added to the pass's shared usage set.
 */
#include "engine/gfx/shaders/SubProgram.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/SubProgramDeletion.h"
#include "engine/gfx/shaders/ShaderDamage.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"

namespace
{
void DeleteSubProgramObject(Marliq::SubProgram* subProgram)
{
    delete subProgram;
}

// The devices free the sub-programs they are handed through this deleter.
const bool g_SubProgramDeleterInstalled = (SetSubProgramDeleter(&DeleteSubProgramObject), true);
} // namespace

namespace Marliq
{
SubProgram::SubProgram(std::string_view text, ShaderParameterNameSet* passUsage)
    : m_Parameters(std::make_unique<GpuProgramParameters>()), m_Channels(std::make_unique<ChannelMap>()),
      m_Text(text), m_Name(GetCurrentShaderName()), m_PassUsage(passUsage), m_Owner(ShaderDamageScope::GetCurrentOwner())
{
}

SubProgram::~SubProgram()
{
    // The device that made the program should destroy it; once the device is gone, the object is
    // deleted directly.
    if (m_GpuProgram != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DestroyGpuProgram(m_GpuProgram);
    else
        delete m_GpuProgram;
}

void SubProgram::CreateGpuProgram()
{
    // Makes repeated calls cheap. After a failed attempt the program is still null and the text is
    // kept, so a later call tries again.
    if (m_GpuProgram != nullptr || !IsGfxDeviceCreated())
        return;
    CreateGpuProgramOutput output;
    output.name = m_Name.c_str();
    GfxDevice& device = GetGfxDevice();
    m_GpuProgram = device.CreateGpuProgram(m_Text, output);
    if (m_GpuProgram != nullptr)
        device.SetGpuProgramDebugName(m_GpuProgram, m_Name.c_str());
    if (output.HasParameters())
    {
        *m_Parameters = output.GetParameters();
        if (m_PassUsage != nullptr)
        {
            // The values the program reads are the pass's too.
            for (const GpuProgramParameters::ValueParameter& value : m_Parameters->GetValueParameters())
            {
                // Names with either of the top two bits set are left out. The Contains test keeps
                // a name shared by several programs of the pass from being counted twice: one new
                // matrix and one new vector add 68 + 16 = 84 bytes.
                if ((static_cast<uint32_t>(value.nameID) & 0xC0000000u) == 0 && !m_PassUsage->names.Contains(value.nameID))
                {
                    m_PassUsage->names.Insert(value.nameID);
                    m_PassUsage->byteTotal += value.isMatrix ? 68 : 16;
                }
            }
        }
    }
    if (output.HasChannelMap())
        *m_Channels = output.GetChannelMap();
    if (!output.failure.empty())
        ShaderDamageScope::NoteProgramFailure(m_Owner, output.failure);
    if (m_GpuProgram != nullptr)
    {
        // Once the program exists the guard at the top stops another build, so neither string is
        // needed. The name must last until here because output.name points into it.
        m_Text.clear();
        m_Name.clear();
    }
}
} // namespace Marliq

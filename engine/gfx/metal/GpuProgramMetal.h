// `GpuProgramMetal`: a program of the Metal device, compiled at run time from the Metal shading
// language text of a program snippet. "metal_vs" texts are vertex programs; every other text
// (normally "metal_fs") is a fragment program. The entry point is "xlatMtlMain". A text that
// does not compile or lacks the entry point gives a program marked as not supported.
#pragma once

#include "engine/gfx/device/GpuProgram.h"

#include <memory>
#include <string>
#include <string_view>

class MTLDevice;
class MTLFunction;
class MTLLibrary;

class GpuProgramMetal : public GpuProgram
{
public:
    explicit GpuProgramMetal(std::shared_ptr<MTLDevice> device);
    ~GpuProgramMetal() override;

    // A new program from the snippet text (prefix included).
    static GpuProgramMetal* Create(std::shared_ptr<MTLDevice> device, std::string_view text);
    void Init(std::string_view text);
    // Compiles the source and takes the named entry point as the program's function.
    bool LoadFunction(std::string_view source, std::string_view entry);

    // 1 vertex, 2 fragment.
    int GetStage() const { return m_Stage; }
    const std::shared_ptr<MTLFunction>& GetFunction() const { return m_Function; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name != nullptr ? name : ""; }

private:
    std::shared_ptr<MTLDevice> m_Device;
    std::shared_ptr<MTLFunction> m_Function;
    std::string m_Name;
    int m_Stage = 2;
};

// Compiles Metal source on the device; a failure is logged with the source listing. The
// library may exist despite an error.
std::shared_ptr<MTLLibrary> CompileMetalLibrary(MTLDevice& device, std::string_view source);

// `ParticleSystemModule`: the base of the sixteen particle modules. Its one stored field,
// "enabled" (bool, aligned to 4), comes first in every module's record.
#pragma once

class Transfer;

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    // Opens the module's field under `name` (its type name too) and carries "enabled"; false
    // when a safe reader does not find the module (the caller skips it and its `EndField`).
    bool BeginModule(Transfer& transfer, const char* name);
    void EndModule(Transfer& transfer);

    bool enabled;
};

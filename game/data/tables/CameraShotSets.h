// CameraShotSets: the stored camera-shot step sets (CameraShotStep.h), a plain singleton beside
// the data manager, by 16-bit id. A store replaces the table with the sets given (null or a count
// of 0: empty); a repeated id keeps its first set; a missing id gives the zeroed set. Main
// thread.
#pragma once

#include "game/data/records/CameraShotStep.h"
#include "game/framework/Singleton.h"

#include <cstdint>

class CameraShotSets final : public Singleton<CameraShotSets>
{
public:
    CameraShotSets() {}

    void Store(const CameraShotSet* given, int32_t count);
    CameraShotSet GetShotSet(uint16_t id) const;

    static void RegisterClass(Runtime::ClassBuilder<CameraShotSets>& builder);

private:
    System::ArrayOf<CameraShotSet>* sets = nullptr;
};

// Registers the table's and its records' classes; later calls do nothing.
void RegisterCameraShotSetClasses();

// PairValueMgr: values the server keeps for the player by 32-bit id, sent with 15/24: byte values
// (code 1) and 16-bit values (code 2), each in a table of its own; a later value of an id
// replaces the earlier. The features that read them ask by id (0 for an id never sent). Plain
// singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class PairValueMgr final : public Singleton<PairValueMgr>
{
public:
    PairValueMgr() {}

    void SetByteValue(uint32_t id, uint8_t value);
    void SetWordValue(uint32_t id, uint16_t value);
    // False (value 0) for an id never sent.
    bool TryGetByteValue(uint32_t id, uint8_t& value) const;
    bool TryGetWordValue(uint32_t id, uint16_t& value) const;

    static void RegisterClass(Runtime::ClassBuilder<PairValueMgr>& builder);

private:
    System::Collections::Generic::Dictionary<uint32_t, uint32_t>* byteValues = nullptr;
    System::Collections::Generic::Dictionary<uint32_t, uint32_t>* wordValues = nullptr;
};

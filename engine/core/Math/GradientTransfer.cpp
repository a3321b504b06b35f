/*
 * Passes a gradient through a Transfer as a fixed sequence of named fields: key words, colour
 * times, alpha times, then the two counts. Each key word goes through TransferColorRGBA32, which
 * keeps its channel bytes in stored order even when the data needs byte swapping. After a read the
 * gradient repairs its counts, so the evaluation code gets lists it can use.
 */
#include "engine/core/Math/GradientTransfer.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Gradient.h"
#include "engine/core/Objects/Transfer.h"

namespace
{
constexpr uint32_t kGradientFieldMetaFlags = 1;

// The three name tables are indexed by key slot, so each needs an entry for every one of the
// kMaxKeys slots.
constexpr const char* kKeyNames[GradientNEW::kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                          "key4", "key5", "key6", "key7"};
constexpr const char* kColorTimeNames[GradientNEW::kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                                "ctime4", "ctime5", "ctime6", "ctime7"};
constexpr const char* kAlphaTimeNames[GradientNEW::kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                                "atime4", "atime5", "atime6", "atime7"};

// Turns 0x11223344 into 0x44332211; applying it twice restores the word, which is how it undoes
// the reader's swap.
uint32_t ReverseBytes(uint32_t word)
{
    return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
}
} // namespace

void TransferColorRGBA32(Transfer& transfer, const char* name, ColorRGBA32& color, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "ColorRGBA", metaFlags))
        return;
    transfer.SetVersion(kColorRGBA32TransferVersion);
    // Starts with the current colour, so a write emits it. The colour is assigned only after a
    // read of "rgba", and keeps its value if that field is refused.
    uint32_t word = color.GetUInt32();
    if (transfer.BeginField("rgba", "unsigned int", 0))
    {
        transfer.ValueUInt32(word);
        transfer.EndField();
        if (transfer.IsReading())
        {
            // The reader swapped the word as a number; the key's bytes stay in stored order.
            if (transfer.NeedsSwapBytes())
                word = ReverseBytes(word);
            color = ColorRGBA32::FromUInt32(word);
        }
    }
    transfer.EndField();
}

void TransferGradient(Transfer& transfer, const char* name, GradientNEW& gradient, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "GradientNEW", metaFlags))
        return;
    // All eight slots are transferred whatever the counts say, so the layout does not depend on
    // how many keys are in use.
    for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
        TransferColorRGBA32(transfer, kKeyNames[i], gradient.m_Keys[i], kGradientFieldMetaFlags);
    for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
        TransferField(transfer, kColorTimeNames[i], gradient.m_ColorTimes[i], kGradientFieldMetaFlags);
    for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
        TransferField(transfer, kAlphaTimeNames[i], gradient.m_AlphaTimes[i], kGradientFieldMetaFlags);
    TransferField(transfer, "m_NumColorKeys", gradient.m_NumColorKeys, kGradientFieldMetaFlags);
    TransferField(transfer, "m_NumAlphaKeys", gradient.m_NumAlphaKeys, kGradientFieldMetaFlags);
    // The two counts are single bytes, so alignment is restored before whatever follows the
    // gradient.
    transfer.Align();
    transfer.EndField();
    // Runs last because the repair needs the keys, times and counts together. A refused gradient
    // field returns earlier and is not repaired.
    if (transfer.IsReading())
        gradient.RepairAfterRead();
}

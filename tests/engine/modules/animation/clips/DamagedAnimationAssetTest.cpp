// An avatar or an animator controller whose stored constant is damaged (a count that cannot fit
// in the data left, an index outside its array) keeps no constant, and is named in one error line
// with its class, its name and its data file, and counted as a refused object, in every read kind.
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/StateMachineConstant.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace
{
using animationfixtures::ReadKind;
using animationfixtures::StoredConstant;

// Sets the 32-bit word at `offset` of the stored fields in both byte orders; false when it did not
// hold `expected`.
bool PatchWord(StoredConstant& stored, size_t offset, uint32_t expected, uint32_t value)
{
    uint32_t held = 0;
    std::memcpy(&held, stored.bytes.data() + offset, 4);
    if (held != expected)
        return false;
    std::memcpy(stored.bytes.data() + offset, &value, 4);
    const uint32_t swapped = __builtin_bswap32(value);
    std::memcpy(stored.swapped.data() + offset, &swapped, 4);
    return true;
}

// The first word after the object's name and its stored size: where the constant begins.
size_t ConstantStart(const char* name)
{
    return ((4 + std::strlen(name) + 3) & ~size_t(3)) + 4;
}
} // namespace

TEST(DamagedAnimationAssetTest, ADamagedConstantIsNamedWithItsAssetAndDataFileAndCounted)
{
    EnsureAnimationTestEnvironment();
    const std::string file = (std::filesystem::temp_directory_path() / "animation-assets.data").string();
    struct Row
    {
        const char* label;
        int32_t classID;
        // The asset to store (its constant damaged, or damaged after storing through `patch`).
        std::function<void(Nuvra::NamedObject&)> build;
        std::function<bool(StoredConstant&)> patch;
        std::string field;
    };
    auto avatar = [](bool rootOutside) {
        return [rootOutside](Nuvra::NamedObject& object)
        {
            auto& a = static_cast<Avatar&>(object);
            quorvin::AvatarConstant* constant = animationfixtures::BuildGenericAvatar(4, a.GetAllocator());
            if (rootOutside)
                constant->m_RootMotionBoneIndex = 4;
            a.SetAvatarConstant(constant, 4096);
        };
    };
    auto controller = [](uint32_t defaultState) {
        return [defaultState](Nuvra::NamedObject& object)
        {
            auto& c = static_cast<AnimatorController&>(object);
            quorvin::ControllerConstant* constant = animationfixtures::BuildController(c.GetAllocator());
            if (defaultState != 0)
                constant->m_StateMachineArray[0]->m_DefaultState = defaultState;
            c.SetControllerConstant(constant, 4096);
        };
    };
    const Row rows[] = {
        {"avatar: node count past the data", Avatar::kClassID, avatar(false),
         [](StoredConstant& s) { return PatchWord(s, ConstantStart("Damaged"), 4, 0x7FFFFFFFu); }, "m_Node:"},
        {"avatar: root motion bone outside the skeleton", Avatar::kClassID, avatar(true), nullptr,
         "m_RootMotionBoneIndex:"},
        {"controller: layer count past the data", AnimatorController::kClassID, controller(0),
         [](StoredConstant& s) { return PatchWord(s, ConstantStart("Damaged"), 2, 50000u); }, "m_LayerArray:"},
        {"controller: default state outside the machine", AnimatorController::kClassID, controller(3), nullptr,
         "m_DefaultState:"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        AnimationObjects objects;
        auto& stored = static_cast<Nuvra::NamedObject&>(*objects.MakeOfClass(row.classID));
        stored.SetName("Damaged");
        row.build(stored);
        StoredConstant bytes;
        const char* const className = row.classID == Avatar::kClassID ? "Avatar" : "AnimatorController";
        animationfixtures::StoreFields(bytes, className, [&](Transfer& t) { stored.TransferFields(t); });
        if (row.patch)
        {
            ASSERT_TRUE(row.patch(bytes));
        }
        for (ReadKind kind : animationfixtures::kAllReadKinds)
        {
            SCOPED_TRACE(animationfixtures::ReadKindName(kind));
            auto& read = static_cast<Nuvra::NamedObject&>(*objects.MakeOfClass(row.classID));
            const DynamicArray<uint8_t>& data =
                kind == ReadKind::kSwapped || kind == ReadKind::kSafeReadSwapped ? bytes.swapped : bytes.bytes;
            const long long refusedBefore = GetRefusedObjectCount();
            LogCapture log;
            {
                // As when the scene's objects are woken after their data file closed.
                RefusalFileScope scope(file);
                animationfixtures::ReadFields(bytes.tree, data.data(), data.size(), kind, className,
                                              [&](Transfer& t)
                                              {
                                                  read.TransferFields(t);
                                                  return true;
                                              });
            }
            if (row.classID == Avatar::kClassID)
                EXPECT_EQ(static_cast<Avatar&>(read).GetAvatarConstant(), nullptr);
            else
                EXPECT_EQ(static_cast<AnimatorController&>(read).GetControllerConstant(), nullptr);
            const std::string named = "(" + std::string(className) + " 'Damaged', data file '" + file + "')";
            // (The fields after a count past the data are read from the wrong place: the reader says so too.)
            ASSERT_EQ(CountMessages(log, " is damaged ("), 1u);
            for (const CapturedMessage& message : log.Messages())
                if (message.text.find(" is damaged (") != std::string::npos)
                {
                    EXPECT_NE(message.text.find("(" + row.field), std::string::npos) << message.text;
                    EXPECT_EQ(message.text.substr(message.text.size() - std::min(message.text.size(), named.size())), named)
                        << message.text;
                }
            EXPECT_EQ(GetRefusedObjectCount(), refusedBefore + 1);
        }
    }
}

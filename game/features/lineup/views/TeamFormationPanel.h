// TeamFormationPanel: the team formation of window 13 (its Team view): three members, each with
// two units, the six units standing on six positions (1-6; 0 = none). Window 13 keeps one for its
// whole life (FormationWindow::GetTeamPanel). The members come from the server (4/152 a member at a
// time, 4/153 the six positions, 4/154 a member's second unit); ApplyToFormation turns them into
// the lineup manager's six formation entries, and the position queries answer which unit, whose
// and in which role stands on a position (linear searches over members 0-2 and units 0-1, the
// first match wins; neutral answers before 4/152 filled the members). The panel also asks for the
// team (4/152, only in a party), sends the positions back after a drop (4/153) and shows the unit
// card above a position's model. The party's membership and member flags are the party manager's
// (out of a party while it has none); the scene's model slots sit above this library: start-up
// installs them (SetModelHooks), without them the panel clears no models. Main thread. Block 6 of
// the game's windows.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One unit of a member: on the wire level, grade, power, unit type id, position (11 bytes).
struct TeamFormationUnit
{
    static constexpr int32_t kWireSize = 11;

    uint16_t unitTypeId = 0;
    uint16_t level = 0;
    uint16_t grade = 0;
    uint32_t power = 0;
    uint8_t position = 0;
};

struct TeamFormationMember
{
    static constexpr int32_t kUnitCount = 2;

    System::String* name = nullptr;
    uint32_t memberId = 0;
    // False for a member 4/152 has not filled: it has no units and owns no position.
    bool hasUnits = false;
    TeamFormationUnit units[kUnitCount] = {};
};

class TeamFormationPanel final : public System::Object
{
public:
    static constexpr int32_t kMemberCount = 3;
    static constexpr int32_t kPositionCount = 6;
    static constexpr int32_t kNameLength = 16;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kTeamSubtype = 152;
    static constexpr uint8_t kPositionsSubtype = 153;
    static constexpr uint32_t kNotInPartyText = 21706;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kLeaderCardText = 21625;
    static constexpr uint32_t kSecondUnitCardText = 21627;
    static constexpr uint32_t kFirstUnitCardText = 21626;

    // Clears every model slot of the scene (window 13's models).
    using ClearModels = void (*)();
    static void SetModelHooks(ClearModels clear) { s_ClearModels = clear; }

    // Window 13 shown on its team view: in a party three empty members and 4/152; else message
    // 21706 and the UI goes back.
    void RequestTeam();
    // 4/153 after a drop: the lineup manager's six entries in order, each its position index + 1
    // (255 stays 255).
    void SendPositions();

    // Member index's name (the fixed text cleaned of its padding), units and id.
    void SetMember(uint32_t memberId, System::String* name, const TeamFormationUnit (&units)[2], int32_t index);
    // Every member with that id takes the unit as its second unit (a member without units is
    // passed over).
    void SetSecondUnit(uint32_t memberId, const TeamFormationUnit& unit);
    // Position k goes to member k / 2's unit k mod 2 (members without units are passed over).
    void SetPositions(const uint8_t (&positions)[kPositionCount]);
    // The six entries into the lineup manager (a member without units gives two empty entries), the own-team flag (member 0's name is the
    // player's) and, while window 13 is visible, its refresh.
    void ApplyToFormation();
    // Window 13's views of the members: its first member's cell selected, its member list and the
    // models reloaded.
    void RefreshWindowViews();
    void ResetMembers();

    // 0 when member 0's first unit stands on the position; else 1 for a second unit, 2 for a
    // first unit; 2 when none stands there.
    int32_t GetPositionRole(uint8_t position) const;
    // The unit on the position (zeroed when none).
    TeamFormationUnit GetUnitAt(uint8_t position) const;
    // The member owning the unit on position index + 1 (0-2), 3 when none.
    int32_t GetMemberIndexAt(int32_t index) const;
    // The name of the member owning the unit on the position (empty when none).
    System::String* GetOwnerNameAt(uint8_t position) const;
    // The owner's name for a first unit, the unit type's name for a second unit; empty when none.
    System::String* GetLabelAt(uint8_t position) const;
    // The party flag byte of the member owning position index + 1 (0 when none).
    uint8_t GetOwnerFlagAt(int32_t index) const;
    // The card above the position's model: hidden for position 0 or a unit of type 0; else the
    // role's line with the owner's name and level, the power line and the kind icon, placed at the
    // model's position + (120, 170, -500).
    void ShowUnitCard(uint8_t position);
    // Window 13's drag hides the card.
    void HideCard();
    NuvraEngine::GameObject* unitCard = nullptr;
    NuvraEngine::UI::Text* cardText = nullptr;
    NuvraEngine::UI::Text* powerText = nullptr;
    NuvraEngine::UI::Image* kindIcon = nullptr;
    const TeamFormationMember& GetMember(int32_t index) const { return members[index]; }
    bool IsOwnTeam() const { return ownTeam; }

    static void RegisterClass(Runtime::ClassBuilder<TeamFormationPanel>& builder);

private:
    // The first (member, unit) standing on the position; false when none.
    bool Find(uint8_t position, int32_t& member, int32_t& unit) const;

    static inline ClearModels s_ClearModels = nullptr;
    bool ownTeam = false;
    TeamFormationMember members[kMemberCount] = {};
};

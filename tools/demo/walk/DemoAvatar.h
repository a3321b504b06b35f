// The walking demo's avatar: the main actor drawn as a character assembled from four parts
// (legs, body, head and arms: boxes of their own colour, each a skinned mesh over one bone of a
// four-bone skeleton, each with its own 8 x 8 texture). At scene start the parts are combined into
// one skinned mesh (AvatarMeshCombiner), their textures drawn into one 512 x 512 atlas by the
// scene's atlas renderer ("Demo Atlas Renderer", far below the scene, its camera drawing only
// when asked; the atlas blit shader comes with the demo data), and the character, its skeleton and
// its skinned renderer (the "Standard" shader over the atlas) become the model of kDemoAvatarModelId
// in the model cache, with its renderer off. The aura of style kDemoAvatarStyle (effect 4038 of kind
// 2) is a flat gold ring at the feet, held as that effect's asset in the scene effects' cache; the
// demo's display options show every effect. The main actor's body then gets a CharacterModel
// child that loads that model as the game loads any character's: a copy placed under it, its
// renderer on and its aura played. The demo has no content server: the model and the aura are
// the demo's own assets, put where a loaded asset is kept.
//
// `MakeDemoAvatar(body, error)`: false, with `error`, when the atlas shader is missing or a part
// cannot be combined (nothing is added to the body then). `DeclareDemoAvatarLook`: tells the
// avatar warm-up what that character draws (its shader, its atlas's format, its four bones), so
// that its first draws are made before the first frame; called at the demo's registration. Main
// thread.
#pragma once

#include <cstdint>
#include <string>

namespace NuvraEngine
{
class GameObject;
}

extern const uint16_t kDemoAvatarModelId;
extern const uint8_t kDemoAvatarStyle;

bool MakeDemoAvatar(NuvraEngine::GameObject* body, std::string& error);
void DeclareDemoAvatarLook();

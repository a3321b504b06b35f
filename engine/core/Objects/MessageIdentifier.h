// Message identifiers: one static record per named message engine objects send to the components
// of a game object. The 69 built-in messages are the globals below; their message IDs are -1 until
// `InitializeMessageRegistry` assigns them (in byte order of the names) once at start-up, after
// which the records are read-only. Options bit 2 keeps a message without an ID.
//
// Main thread during start-up; read-only afterwards, from any thread.
#pragma once

#include <cstdint>

// Argument codes of `MessageIdentifier::parameterType` (other values are class IDs of an
// engine-object argument; 0 is no argument).
enum MessageArgumentCode : int32_t
{
    kMessageArgumentNone = 0,
    kMessageArgumentInt = 100000,
    kMessageArgumentBool = 100001,
    kMessageArgumentFloat = 100002,
    // A script object passed unchanged.
    kMessageArgumentScriptObject = 100003,
    // A native collision record, converted to a script value by the physics module.
    kMessageArgumentCollision = 100004,
    // Native-only argument kinds.
    kMessageArgumentVelocityChange = 100005,
    kMessageArgumentAnimatorMove = 100006,
    // A native 2D collision record, converted by the 2D physics module.
    kMessageArgumentCollision2D = 100007,
    kMessageArgumentAudioMixerFloat = 100008,
    kMessageArgumentAudioMixerFlag = 100009,
};

enum MessageOptions : int32_t
{
    kMessageOptionNone = 0,
    // Scripts may receive the message through their general handler.
    kMessageSendsToScripts = 1,
    // The registry gives the message no ID (it is delivered by other means).
    kMessageWithoutID = 2,
    // Script behaviours whose `m_Enabled` is false do not receive it.
    kMessageNotToDisabledScripts = 4,
};

struct MessageIdentifier
{
    // Also the script method name.
    const char* messageName;
    // The script type of the argument when it is a script-side value type, else null.
    const char* scriptParameterClassName;
    int32_t messageID;
    int32_t parameterType;
    int32_t options;
};

constexpr int kBuiltinMessageCount = 69;

// The built-in messages in registration order.
extern MessageIdentifier kOnTriggerEnter;
extern MessageIdentifier kOnTriggerExit;
extern MessageIdentifier kOnTriggerStay;
extern MessageIdentifier kOnCollisionEnter;
extern MessageIdentifier kOnCollisionExit;
extern MessageIdentifier kOnCollisionStay;
extern MessageIdentifier kOnCollisionEnter2D;
extern MessageIdentifier kOnCollisionExit2D;
extern MessageIdentifier kOnCollisionStay2D;
extern MessageIdentifier kOnTriggerEnter2D;
extern MessageIdentifier kOnTriggerExit2D;
extern MessageIdentifier kOnTriggerStay2D;
extern MessageIdentifier kOnJointBreak;
extern MessageIdentifier kOnTransformChanged;
extern MessageIdentifier kOnBeforeTransformParentChanged;
extern MessageIdentifier kOnTransformParentChanged;
extern MessageIdentifier kOnTransformChildrenChanged;
extern MessageIdentifier kOnParticleCollision;
extern MessageIdentifier kOnDidModifyMeshValidity;
extern MessageIdentifier kOnDidModifyMeshDelete;
extern MessageIdentifier kOnDidModifyMeshBounds;
extern MessageIdentifier kOnDidModifyMesh;
extern MessageIdentifier kOnLayersChanged;
extern MessageIdentifier kOnDestroyedComponent;
extern MessageIdentifier kOnDidAddComponent;
extern MessageIdentifier kOnDidRemoveComponent;
extern MessageIdentifier kOnBecameVisible;
extern MessageIdentifier kOnBecameInvisible;
extern MessageIdentifier kOnWillRenderObject;
extern MessageIdentifier kOnPreCull;
extern MessageIdentifier kOnPostRender;
extern MessageIdentifier kOnPreRender;
extern MessageIdentifier kOnControllerColliderHit;
extern MessageIdentifier kOnAnimatorMove;
extern MessageIdentifier kOnAnimatorMoveBuiltin;
extern MessageIdentifier kOnAnimatorIK;
extern MessageIdentifier kForceRecreateCollider;
extern MessageIdentifier kOnServerInitialized;
extern MessageIdentifier kOnPlayerConnected;
extern MessageIdentifier kOnConnectedToServer;
extern MessageIdentifier kOnPlayerDisconnected;
extern MessageIdentifier kOnDisconnectedFromServer;
extern MessageIdentifier kOnFailedToConnect;
extern MessageIdentifier kOnFailedToConnectToMasterServer;
extern MessageIdentifier kOnDisconnectedFromMasterServer;
extern MessageIdentifier kOnMasterServerEvent;
extern MessageIdentifier kOnLevelWasLoaded;
extern MessageIdentifier kOnApplicationPause;
extern MessageIdentifier kOnApplicationFocus;
extern MessageIdentifier kOnApplicationQuit;
extern MessageIdentifier kOnTerrainChanged;
extern MessageIdentifier kOnDidModifyAnimatorController;
extern MessageIdentifier kOnDidModifyMotion;
extern MessageIdentifier kOnDidDeleteMotion;
extern MessageIdentifier kOnDidVelocityChange;
extern MessageIdentifier kOnDidModifyAvatar;
extern MessageIdentifier kOnRectTransformRemoved;
extern MessageIdentifier kOnDidModifyAudioMixer;
extern MessageIdentifier kOnChangeAudioMixerFloat;
extern MessageIdentifier kOnChangeAudioMixerMute;
extern MessageIdentifier kOnChangeAudioMixerSolo;
extern MessageIdentifier kOnChangeAudioMixerBypassGroupEffects;
extern MessageIdentifier kOnChangeAudioMixerBypassSingleEffect;
extern MessageIdentifier kOnRectTransformDimensionsChange;
extern MessageIdentifier kOnMovieEvent;
extern MessageIdentifier kOnCanvasGroupChanged;
extern MessageIdentifier kOnCanvasHierarchyChanged;
extern MessageIdentifier kOnDidDeleteBillboard;
extern MessageIdentifier kOnDidModifyBillboardBounds;

// The built-in records in registration order (index 0 "OnTriggerEnter" ... 68).
MessageIdentifier* const* GetBuiltinMessageIdentifiers();

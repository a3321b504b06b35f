// The record behind the collision messages ("OnCollisionEnter", "OnCollisionStay",
// "OnCollisionExit", message data type 100004): one reported shape pair of a step, with at most
// 16 contact points. Built by the physics manager while it fetches a step's results, sent to
// both sides (`flipped` says which side is receiving) and freed after delivery.
#pragma once

#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class Collider;
class Rigidbody;

struct ContactPointRecord
{
    Collider* colliderA;
    Collider* colliderB;
    Vector3f point;
    Vector3f normal;
};

struct Collision
{
    static constexpr uint32_t kMaxContactPoints = 16;

    // Kit pair flags: 4 touch found, 8 touch persists, 16 touch lost.
    int32_t events = 0;
    // 0 while sent to side A, 1 while sent to side B.
    uint8_t flipped = 0;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    Vector3f impulse = Vector3f(0, 0, 0);
    // Linear velocity of A minus that of B.
    Vector3f relativeVelocity = Vector3f(0, 0, 0);
    std::vector<ContactPointRecord> contacts;

    // The receiving side's collider and the other side's, by `flipped`.
    Collider* GetOwnCollider() const { return flipped ? colliderB : colliderA; }
    Collider* GetOtherCollider() const { return flipped ? colliderA : colliderB; }
};

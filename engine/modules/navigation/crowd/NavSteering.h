// The per-agent steps of the crowd's steering and integration: the desired velocity towards the
// next corner (stopping distance, auto braking and arrival) and the velocity change under the
// acceleration limit. Each touches only the agent it is given.
#pragma once

struct NavCrowdAgent;

// Sets the agent's desired speed and velocity for a frame of `dt` seconds; arrival moves the
// agent onto its target and stops it.
void NavSteerAgent(NavCrowdAgent& agent, float dt);
// Moves the agent by its current velocity, then changes the velocity towards the avoidance
// result (or, while braking, towards the desired velocity) by at most dt × acceleration.
void NavIntegrateAgent(NavCrowdAgent& agent, float dt);

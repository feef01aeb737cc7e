#pragma once

// Every world component: cameras, audio, animation, particles, follow cameras, minimap,
// light and shapes.
#include "platform/world/animator.hpp"
#include "platform/world/audio.hpp"
#include "platform/world/camera.hpp"
#include "platform/world/follow_camera.hpp"
#include "platform/world/light.hpp"
#include "platform/world/minimap.hpp"
#include "platform/world/particle_system.hpp"
#include "platform/world/shape.hpp"

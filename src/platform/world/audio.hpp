#pragma once

// Clips, sources, the listener-side system and its backend.
#include "platform/world/audio_backend.hpp"
#include "platform/world/audio_clip.hpp"
#include "platform/world/audio_mixer.hpp"
#include "platform/world/audio_source.hpp"
#include "platform/world/audio_system.hpp"

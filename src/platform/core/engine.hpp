#pragma once

// Everything a game component needs from the engine core.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/template.hpp"
#include "platform/core/world.hpp"

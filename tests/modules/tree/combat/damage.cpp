// A combat file reaching up into the level's controller.
#include "combat/damage.hpp"
#include "gameplay/controller.hpp"
#include "state/session.hpp"

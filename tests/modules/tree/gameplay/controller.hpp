#pragma once

#include <state/session.hpp>

#include "combat/damage.hpp"

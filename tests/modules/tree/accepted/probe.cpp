// Every way of writing an include the folder may make.
#include <SDL2/SDL.h>
#include <state/session.hpp>
#include <vector>

#include "../state/session.hpp"
#include "local.hpp"
#include "state/session.hpp"
// #include <gameplay/controller.hpp> is a comment, not an include.

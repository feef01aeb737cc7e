// A combat file naming the level's controller the other way.
#include <gameplay/controller.hpp>

// A combat file reaching up through the parent folder.
#include "../gameplay/controller.hpp"

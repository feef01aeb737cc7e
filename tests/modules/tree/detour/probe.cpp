// A combat file reaching up by way of an allowed folder.
#include "../state/../gameplay/controller.hpp"

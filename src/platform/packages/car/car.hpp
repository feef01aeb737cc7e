#pragma once

// The car-physics package: the drivable ground car, its inputs and the camera that follows it.
#include "platform/packages/car/car_controller.hpp"
#include "platform/packages/car/car_input.hpp"
#include "platform/packages/car/car_input_map.hpp"
#include "platform/world/follow_camera.hpp"

#pragma once

// The input layer: keyboard, touch controls and their widgets.
#include "platform/input/control_group.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/input/input_query.hpp"
#include "platform/input/install_input.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "platform/input/touch_controls.hpp"

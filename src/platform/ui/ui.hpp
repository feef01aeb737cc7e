#pragma once

// Every widget of the UI layer.
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/notice_panel.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

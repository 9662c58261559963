#pragma once

#include "engine/display/DisplayObjectContainer.h"

namespace quor::display {

/// The plain container that screens, widgets and layers are made of.
class Sprite : public DisplayObjectContainer { };

} // namespace quor::display

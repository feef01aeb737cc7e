#pragma once

namespace skycar {

class World;

// An engine subsystem (physics, navigation, input, audio...) stepped by the world each frame.
class System {
 public:
  virtual ~System() = default;
  virtual void begin_frame(World&) {}        // before anything else: input
  virtual void fixed_step(World&, float) {}  // after fixed_update: physics and contacts
  virtual void late_frame(World&) {}         // after late_update, before destruction
  virtual void end_frame(World&) {}          // after destruction
  virtual void scene_loaded(World&) {}       // a scene was built
};

}  // namespace skycar

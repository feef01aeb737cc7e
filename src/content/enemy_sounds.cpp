/*
 * Makes the enemies' noise clips, listed in the order EnemySounds declares its fields, because
 * they are matched by position.
 */
#include "content/enemy_sounds.hpp"

namespace skycar::content {

EnemySounds EnemySounds::make() {
  return {AudioClip::noise("robot hit", 0.1f, 0.35f, 11),
          AudioClip::noise("enemy car hit", 0.1f, 0.35f, 13),
          AudioClip::noise("enemy car hit", 0.1f, 0.35f, 17),
          AudioClip::noise("enemy shot", 0.08f, 0.25f, 21)};
}

}  // namespace skycar::content

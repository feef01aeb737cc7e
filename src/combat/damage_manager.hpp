#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/damage_package.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

class ParticleSystem;

// Hit points of a combatant and what its death means to the level, chosen by its object's tag:
// "Player" and "FlyCar" are the player's vehicles, "FlyEnemy" and "RoboEnemy" count as kills,
// anything else only shows its effects.
class DamageManager : public Behaviour<DamageManager> {
 public:
  static constexpr std::string_view kClassName = "DamageManager";
  static void reflect(Reflect<DamageManager>& r);

  void start() override;

  void ApplyDamage(DamagePackage package);
  void Dead();

  std::vector<AudioClipPtr> HitSound;
  Template Effect;
  std::int32_t HP = 100;
  std::int32_t HPmax = 100;
  Ref<ParticleSystem> OnFireParticle;
  Template destroyedObjectToInstantiateOnDead;
  std::vector<Ref<GameObject>> objectsToDestroyOnDead;
  bool deadCalled = false;
  bool deadCalledFlag = false;

 private:
  bool is_player() const;
  bool dies_from_damage() const;
  void play_hit_sound();
  void spawn_death_effect();
  void report_death();
};

}  // namespace skycar

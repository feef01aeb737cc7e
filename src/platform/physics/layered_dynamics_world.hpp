#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace skycar::physics {

class PairingBroadphase;

// Bullet's world, with each body's continuous-collision sweep told which layers it can hit:
// a round in flight is swept past the trees of other rounds and of its shooters' kind rather
// than through them.
class LayeredDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  LayeredDynamicsWorld(btDispatcher* dispatcher, PairingBroadphase* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* configuration);

 protected:
  void integrateTransforms(btScalar time_step) override;
  void createPredictiveContacts(btScalar time_step) override;

 private:
  // Runs `sweep` on each body alone, with rays limited to what its layers may collide with.
  template <class Sweep>
  void sweep_each(Sweep&& sweep);

  PairingBroadphase& broadphase_;
};

}  // namespace skycar::physics

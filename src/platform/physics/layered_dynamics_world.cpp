#include "platform/physics/layered_dynamics_world.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/pairing_broadphase.hpp"

namespace skycar::physics {

LayeredDynamicsWorld::LayeredDynamicsWorld(btDispatcher* dispatcher, PairingBroadphase* broadphase,
                                           btConstraintSolver* solver,
                                           btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      broadphase_(*broadphase) {}

template <class Sweep>
void LayeredDynamicsWorld::sweep_each(Sweep&& sweep) {
  const std::uint32_t all = broadphase_.ray_layers();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody*& body = m_nonStaticRigidBodies[i];
    // All Bullet does for a body that is asleep, without reading its proxy. (Kinematic bodies
    // have no mass, so Bullet counts them static and keeps them off this list.)
    if (!body->isActive() || body->isStaticOrKinematicObject()) {
      body->setHitFraction(1.f);
      continue;
    }
    const btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    broadphase_.set_ray_layers(
        proxy ? broadphase_.reach_of(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup))
              : all);
    sweep(&body);
  }
  broadphase_.set_ray_layers(all);
}

void LayeredDynamicsWorld::integrateTransforms(btScalar time_step) {
  // The restitution pass walks every predictive contact after all bodies moved: Bullet's own.
  if (m_applySpeculativeContactRestitution) {
    btDiscreteDynamicsWorld::integrateTransforms(time_step);
    return;
  }
  sweep_each([&](btRigidBody** body) { integrateTransformsInternal(body, 1, time_step); });
}

void LayeredDynamicsWorld::createPredictiveContacts(btScalar time_step) {
  releasePredictiveContacts();
  sweep_each([&](btRigidBody** body) { createPredictiveContactsInternal(body, 1, time_step); });
}

}  // namespace skycar::physics

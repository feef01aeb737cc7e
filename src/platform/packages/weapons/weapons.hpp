#pragma once

// The weapons and flight package: flight model, weapon sets and launchers, projectiles,
// explosions and the damage they deliver.
#include "platform/packages/weapons/bullet.hpp"
#include "platform/packages/weapons/damage_base.hpp"
#include "platform/packages/weapons/damage_delivery.hpp"
#include "platform/packages/weapons/damage_package.hpp"
#include "platform/packages/weapons/damageable.hpp"
#include "platform/packages/weapons/explosion.hpp"
#include "platform/packages/weapons/flight_system.hpp"
#include "platform/packages/weapons/missile.hpp"
#include "platform/packages/weapons/projectile.hpp"
#include "platform/packages/weapons/target_tags.hpp"
#include "platform/packages/weapons/weapon_controller.hpp"
#include "platform/packages/weapons/weapon_launcher.hpp"
#include "platform/packages/weapons/weapon_looks.hpp"
#include "platform/packages/weapons/weapon_set.hpp"

#pragma once
// What every game class includes: the engine's scene, time, events and log, under short names.
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/base/StaticReset.h"
#include "platform/events/Channel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ServiceSingleton.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace game {
using eng::Channel;
using eng::Component;
using eng::GameObject;
using eng::Quat;
using eng::Ref;
using eng::Routine;
using eng::StaticReset;
using eng::Transform;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
}  // namespace game

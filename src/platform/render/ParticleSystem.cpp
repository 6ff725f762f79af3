/*
 * Emits, moves and retires short-lived particles on the CPU. play() fires a burst and starts
 * continuous emission; update() then feeds frame time to simulate(), which emits, ages, moves and
 * finally removes particles. Emission goes through emit(), which enforces the particle limit. One
 * global list holds all living systems, another just those with particles, and listParticles()
 * must run after any change that may empty or fill the particle vector.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
std::vector<ParticleSystem*>& registry() {
    static std::vector<ParticleSystem*> list;
    return list;
}
std::uint32_t g_seedCounter = 0x9E3779B9u;
}  // namespace

// Each system advances the shared counter and takes the result as its seed, so systems created
// together do not spray alike.
ParticleSystem::ParticleSystem() : rng_(g_seedCounter += 0x6D2B79F5u) {
    // Zero is a fixed point of xorshift: the generator would return 0 forever.
    if (rng_ == 0) rng_ = 1;
    registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    // Both lists hold plain references to the system, so it must leave them before it is gone.
    std::erase(registry(), this);
    if (listed_) withParticles().remove(*this);
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    return registry();
}

ComponentList& ParticleSystem::withParticles() {
    static ComponentList list;
    return list;
}

// In the list while it has particles: every emit checks in, and a clear or the last particle
// dying checks out.
void ParticleSystem::listParticles() {
    const bool has = !particles_.empty();
    // Acts only on a change between empty and non-empty, so repeated emits do not add the system
    // twice.
    if (has == listed_) return;
    listed_ = has;
    if (has)
        withParticles().add(*this);
    else
        withParticles().remove(*this);
}

float ParticleSystem::random01() {
    // xorshift32: tiny, fast, good enough for sparks.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::onEnable() {
    if (settings_.playOnEnable) play();
}

void ParticleSystem::play() {
    playing_ = true;
    // Restarting resets the clock and the fractional debt but leaves living particles alone.
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    emit(settings_.burstCount);
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::emit(int count) {
    const ParticleSettings& s = settings_;
    Transform& t = transform();
    Vec3 origin = t.position();
    Quat rot = t.rotation();
    // An angle of 0 gives cosine 1 and a straight jet; 180 gives -1 and covers the whole sphere.
    float cosMax = std::cos(std::clamp(s.spreadAngle, 0.0f, 180.0f) * math::kDeg2Rad);
    // Room for the most it ever holds, once, instead of growing burst by burst.
    if (count > 0 && particles_.capacity() < static_cast<std::size_t>(std::max(s.maxParticles, 0)))
        particles_.reserve(static_cast<std::size_t>(s.maxParticles));
    for (int i = 0; i < count; ++i) {
        // At the limit the rest of the request is dropped, not queued for later.
        if (static_cast<int>(particles_.size()) >= s.maxParticles) break;
        // Uniform direction in the cone around local up.
        float cz = 1.0f - random01() * (1.0f - cosMax);
        // The height cz is drawn evenly, which spreads directions evenly over the sphere's cap; an
        // evenly drawn angle would crowd the axis. The max guards the root against rounding below
        // zero.
        float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
        float phi = random01() * 2.0f * math::kPi;
        Vec3 local(sz * std::cos(phi), cz, sz * std::sin(phi));
        Particle p;
        p.position = origin;
        p.velocity = rot * local * std::max(0.0f, s.speed + randomSigned() * s.speedJitter);
        // The floor also keeps the age / lifetime division in simulate() away from zero.
        p.lifetime = std::max(0.05f, s.lifetime + randomSigned() * s.lifetimeJitter);
        p.size = s.size;
        p.color = s.startColor;
        particles_.push_back(p);
    }
    listParticles();
}

void ParticleSystem::update() {
    simulate(Time::deltaTime());
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const ParticleSettings& s = settings_;
    if (playing_) {
        elapsed_ += dt;
        if (s.emissionRate > 0.0f) {
            emitDebt_ += s.emissionRate * dt;
            // Whole particles are emitted and the fraction is carried over. At rate 10 and dt
            // 0.016 the debt grows by 0.16 a step; the seventh reaches 1.12, emits one and keeps
            // 0.12.
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            emit(n);
        }
        if (elapsed_ >= s.duration) {
            if (s.looping) {
                elapsed_ = 0.0f;
                emit(s.burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    Vec3 g = s.gravity * s.gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so the move already uses the new speed. Particles
        // emitted earlier in this call take part as well.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        float life = math::clamp01(p.age / p.lifetime);
        // Size and colour are recomputed from the settings rather than accumulated, so a changed
        // setting also reaches living particles.
        p.size = s.size * math::lerp(1.0f, s.endSizeFactor, life);
        p.color = s.useColorOverLifetime ? s.startColor * s.colorOverLifetime.evaluate(life) : s.startColor;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Deaths bypass emit(), so the list membership is brought up to date here.
    listParticles();
}

}  // namespace eng

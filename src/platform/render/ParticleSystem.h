#pragma once
// ParticleSystem: small bursts of camera-facing quads (hit sparks, purchase sparkles). It
// simulates in its update hook with the game clock and hands its live particles to the draw
// list as billboards. Its random numbers come from its own generator so effects never shift
// the game's random sequence.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"

namespace eng {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Vec4 color{1.0f};
};

struct ParticleSettings {
    int burstCount = 12;        // particles emitted by play()
    float emissionRate = 0.0f;  // particles per second while playing (0: burst only)
    float duration = 0.5f;      // seconds of emission per play (looping restarts it)
    bool looping = false;
    bool playOnEnable = false;
    float lifetime = 0.6f;
    float lifetimeJitter = 0.2f;  // ± seconds
    float speed = 3.0f;
    float speedJitter = 1.0f;  // ± m/s
    float size = 0.15f;
    float endSizeFactor = 0.0f;  // size at the end of life, as a fraction of the start size
    float spreadAngle = 180.0f;  // half-angle of the emission cone around the object's up (180: sphere)
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    float gravityModifier = 0.5f;
    Vec4 startColor{1.0f};
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;  // multiplies startColor over the particle's age
    int maxParticles = 256;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts emitting: a burst now, then the emission rate for `duration` seconds.
    void play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void stop(bool clear = false);
    void clear() {
        particles_.clear();
        listParticles();
    }
    void emit(int count);
    // Emitting (between play and the end of its duration, or stop).
    bool isPlaying() const { return playing_; }
    // Emitting or still has live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }

    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void setSeed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

    void onEnable() override;
    void update() override;

    // Every live system; withParticles() only those that have live particles, in creation
    // order (what the draw list walks: a system shows its particles while its object is active,
    // enabled or not).
    static const std::vector<ParticleSystem*>& all();
    static ComponentList& withParticles();

private:
    void listParticles();
    float random01();
    float randomSigned() { return random01() * 2.0f - 1.0f; }

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t rng_;
    bool listed_ = false;  // in withParticles()
};

}  // namespace eng

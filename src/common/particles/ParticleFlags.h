/*
 * Names the bits of the two flag words that steer how a channel emits, moves, draws and ends. The
 * words are separate and their bit values overlap, so a flag must be tested against its own word:
 * FastEmitter uses has for the first and has2 for the second.
 */
#pragma once

#include <cstdint>

namespace quor::common {

/// The bits of an emitter record's two flag words. FastEmitter carries them under the same names.
struct ParticleFlags {
    // flags
    static constexpr std::uint32_t DONTREINITNEWPARTICLE = 1u << 0;
    static constexpr std::uint32_t ORIENTPARTICLETODIRECTION = 1u << 1;
    static constexpr std::uint32_t RANDOMROTATION = 1u << 2;
    static constexpr std::uint32_t USEANGLELIMIT = 1u << 3;
    static constexpr std::uint32_t RANDOMROTATIONDELTA = 1u << 4;
    static constexpr std::uint32_t ROTATIONINONEDIR = 1u << 5;
    static constexpr std::uint32_t EVENDISTRIBUTION = 1u << 6;
    static constexpr std::uint32_t RANDOMINITIALSIZE = 1u << 7;
    static constexpr std::uint32_t RANDOMIZEDELTAALPHA = 1u << 8;
    static constexpr std::uint32_t USERANDOMCOLORMIXER = 1u << 9;
    static constexpr std::uint32_t USELINEARRANDOMCOLORMIXER = 1u << 10;
    static constexpr std::uint32_t RANDOMINITVELOCITY = 1u << 11;
    static constexpr std::uint32_t RANDOMINITPOS = 1u << 12;
    static constexpr std::uint32_t SQRTRADIALDISTRIBUTION = 1u << 13;
    static constexpr std::uint32_t EVENARCDISTRIBUTION = 1u << 14;
    static constexpr std::uint32_t RANDOMINITDIRECTION = 1u << 15;
    static constexpr std::uint32_t EVENDISPERSIONDISTRIBUTION = 1u << 16;
    static constexpr std::uint32_t EVENANGULARDISTRIBUTION = 1u << 17;
    static constexpr std::uint32_t SPHERICALDISTRIBUTION = 1u << 18;
    static constexpr std::uint32_t VOLUMETRICDISTRIBUTION = 1u << 19;
    static constexpr std::uint32_t HOLLOWVOLUMETRICDISTRIBUTION = 1u << 20;
    static constexpr std::uint32_t FULLSPHEREDISTRIBUTION = 1u << 21;
    // Particles live in world space: they are drawn without the channel's transform, the shader
    // gets scale 1, and the ground plane is used as it stands.
    static constexpr std::uint32_t NOTRELATIVETOPARENT = 1u << 22;
    // Like ADDEMITTERVELOCITY, makes the channel remember its origin from one update to the next.
    static constexpr std::uint32_t TEMPORALDISTIBUTION = 1u << 23;
    static constexpr std::uint32_t ADDEMITTERVELOCITY = 1u << 24;
    static constexpr std::uint32_t STARTRELATIVEANGLE = 1u << 25;
    static constexpr std::uint32_t STOPTEXTUREANIMONLASTFRAME = 1u << 26;
    // Lets rotationDeceleration and rotDragTime take effect; without it the spin never slows.
    static constexpr std::uint32_t USEROTDRAG = 1u << 27;
    static constexpr std::uint32_t RANDOMBURSTTIME = 1u << 28;
    static constexpr std::uint32_t NOZTEST = 1u << 29;
    static constexpr std::uint32_t ADDITIVEBBLENDING = 1u << 30;
    // The top bit, which is why the shifted 1 has to be unsigned. The channel's clock keeps
    // running while it is hidden.
    static constexpr std::uint32_t HIDEVFXEMITTER = 1u << 31;

    // flags2
    static constexpr std::uint32_t ANIMATION_AUTOREMOVE = 1u << 0;
    // Restarts the channel once its end time has passed. ANIMATION_AUTOREMOVE is checked after it,
    // so with both set the channel is also detached.
    static constexpr std::uint32_t ANIMATION_LOOPMODE = 1u << 1;
    static constexpr std::uint32_t TEXTURE_USEPREMULTIPLIEDALPHA = 1u << 2;
    static constexpr std::uint32_t RANDOMFIRSTFRAME = 1u << 3;
    static constexpr std::uint32_t SMOOTHUVANIMATION = 1u << 4;
    static constexpr std::uint32_t SOUND_LOOP = 1u << 5;
    // Divides the parent's scale out of the channel's own, unless that scale is 0.
    static constexpr std::uint32_t DONOTINHERITPARENTSCALE = 1u << 6;
    static constexpr std::uint32_t NOMIPMAPS = 1u << 7;
    // Particles end when they reach collisionYPlane, and die-bursts then come from hits only.
    static constexpr std::uint32_t GROUNDCOLLISION = 1u << 8;
    static constexpr std::uint32_t SOUND_ONBURST = 1u << 9;
};

} // namespace quor::common

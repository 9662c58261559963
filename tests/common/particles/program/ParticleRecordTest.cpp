/*
 * Pins down the particle record without any GL: which fields its table lists, how JSON values
 * convert into them, what initialize() derives and which values problem() refuses. Records start
 * from their defaults, are changed by a small function or by assignFromJson(), and are then
 * checked field by field. Loading does not derive anything; that is left to initialize(), which
 * may also correct stored fields and must give the same result when run again. The snapshot() text
 * is what lets whole records be compared.
 */
#include "common/particles/ParticleInteractivePart.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace quor::common {
namespace {

using Record = ParticleInteractivePart;

/// Every stored and derived value, as text: two records that read the same are the same.
std::string snapshot(const Record& record)
{
    std::string text;
    for (const auto& field : record.fieldTable().fields()) {
        text += field.name + "=" + field.get(record).toText() + ";";
    }
    // The table lists no derived values, so they are added by hand; one left out here would escape
    // the comparisons.
    for (double derived : {record.k0.x, record.k0.y, record.k0.z, record.rotationDeceleration, record.uvanimOOPeriod,
             record.uvanimPeriod, record.randomFirstFrameMultiplier, record.uvStartFrame}) {
        text += serial::numberToText(derived) + ";";
    }
    return text + (record.hasUVAnimation ? "animated" : "still");
}

Record fromJson(const std::string& json)
{
    // Starts from the defaults, so keys absent from the JSON keep them. The record is not
    // initialized.
    Record record;
    record.assignFromJson(serial::Json::parse(json));
    return record;
}

TEST(ParticleRecord, TableHoldsTheStoredFieldsInTheirOrderAndNoDerivedOne)
{
    const auto keys = Record().fieldTable().keys();
    // The count and the zero-based positions fix the order of the table: a field inserted before
    // systemPool would shift every index checked below.
    ASSERT_EQ(keys.size(), 110u);
    EXPECT_EQ(keys.front(), "textureUrl");
    EXPECT_EQ(keys[14], "systemPool");
    EXPECT_EQ(keys[15], "alphaIn0");
    EXPECT_EQ(keys[30], "scaleV");
    EXPECT_EQ(keys[31], "systemSize_X");
    EXPECT_EQ(keys[65], "initialAngle");
    EXPECT_EQ(keys[106], "flags2");
    EXPECT_EQ(keys.back(), "randomAnimSpeedRange");
    for (const char* derived : {"k0", "hasUVAnimation", "uvStartFrame", "generationInitId", "uvanimPeriod"}) {
        EXPECT_EQ(Record().fieldTable().find(derived), nullptr) << derived;
    }
}

// One row of the table test: setUp changes a default record, check looks at it after its first
// initialize(), and what labels a failure.
struct InitializeCase {
    const char* what;
    std::function<void(Record&)> setUp;
    std::function<void(const Record&)> check;
};

TEST(ParticleRecord, InitializeDerivesTheRunTimeValues)
{
    using F = ParticleFlags;
    const std::vector<InitializeCase> cases{
        {"every default", [](Record&) {},
            [](const Record& r) {
                EXPECT_TRUE(r.flags2 & F::ANIMATION_AUTOREMOVE);
                EXPECT_EQ(r.k0, scene::Vec3(0.0));
                EXPECT_EQ(r.rotDragTime, 1000000);
                // The deceleration is 1 / (2 × rotDragTime), here 1 / 2000000; the later case with
                // a time of 2 gives 1 / 4 = 0.25.
                EXPECT_DOUBLE_EQ(r.rotationDeceleration, 0.0000005);
                EXPECT_EQ(r.uvanimPeriod, 1);
                EXPECT_EQ(r.uvStartFrame, 0);
                EXPECT_EQ(r.randomFirstFrameMultiplier, 0);
                EXPECT_FALSE(r.hasUVAnimation);
            }},
        {"a pool of long-lived particles is switched off",
            [](Record& r) {
                // A life of 25 s is over the limit and drops the pool to 0, whereas the next case
                // shows that exactly 20 s is still allowed. In both cases NOTRELATIVETOPARENT ends
                // up as the only bit in flags.
                r.systemPool = 3;
                r.particleLifetime = 25;
                r.flags = F::DONTREINITNEWPARTICLE;
            },
            [](const Record& r) {
                EXPECT_EQ(r.systemPool, 0);
                EXPECT_EQ(r.flags, F::NOTRELATIVETOPARENT);
                EXPECT_TRUE(r.flags2 & F::ANIMATION_AUTOREMOVE);
            }},
        {"a pool of particles living exactly 20 s stays",
            [](Record& r) {
                r.systemPool = 3;
                r.particleLifetime = 20;
                r.flags2 = F::ANIMATION_AUTOREMOVE | F::ANIMATION_LOOPMODE;
            },
            [](const Record& r) {
                EXPECT_EQ(r.systemPool, 3);
                EXPECT_EQ(r.flags, F::NOTRELATIVETOPARENT);
                // A record that keeps its pool loses ANIMATION_AUTOREMOVE, while the loop bit
                // beside it survives.
                EXPECT_EQ(r.flags2, F::ANIMATION_LOOPMODE);
            }},
        {"terminal velocity is wind plus acceleration over drag",
            [](Record& r) {
                r.wind_X = 1;
                r.wind_Y = 2;
                r.wind_Z = 3;
                r.accel_X = 0.01;
                r.accel_Z = -0.005;
            },
            [](const Record& r) {
                // Drag is left at its default of 0.005, so its reciprocal is 200: x is 1 + 0.01 ×
                // 200 = 3 and z is 3 - 0.005 × 200 = 2.
                EXPECT_DOUBLE_EQ(r.k0.x, 3);
                EXPECT_DOUBLE_EQ(r.k0.y, 2);
                EXPECT_DOUBLE_EQ(r.k0.z, 2);
            }},
        {"no drag takes the reciprocal as 1",
            [](Record& r) {
                // With the reciprocal taken as 1, the acceleration goes into k0 unchanged instead
                // of being divided by zero.
                r.drag = 0;
                r.accel_Y = -9;
                r.wind_X = 4;
            },
            [](const Record& r) { EXPECT_EQ(r.k0, scene::Vec3(4, -9, 0)); }},
        {"a spin-decay time is kept", [](Record& r) { r.rotDragTime = 2; },
            [](const Record& r) {
                EXPECT_EQ(r.rotDragTime, 2);
                EXPECT_EQ(r.rotationDeceleration, 0.25);
            }},
        {"no animation speed gives a period of 1e6 s",
            [](Record& r) {
                r.animSpeedU = 0;
                r.animSpeedV = 0;
            },
            [](const Record& r) {
                // Two still speeds count as 0.000001 for the period only; the stored speed remains
                // 0.
                EXPECT_DOUBLE_EQ(r.uvanimPeriod, 1000000);
                EXPECT_EQ(r.animSpeedU, 0);
            }},
        {"the slower speed by magnitude sets the period",
            [](Record& r) {
                // Signs are ignored: 0.5 is slower than 2, so the period is 1 / 0.5 = 2 s.
                r.animSpeedU = 2;
                r.animSpeedV = -0.5;
            },
            [](const Record& r) { EXPECT_EQ(r.uvanimPeriod, 2); }},
        {"one speed alone sets the period",
            [](Record& r) {
                // A speed of 0 does not count as the slower one; the other speed decides, and the
                // reciprocal of the period equals it.
                r.animSpeedU = 0;
                r.animSpeedV = 4;
            },
            [](const Record& r) { EXPECT_EQ(r.uvanimOOPeriod, 4); }},
        {"a fixed first frame is the time of its middle",
            [](Record& r) {
                r.startFrame = 3;
                r.nbFramesU = 4;
                r.nbFramesV = 2;
            },
            [](const Record& r) {
                // Frames count from 1, so the middle of the third of eight is (3 - 1 + 0.5) / 8 =
                // 0.3125 of a 1 s period. A startFrame of 1 does not follow this formula and gives
                // 0, as the next case shows.
                EXPECT_DOUBLE_EQ(r.uvStartFrame, 0.3125);
                EXPECT_EQ(r.randomFirstFrameMultiplier, 0);
                EXPECT_TRUE(r.hasUVAnimation);
            }},
        {"a first frame of 1 is no offset", [](Record& r) { r.startFrame = 1; },
            [](const Record& r) { EXPECT_EQ(r.uvStartFrame, 0); }},
        {"a random first frame ranges over the whole period",
            [](Record& r) {
                r.flags2 = F::RANDOMFIRSTFRAME;
                r.animSpeedU = 0.5;
                r.animSpeedV = 0.5;
            },
            [](const Record& r) {
                // One turn at speed 0.5 lasts 2 s, and the multiplier takes that whole length.
                EXPECT_EQ(r.randomFirstFrameMultiplier, 2);
                EXPECT_EQ(r.uvStartFrame, 0);
            }},
        {"a random first frame raises still speeds after the period was taken",
            [](Record& r) {
                r.flags2 = F::RANDOMFIRSTFRAME;
                r.nbFramesU = 4;
                r.animSpeedU = 0;
                r.animSpeedV = 0;
            },
            [](const Record& r) {
                // The order matters: the period is taken from the still speeds first, then each
                // speed becomes its frame count over that period, 4 / 1000000 and 1 / 1000000. A
                // second initialize() finds 0.000001 as the slower speed and arrives at the same
                // period.
                EXPECT_DOUBLE_EQ(r.uvanimPeriod, 1000000);
                EXPECT_DOUBLE_EQ(r.animSpeedU, 0.000004);
                EXPECT_DOUBLE_EQ(r.animSpeedV, 0.000001);
            }},
        {"a grid of 0 columns is one column and not animated",
            [](Record& r) {
                r.nbFramesU = 0;
                r.nbFramesV = 0;
            },
            [](const Record& r) {
                // The correction is written back to the stored fields, so code reading the record
                // later can divide by the frame counts.
                EXPECT_EQ(r.nbFramesU, 1);
                EXPECT_EQ(r.nbFramesV, 1);
                EXPECT_FALSE(r.hasUVAnimation);
            }},
        {"smooth frames animate", [](Record& r) { r.flags2 = F::SMOOTHUVANIMATION; },
            [](const Record& r) { EXPECT_TRUE(r.hasUVAnimation); }},
        {"a random animation speed animates", [](Record& r) { r.randomAnimSpeedRange = 0.5; },
            [](const Record& r) { EXPECT_TRUE(r.hasUVAnimation); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Record record;
        each.setUp(record);
        record.initialize();
        each.check(record);
        // Taken after the checks and before the second run. As initialize() writes to its own
        // inputs, a correction that fed on its own result would show up as a difference here.
        const auto once = snapshot(record);
        record.initialize();
        EXPECT_EQ(snapshot(record), once) << "a second initialize changed the record";
    }
}

TEST(ParticleRecord, ChannelObjectsConvertToTheFieldTypes)
{
    const auto record = fromJson(R"({"maxParticles": -7.9, "systemPool": 2.99, "flags": -1, "flags2": 4294967298,
        "rotationAxis": "3", "particleLifetime": "0x10", "textureUrl": "spark", "soundUrl": 12,
        "initialSize": null, "textureMaskUrl": null, "noSuchField": 5, "k0": 9, "drag": true})");
    // Fractions are cut towards zero, so -7.9 becomes -7 and 2.99 becomes 2.
    EXPECT_EQ(record.maxParticles, -7);
    EXPECT_EQ(record.systemPool, 2);
    // Flags wrap to 32 unsigned bits: -1 sets all of them, and 4294967298 is 2^32 + 2, which
    // leaves 2.
    EXPECT_EQ(record.flags, 0xffffffffu);
    EXPECT_EQ(record.flags2, 2u);
    EXPECT_EQ(record.rotationAxis, 3);
    // Numeric text is accepted, hexadecimal included: "0x10" is 16.
    EXPECT_EQ(record.particleLifetime, 16);
    EXPECT_EQ(record.textureUrl, "spark");
    EXPECT_EQ(record.soundUrl, "12");
    // A null number turns into 0 rather than the default, while a null text becomes an empty
    // optional.
    EXPECT_EQ(record.initialSize, 0);
    EXPECT_EQ(record.textureMaskUrl, std::nullopt);
    EXPECT_EQ(record.drag, 1);
    // A derived name in the JSON is ignored just like an unknown key.
    EXPECT_EQ(record.k0, scene::Vec3(0.0));
    EXPECT_EQ(record.timeScale, 1) << "an absent key keeps its default";
}

TEST(ParticleRecord, NullClearsAnEarlierText)
{
    auto record = fromJson(R"({"textureMaskUrl": "mask"})");
    // The second object is laid over the first record, so a null has to overwrite what is there
    // and not count as absent.
    record.assignFromJson(serial::Json::parse(R"({"textureMaskUrl": null, "maxParticles": null})"));
    EXPECT_EQ(record.textureMaskUrl, std::nullopt);
    EXPECT_EQ(record.maxParticles, 0);
}

TEST(ParticleRecord, AChannelThatIsNoObjectIsAnError)
{
    Record record;
    EXPECT_THROW(record.assignFromJson(serial::Json::parse("[1, 2]")), serial::FieldError);
    EXPECT_THROW(record.assignFromJson(serial::Value(3)), serial::FieldError);
    // The refused calls must leave the record as it was, with no field half assigned.
    EXPECT_EQ(snapshot(record), snapshot(Record()));
}

TEST(ParticleRecord, UnusableValuesAreNamedAndLegitimateOnesPass)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Each entry spoils a default record and gives the field that the message has to mention.
    const std::vector<std::pair<std::function<void(Record&)>, std::string>> refused{
        {[](Record& r) { r.particleLifetime = std::nan(""); }, "particleLifetime"},
        {[&](Record& r) { r.burstPeriod = -infinity; }, "burstPeriod"},
        {[&](Record& r) { r.rGBmax_b = infinity; }, "rGBmax_b"},
        {[](Record& r) { r.maxParticles = -1; }, "maxParticles"},
        {[](Record& r) { r.systemPool = -2; }, "systemPool"},
        {[](Record& r) { r.particleLifetime = -0.5; }, "particleLifetime"},
        {[](Record& r) { r.burstParticleCount = -3; }, "burstParticleCount"},
        {[](Record& r) { r.timeScale = -1; }, "timeScale"},
        {[](Record& r) { r.nbFramesU = -4; }, "nbFramesU"},
        {[](Record& r) { r.nbFramesV = 2.5; }, "nbFramesV"},
        {[](Record& r) { r.nbFramesU = 4096; }, "nbFramesU"},
        {[](Record& r) {
             // The drag itself is finite, but its reciprocal overflows to infinity, and so would
             // the terminal velocity.
             r.drag = 1e-320;
             r.accel_Y = -1;
         },
            "drag"},
    };
    for (const auto& [damage, named] : refused) {
        Record record;
        damage(record);
        const auto problem = record.problem();
        EXPECT_NE(problem.find(named), std::string::npos) << "'" << problem << "' should name " << named;
    }

    // Values that look odd but must pass, such as a burstPeriod of -1 or a frame count of 0.
    // Together with the refused list they bracket the limits: 1024 frames pass and 4096 do not, a
    // burst count of -1 passes and -3 does not.
    const std::vector<std::function<void(Record&)>> accepted{
        [](Record&) {},
        [](Record& r) { r.burstPeriod = -1; },
        [](Record& r) { r.systemEndTime = -1; },
        [](Record& r) { r.rotationAxis = -2; },
        [](Record& r) { r.rotDragTime = -5; },
        [](Record& r) { r.drag = 0; },
        [](Record& r) { r.systemPool = 0; },
        [](Record& r) { r.nbFramesU = 0; },
        [](Record& r) { r.nbFramesV = 1024; },
        [](Record& r) {
            r.burstParticleCount = -1;
            r.burstParticleCountRange = -3;
        },
        [](Record& r) { r.timeScale = 0; },
    };
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        Record record;
        accepted[i](record);
        EXPECT_EQ(record.problem(), "") << "case " << i;
        // Since initialize() rewrites some fields, its result has to be acceptable too.
        record.initialize();
        EXPECT_EQ(record.problem(), "") << "case " << i << " after initialize";
    }
}

} // namespace
} // namespace quor::common

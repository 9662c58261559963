#include "common/particles/ParticleShaderSources.h"

namespace quor::common::shaders {

// Everything but the placing of the square is common to both programs.
//
// Roles the programs give the channel's constants:
// - Motion: the start position moves by the terminal velocity k0 for the time past the velocity
//   delay, plus the start velocity's difference from k0 times a drag curve that levels off at
//   x = 2.71828 (x = time moving times drag), so from then on the particle moves at exactly k0.
//   The channel computes the same position on the CPU for die-bursts and ground hits.
// - Size: start size + size change * age + size_deltaDelta * age^2 / 2, held within 0 and the
//   particle's largest size, times the scale constant (the channel's live scale).
// - Spin: counted from birth; with spin decay the spin falls linearly to 0 at rotDragTime (the
//   deceleration is 0.5 / rotDragTime), and the angle stays where it is from then on. Without it
//   the constants 1e37 and 0 make the spin constant.
// - Colour: birth colour + rates * age, held within rgbmin and rgbmax, component by component.
// - Alpha: rGBA0_Alpha + the particle's alpha change * age, held within the alpha bounds, times a
//   fade-in factor alphaIn0 + alphaInRate * age held within 0 and 1.
// - Ground plane: a particle whose centre lies below notpremultiplied_yplane.y (in the space of
//   its start position) is not drawn, so a particle the channel ends at the ground vanishes at
//   once, not at the channel's next upload.
// - A slot that never held a particle (largest size 0) or a particle not alive (age < 0 or at
//   least its life) is placed outside the clip volume, all four corners on one point.
const char* const VertexCommon = R"(
layout(location = 0) in vec3 startPosition;
layout(location = 1) in vec4 cornerAngleSpin;
layout(location = 2) in vec4 velocityBirth;
layout(location = 3) in vec4 sizes;
layout(location = 4) in vec4 animation;

uniform mat4 special0;
uniform mat4 projection;
uniform vec4 k0xyz_velDelay;
uniform vec4 drag_oodrag_t_rotDragTime;
uniform vec4 rotDec_sizeDdelta_ain0_alpha0;
uniform vec4 offsetUV_scaleUV;
uniform vec4 rgb0_life;
uniform vec4 rgbdelta;
uniform vec4 rgbmin;
uniform vec4 rgbmax;
uniform vec4 framesUV;
uniform vec4 uvAnim;
uniform vec4 frameAnim_Scale;
uniform vec4 notpremultiplied_yplane;

out vec2 frameUV0;
out vec2 frameUV1;
out float frameBlend;
out vec2 maskUV;
out vec4 tint;

const float DRAG_E = 2.71828;
const float DRAG_B = 0.329752981;
const float DRAG_C = -0.035761128;
const vec4 NOWHERE = vec4(2.0, 2.0, 2.0, 1.0);

float particleAge() { return drag_oodrag_t_rotDragTime.z - velocityBirth.w; }

bool alive(float age) { return sizes.z != 0.0 && age >= 0.0 && age < rgb0_life.w; }

float dragCurve(float age)
{
    float tau = max(0.0, age - k0xyz_velDelay.w);
    return min(tau * drag_oodrag_t_rotDragTime.x, DRAG_E);
}

vec3 motionPosition(float age)
{
    float tau = max(0.0, age - k0xyz_velDelay.w);
    float x = dragCurve(age);
    float x2 = x * x;
    float g = (x - x2 * 0.5 + (DRAG_B / 3.0) * x2 * x + (DRAG_C / 4.0) * x2 * x2) * drag_oodrag_t_rotDragTime.y;
    return startPosition + k0xyz_velDelay.xyz * tau + (velocityBirth.xyz - k0xyz_velDelay.xyz) * g;
}

vec3 motionVelocity(float age)
{
    float x = dragCurve(age);
    float f = 1.0 - x + DRAG_B * x * x + DRAG_C * x * x * x;
    return k0xyz_velDelay.xyz + (velocityBirth.xyz - k0xyz_velDelay.xyz) * f;
}

float particleSize(float age)
{
    float size = sizes.x + sizes.y * age + 0.5 * rotDec_sizeDdelta_ain0_alpha0.y * age * age;
    return min(max(size, 0.0), max(sizes.z, 0.0)) * frameAnim_Scale.w;
}

float particleAngle(float age)
{
    float spun = min(age, drag_oodrag_t_rotDragTime.w);
    return cornerAngleSpin.z + cornerAngleSpin.w * spun * (1.0 - rotDec_sizeDdelta_ain0_alpha0.x * spun);
}

vec4 particleTint(float age)
{
    vec3 rgb = min(max(rgb0_life.rgb + rgbdelta.rgb * age, rgbmin.rgb), rgbmax.rgb);
    float alpha = min(max(rotDec_sizeDdelta_ain0_alpha0.w + sizes.w * age, rgbmin.w), rgbmax.w);
    float fadeIn = clamp(rotDec_sizeDdelta_ain0_alpha0.z + rgbdelta.w * age, 0.0, 1.0);
    return vec4(rgb, alpha * fadeIn);
}

vec2 cellOf(float frame, vec2 grid)
{
    float row = floor(frame / grid.x);
    return vec2(frame - row * grid.x, row);
}

// Texture frames. framesUV holds the grid as (n su, n sv, su / n, sv / n): a frame is su / n by
// sv / n of the texture (su, sv: the part of a padded texture that holds the picture), and n is
// the square root of the first pair over the second. The animation plays the frames row by row,
// once per uvAnim.z seconds of animation time; animation time starts at the fixed first-frame
// offset plus the particle's random number times the random first-frame span, and runs at the
// particle's speed scale until its stop age. With smooth animation each frame blends into the
// next; a stopped animation holds its frame.
void textureFrames(float age, vec2 local)
{
    maskUV = local;
#ifdef UV_ANIM
    vec2 grid = max(floor(sqrt(framesUV.xy / framesUV.zw) + 0.5), vec2(1.0));
    float frames = grid.x * grid.y;
    float animationTime = frameAnim_Scale.y + animation.x * frameAnim_Scale.x + min(age, animation.z) * animation.y;
    float position = fract(animationTime * uvAnim.w) * frames;
    float first = min(floor(position), frames - 1.0);
    float next = mod(first + 1.0, frames);
    frameBlend = age < animation.z ? frameAnim_Scale.z * (position - first) : 0.0;
    frameUV0 = (cellOf(first, grid) + local) * framesUV.zw;
    frameUV1 = (cellOf(next, grid) + local) * framesUV.zw;
#else
    frameBlend = 0.0;
    frameUV0 = local * framesUV.zw;
    frameUV1 = frameUV0;
#endif
}

// The square's own texture coordinates: corner (-1, +1) is the picture's top left.
vec2 cornerUV() { return vec2(0.5 + 0.5 * cornerAngleSpin.x, 0.5 - 0.5 * cornerAngleSpin.y); }

bool hidden(float age, vec3 position) { return !alive(age) || position.y < notpremultiplied_yplane.y; }

void hide()
{
    gl_Position = NOWHERE;
    tint = vec4(0.0);
    frameUV0 = vec2(0.0);
    frameUV1 = vec2(0.0);
    frameBlend = 0.0;
    maskUV = vec2(0.0);
}

void shade(float age)
{
    tint = particleTint(age);
    textureFrames(age, offsetUV_scaleUV.xy + cornerUV() * offsetUV_scaleUV.zw);
}

// Where the particle is now, half its size and its turn; false (and hidden) when it shows nothing.
struct Square {
    float age;
    vec3 position;
    float halfSize;
    float c;
    float s;
};

bool placeSquare(out Square q)
{
    q.age = particleAge();
    q.position = motionPosition(q.age);
    q.halfSize = 0.0;
    q.c = 1.0;
    q.s = 0.0;
    if (hidden(q.age, q.position)) {
        hide();
        return false;
    }
    q.halfSize = 0.5 * particleSize(q.age);
    float angle = particleAngle(q.age);
    q.c = cos(angle);
    q.s = sin(angle);
    return true;
}
)";

// The camera-facing square: its centre goes into view space through special0 (world * view),
// the turned corner is added there at half the size, and the camera's projection follows.
const char* const CameraFacingMain = R"(
void main()
{
    Square q;
    if (!placeSquare(q)) {
        return;
    }
    vec2 corner = cornerAngleSpin.xy;
    vec2 turned = vec2(q.c * corner.x - q.s * corner.y, q.s * corner.x + q.c * corner.y) * q.halfSize;
    vec4 centre = special0 * vec4(q.position, 1.0);
    gl_Position = projection * vec4(centre.xy + turned, centre.zw);
    shade(q.age);
}
)";

// The oriented square, placed in the channel's space and taken straight to clip space by
// special0 (world * view * projection). special1_x, _y and _z are its right, up and normal axes.
// The three variants:
// - AXIS_FIXED: a fixed plane; the particle's angle turns the square within it.
// - AXIS_VELOCITY: the square's up follows the particle's present velocity, turned about the
//   normal (streaks, sparks); at rest, or moving along the normal, it keeps the fixed plane.
// - AXIS_TUMBLE: the angle turns the square about its own right axis, out of the plane, so it
//   tumbles like a falling leaf or a tossed coin.
const char* const AxisMain = R"(
uniform vec4 special1_x;
uniform vec4 special1_y;
uniform vec4 special1_z;

void main()
{
    Square q;
    if (!placeSquare(q)) {
        return;
    }
    vec3 right = special1_x.xyz;
    vec3 up = special1_y.xyz;
    vec3 normal = special1_z.xyz;
#if defined(AXIS_FIXED)
    vec3 r = q.c * right + q.s * up;
    vec3 u = q.c * up - q.s * right;
#elif defined(AXIS_VELOCITY)
    vec3 velocity = motionVelocity(q.age);
    vec3 sideways = velocity - dot(velocity, normal) * normal;
    vec3 u = up;
    vec3 r = right;
    if (dot(sideways, sideways) > 1e-12) {
        u = normalize(sideways);
        r = normalize(cross(u, normal));
    }
#else
    vec3 r = right;
    vec3 u = q.c * up + q.s * normal;
#endif
    vec2 corner = cornerAngleSpin.xy;
    vec3 placed = q.position + (corner.x * r + corner.y * u) * q.halfSize;
    gl_Position = special0 * vec4(placed, 1.0);
    shade(q.age);
}
)";

// The textures hold premultiplied alpha. The colour is made premultiplied first; when the blend
// multiplies by source alpha itself (notpremultiplied_yplane.x is 1) it is handed straight colour
// instead, so both blends show the same picture. With a mask (DUAL) the mask's alpha multiplies
// the particle's; the mask lies over the square once (offset and scale applied), whatever frame of
// the texture shows.
const char* const Fragment = R"(
precision highp float;

uniform sampler2D texture1;
#ifdef DUAL
uniform sampler2D texture2;
#endif
uniform vec4 notpremultiplied_yplane;

in vec2 frameUV0;
in vec2 frameUV1;
in float frameBlend;
in vec2 maskUV;
in vec4 tint;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(texture1, frameUV0);
#ifdef UV_ANIM
    texel = mix(texel, texture(texture1, frameUV1), frameBlend);
#endif
    vec4 colour = texel * vec4(tint.rgb * tint.a, tint.a);
#ifdef DUAL
    colour *= texture(texture2, maskUV).a;
#endif
    if (notpremultiplied_yplane.x > 0.5) {
        colour.rgb = colour.a > 0.0 ? colour.rgb / colour.a : vec3(0.0);
    }
    fragColour = colour;
}
)";

} // namespace quor::common::shaders

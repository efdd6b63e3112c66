// SPDX-License-Identifier: MIT
// Bipolar nebulae: lobes blown out on both sides of a dusty waist.

#include "artwork/core/noise.h"
#include "artwork/core/palette.h"
#include "artwork/core/rng.h"
#include "artwork/core/shaping.h"
#include "artwork/core/volume.h"
#include "artwork/painted/bipolarframe.h"
#include "artwork/painted/bipolarlayers.h"
#include "artwork/painted/centralstar.h"
#include "artwork/painted/recipes.h"
#include "artwork/painted/scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace painted {

namespace {

using namespace core::shaping;

float cube(float x)
{
    return x * x * x;
}

// Clumps in [0, 1] from 3-D noise `scale` px across: most of a wall faint,
// a few knots bright; `sharp` sets how few.
float knots(float x, float y, float z, float scale, std::uint32_t seed, float sharp)
{
    const float n = core::noise::fbm(x / scale, y / scale, z / scale, seed, 3);
    return std::pow(clamp01(0.5f + 1.1f * n), sharp);
}

} // namespace

namespace {

// One wing of the Butterfly: its own length, width and bend, so the two are
// no mirror images.
struct Wing
{
    float length;     // along the axis from the waist
    float width;      // largest distance from the axis
    float bend;       // how far the wing's own axis curves away, px at its tip
    float brightness; // of the whole wing
    float side;       // offsets the wing's noise from the other's
};

Wing butterflyWing(bool east)
{
    return east ? Wing{540.0f, 235.0f, -38.0f, 1.0f, 0.0f}
                : Wing{450.0f, 200.0f, 30.0f, 0.72f, 41.0f};
}

// Half-width of a wing at t = 0 (waist) to 1 (tip): it opens fast from the
// pinched waist, then rounds off towards a blunt, ragged end.
float wingRadius(const Wing &w, float t)
{
    const float open = 1.0f - std::exp(-t / 0.32f);
    const float cap =
        t > 0.68f ? std::sqrt(std::max(0.0f, 1.0f - square((t - 0.68f) / 0.46f))) : 1.0f;
    return 24.0f + w.width * open * cap;
}

// Fine texture of turbulent gas, about 1 on average: clumps within clumps
// from 60 px puffs down to knots of 2-4 px, dark creases between puffs, and
// now and then a broken streak that points away from the waist only roughly.
float wingTexture(float x, float y, float cx, float cy, std::uint32_t seed)
{
    namespace noise = core::noise;
    const noise::Offset w = noise::warp(x / 110.0f, y / 110.0f, seed + 1, 3);
    const float wx = x + 26.0f * w.x, wy = y + 26.0f * w.y;
    const float broad = 0.5f + 1.0f * noise::billow(wx / 64.0f, wy / 64.0f, seed + 2, 2);
    // Puffs 20 px across with dark creases between them, and lumps within.
    const float puffs = 0.75f + 0.6f * noise::billow(wx / 22.0f, wy / 22.0f, seed + 3, 2);
    const float lumps =
        0.7f + 0.6f * clamp01(0.5f + 1.2f * noise::fbm(wx / 8.0f, wy / 8.0f, seed + 4, 2));
    // Thin, winding threads in places, bright where they cross the puffs.
    const float threads = cube(noise::ridged(wx / 16.0f, wy / 16.0f, seed + 11, 2)) *
                          clamp01(1.5f * noise::fbm(x / 100.0f, y / 100.0f, seed + 12, 2));
    // Knots a few px across, crowded in some patches and absent from others.
    const float knotZone = clamp01(0.1f + 1.4f * noise::fbm(x / 70.0f, y / 70.0f, seed + 9, 2));
    const float knots =
        1.0f + 3.0f * knotZone * cube01(0.25f + noise::fbm(x / 4.5f, y / 4.5f, seed + 5, 2));
    // Streaks: polar coordinates about the centre, bent by the warp.
    const float dx = wx - cx, dy = wy - cy;
    const float r = std::sqrt(dx * dx + dy * dy) + 1.0f;
    const float phi = std::atan2(dy, std::fabs(dx));
    const float streak =
        square(clamp01(0.1f + 1.2f * noise::fbm(r * phi / 16.0f, r / 60.0f, seed + 6, 2)));
    const float streakZone = cube01(0.35f + 1.3f * noise::fbm(x / 90.0f, y / 90.0f, seed + 7, 2)) *
                             smoothstep(40.0f, 160.0f, r);
    // Some stretches are smooth, others break up into clumps.
    const float rough =
        0.45f + 0.8f * clamp01(0.5f + noise::fbm(x / 130.0f, y / 130.0f, seed + 10, 2));
    const float clumps =
        1.0f + rough * (0.8f * broad * puffs * lumps * knots * (1.0f + 1.0f * threads) - 1.0f);
    return std::max(0.05f, clumps + 1.1f * streak * streakZone);
}

} // namespace

void paintButterfly(Scene &scene)
{
    core::FloatCanvas &light = scene.light();
    const std::uint32_t seed = scene.seed();
    fieldStars(light, seed + 11, 8000, 5.0f);

    constexpr float Cx = 975.0f, Cy = 548.0f;
    const BipolarFrame frame(Cx, Cy, -0.2f, 0.2f);
    const core::Light rust{0.75f, 0.36f, 0.18f};
    const core::Light ember = mix(core::palette::NitrogenOrange, core::palette::HydrogenRed, 0.25f);
    // The dusty torus on the waist.
    auto torus = [&](const BipolarFrame::Point &p) {
        if (std::fabs(p.along) > 100.0f || p.rho > 170.0f)
            return 0.0f;
        // Slanted across the waist and bent, so the lane is no straight bar.
        const float bend =
            22.0f * core::noise::fbm(p.across / 90.0f, 0.5f, seed + 2, 3) + 0.3f * p.across;
        // Thicker in some places than others.
        const float width = 25.0f * (1.0f + 0.4f * core::noise::fbm(p.across / 55.0f,
                                                                    p.depth / 55.0f, seed + 9, 2));
        return std::exp(-square((p.along - bend - 6.0f) / width)) *
               smoothstep(170.0f, 60.0f, p.rho);
    };
    auto field = [&](float x, float y, float z) {
        const BipolarFrame::Point p = frame.at(x, y, z);
        const bool east = p.along < 0;
        const Wing wing = butterflyWing(east);
        const float a = std::fabs(p.along);
        const float t = a / wing.length;
        const float lane = torus(p);
        // Rusty dust: it lets part of the glow through and glows faintly itself.
        const float dust =
            lane > 0.01f ? 0.35f + 1.3f * knots(x, y, z, 16.0f, seed + 16, 1.4f) : 0.0f;
        core::Medium m{rust * (0.0003f * lane), 0.02f * lane * dust};
        // Where the dust lies, the glow within it comes through dimmed and
        // reddened, and the lane is seen against the glow behind it.
        const float clear = 1.0f - 0.85f * lane;
        const core::Light reddened = rust * (0.4f * lane);
        // The hot, bright core the lane cuts across.
        const float r = std::sqrt(a * a + p.rho * p.rho);
        if (r < 220.0f)
            m.emission +=
                (mix(core::palette::WarmWhite, core::palette::Gold, 0.2f) * clear + reddened) *
                (0.006f * std::exp(-r / 24.0f) + 0.0003f * std::exp(-r / 60.0f));
        if (t > 1.25f || p.rho > 420.0f)
            return m;
        // The wing's own axis curves away from the picture's.
        const float across = p.across - wing.bend * t * t;
        const float rho = std::sqrt(across * across + p.depth * p.depth);
        const BipolarFrame::Point q{p.along, across, p.depth, rho, p.phi};
        const float side = wing.side;
        // Outlines torn at several scales, and broken by 3-D clumps so the
        // edge frays into knots rather than running as one line.
        const float outline =
            1.0f + 0.18f * BipolarFrame::noiseAround(q, 1.0f, t * 2.0f + side, seed + 3, 3) +
            0.15f * BipolarFrame::noiseAround(q, 2.0f, t * 4.5f + side, seed + 7, 2) +
            0.12f * BipolarFrame::noiseAround(q, 4.0f, t * 8.0f + side, seed + 4, 2);
        // Bumps a few tens of px across keep even the narrow flanks by the
        // waist from running straight.
        const float bumps = 18.0f * smoothstep(0.0f, 0.15f, t) *
                            BipolarFrame::noiseAround(q, 3.0f, a / 45.0f + side, seed + 10, 2);
        const float radius = wingRadius(wing, std::min(t, 1.14f)) * outline + bumps;
        if (radius <= 0.0f || rho > 1.35f * radius + 30.0f)
            return m;
        const float fray = core::noise::fbm(x / 26.0f, y / 26.0f, z / 26.0f, seed + 17, 3);
        const float edge = radius * (1.0f + 0.28f * fray);
        const float inside = smoothstep(edge * 1.12f + 6.0f, edge * 0.8f, rho);
        if (inside <= 0.0f)
            return m;
        // Billowing, clumpy gas through the whole lobe.
        const float billows =
            clamp01(0.2f + 1.6f * core::noise::fbm(x / 48.0f, y / 48.0f, z / 48.0f, seed + 5, 3));
        // Brighter and fainter reaches a few hundred px across.
        const float reaches =
            0.45f + 1.1f * clamp01(0.5f + core::noise::fbm(x / 140.0f, y / 140.0f, z / 140.0f,
                                                           seed + 8, 2));
        // The hollow lobe's wall, bright along some stretches, gone along others.
        const float wall = std::exp(-square((rho - 0.9f * edge) / (7.0f + 0.04f * a)));
        const float walls = clamp01(
            0.1f + 1.8f * BipolarFrame::noiseAround(q, 1.6f, t * 3.0f + side, seed + 12, 2));
        // Brightest by the waist, fading towards the tips.
        const float fade = wing.brightness * (std::exp(-t * 2.3f) + 3.0f * std::exp(-t / 0.14f)) *
                           smoothstep(1.2f, 0.55f, t);
        const core::Light hot =
            mix(core::palette::HotWhite, core::palette::SkyBlue, 0.15f + 0.55f * t);
        // Warm knots in a few places, mostly out towards the walls and tips.
        const float warmth =
            clamp01(2.0f * BipolarFrame::noiseAround(q, 2.2f, t * 4.0f + side, seed + 18, 2) -
                    0.5f) *
            smoothstep(0.15f, 0.7f, t + 0.5f * wall);
        const float embers = warmth * knots(x, y, z, 7.0f, seed + 19, 3.0f);
        // Where the gas is warm, so are the walls.
        const core::Light wallHot = mix(hot, ember, 0.6f * warmth);
        const float glow = 0.0018f * clear * inside * fade;
        m.emission += hot * (glow * reaches * (0.1f + 0.9f * billows * billows)) +
                      wallHot * (glow * 5.5f * wall * walls) +
                      reddened * (0.0018f * inside * fade * (reaches + 5.5f * wall * walls)) +
                      ember * (0.014f * inside * fade * embers);
        return m;
    };
    for (int y = 250; y < 850; ++y) {
        for (int x = 700; x < 1250; ++x)
            light.dim(x, y, std::exp(-1.6f * torus(frame.flat(float(x) + 0.5f, float(y) + 0.5f))));
    }
    const core::Box box{200, 60, 1760, 1040};
    core::FloatCanvas gas(light.width(), light.height());
    core::renderVolume(gas, box, 3, -330.0f, 330.0f, 56, field, seed + 6);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const core::Light g = gas.at(x, y);
            const float level = g.mean();
            if (level <= 0.0f)
                continue;
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            // Faint gas stays soft; the bright gas breaks up into fine detail.
            const float contrast = 0.35f + 0.95f * smoothstep(0.005f, 0.15f, level);
            float texture = std::pow(wingTexture(fx, fy, Cx, Cy, seed + 20), contrast);
            // At the outskirts the gas tears into separate wisps and clumps.
            if (level < 0.03f) {
                const float tatters =
                    clamp01(0.25f + 1.6f * core::noise::fbm(fx / 28.0f, fy / 28.0f, seed + 40, 3));
                texture *= lerp(0.45f + 0.8f * tatters, 1.0f, smoothstep(0.002f, 0.03f, level));
            }
            // The lane's dust in knots and threads a few px across, finer
            // than the coarse volume can draw it, with glow between them.
            const float lane = torus(frame.flat(fx, fy));
            if (lane > 0.01f) {
                const core::noise::Offset w =
                    core::noise::warp(fx / 60.0f, fy / 60.0f, seed + 14, 2);
                const float threads =
                    core::noise::fbm(fx / 9.0f + 1.5f * w.x, fy / 9.0f + 1.5f * w.y, seed + 15, 3);
                texture *= std::exp(-1.5f * lane * clamp01(0.5f + 1.5f * threads));
            }
            light.add(x, y, g * std::max(0.05f, texture));
        }
    }
}

namespace {

// A function of the angle around an axis and a signed position t along it,
// tabulated once: a lobe's outline is looked up millions of times.
class AroundTable
{
public:
    template <typename F>
    AroundTable(int around, int along, float tMax, F f)
        : m_around(around), m_along(along), m_tMax(tMax), m_values(std::size_t(around) * along)
    {
        for (int j = 0; j < along; ++j) {
            const float t = -tMax + 2.0f * tMax * float(j) / float(along - 1);
            for (int i = 0; i < around; ++i)
                m_values[std::size_t(j) * around + i] = f(2.0f * Pi * float(i) / float(around), t);
        }
    }

    float at(float phi, float t) const
    {
        const float u = (phi / (2.0f * Pi) + 1.0f) * float(m_around);
        const float v = std::clamp((t + m_tMax) / (2.0f * m_tMax), 0.0f, 1.0f) * float(m_along - 1);
        const int i0 = int(u), j0 = std::min(int(v), m_along - 2);
        const float fu = u - float(i0), fv = v - float(j0);
        const int a = i0 % m_around, b = (i0 + 1) % m_around;
        const float *row = &m_values[std::size_t(j0) * m_around];
        const float *next = row + m_around;
        return (row[a] * (1 - fu) + row[b] * fu) * (1 - fv) +
               (next[a] * (1 - fu) + next[b] * fu) * fv;
    }

private:
    int m_around, m_along;
    float m_tMax;
    std::vector<float> m_values;
};

// Fractal noise on the circle of angle phi (radius `around`) and along t.
float noiseOnCircle(float phi, float around, float along, std::uint32_t seed, int octaves)
{
    return core::noise::fbm(around * std::cos(phi), around * std::sin(phi), along, seed, octaves);
}

// One hourglass shell: a surface of revolution from a narrow waist, swelling
// and rounding off towards an open end that leaves a ring.
struct Glass
{
    float length;  // along the axis, each side
    float bulge;   // largest radius
    float waist;   // radius at the centre
    float opening; // radius of the open end, as a share of bulge
    float wall;    // thickness
    float lean;    // how far the lobes bow sideways, as a share of bulge
    float rim;     // brightness of the open end's rim against the wall
};

// A lobe's radius from the waist (t = 0) to its end (t = 1), tabulated: it
// is needed at every sample of a volume.
class RadiusTable
{
public:
    template <typename F> explicit RadiusTable(F radius) : m_radius(Steps + 1)
    {
        for (int i = 0; i <= Steps; ++i)
            m_radius[std::size_t(i)] = radius(float(i) / float(Steps));
    }

    float at(float t) const
    {
        const float u = clamp01(t) * float(Steps);
        const int i = std::min(int(u), Steps - 1);
        const float f = u - float(i);
        return m_radius[std::size_t(i)] * (1.0f - f) + m_radius[std::size_t(i) + 1] * f;
    }

private:
    static constexpr int Steps = 1024;
    std::vector<float> m_radius;
};

float glassRadius(const Glass &g, float t)
{
    // Opens steeply from the waist into a round bulb, then curves back in
    // towards the opening, so the lobe is a balloon rather than a cone.
    constexpr float Widest = 0.55f;
    const float rise = std::pow(std::sin(Pi * 0.5f * std::min(t / Widest, 1.0f)), 1.1f);
    const float close =
        t > Widest ? std::sqrt(std::max(0.0f, 1.0f - square((t - Widest) / (1.0f - Widest)) *
                                                         (1.0f - square(g.opening))))
                   : 1.0f;
    return g.waist + (g.bulge - g.waist) * rise * close;
}

// A shell's outline dents and the course of its rings, by angle and signed t.
struct GlassNoise
{
    AroundTable dents, rings, arcs;

    explicit GlassNoise(std::uint32_t s)
        : dents(512, 256, 1.1f,
                [s](float phi, float t) {
                    // Three scales: broad, a few around the lobe, small scallops.
                    return 0.11f * noiseOnCircle(phi, 0.6f, t * 1.4f, s, 2) +
                           0.06f * noiseOnCircle(phi, 1.8f, t * 4.5f, s + 2, 3) +
                           0.025f * noiseOnCircle(phi, 6.0f, t * 16.0f, s + 3, 2);
                }),
          rings(256, 128, 1.1f,
                [s](float phi, float t) {
                    // Wavering and tilting round the lobe, so no ripple runs level.
                    return 0.8f * noiseOnCircle(phi, 1.4f, t * 2.5f, s + 6, 3);
                }),
          arcs(512, 256, 1.1f, [s](float phi, float t) {
              return clamp01(0.35f + 1.4f * noiseOnCircle(phi, 3.5f, t * 6.0f, s + 7, 2));
          })
    {}
};

// What one hourglass shell holds at a point: its wall and the rings on it.
struct GlassSample
{
    float wall = 0.0f, rings = 0.0f;
};

GlassSample glassAt(const BipolarFrame &frame, const Glass &g, const RadiusTable &profile,
                    const GlassNoise &noise, float x, float y, float z, std::uint32_t s,
                    int ringCount)
{
    GlassSample out;
    const BipolarFrame::Point p = frame.distances(x, y, z);
    const bool north = p.along > 0;
    // The northern lobe is the larger and brighter.
    const float length = g.length * (north ? 1.12f : 1.0f);
    const float a = std::fabs(p.along);
    const float t = a / length;
    if (t > 1.1f)
        return out;
    // The lobes bow to opposite sides, so the figure is no mirror image.
    const float bow = g.lean * g.bulge * t * t * (north ? 1.0f : -0.7f);
    const float across = p.across - bow;
    const float rho = std::sqrt(across * across + p.depth * p.depth);
    const float w = g.wall + 0.005f * a;
    const float r0 = profile.at(t) * (north ? 1.1f : 1.0f);
    if (std::fabs(rho - r0) > 0.2f * g.bulge + 3.5f * w + 6.0f)
        return out;
    const float phi = std::atan2(p.depth, across);
    const float st = north ? t : -t;
    const float d = rho - r0 - g.bulge * noise.dents.at(phi, st);
    if (std::fabs(d) > 3.5f * w + 6.0f)
        return out;
    const float near = std::exp(-square(d / w)) * smoothstep(1.04f, 0.95f, t);
    // The wall breaks into knots and short filaments.
    const float clumps =
        0.1f + 1.0f * knots(x, y, z, 9.0f, s + 4, 2.0f) +
        0.8f * knots(x, y, z, 24.0f, s + 8, 1.5f) +
        0.7f * square(core::noise::ridged(x / 26.0f, y / 26.0f, z / 26.0f, s + 5, 2));
    // The open end's rim, which a tipped axis shows as an ellipse.
    const float rim = std::exp(-square(std::hypot(d, (t - 1.0f) * length) / (2.4f * w)));
    // Brighter on one flank of each lobe.
    const float flank = 0.7f + 0.35f * std::cos(phi - (north ? 0.9f : 2.4f));
    // Brightest near the waist, where the star is closest.
    const float fade = 1.15f - 0.45f * t;
    const float broken = noise.arcs.at(phi, -st);
    // The wall itself fades and flares along its length, so no outline runs unbroken.
    const float patchy = 0.3f + noise.arcs.at(phi * 0.5f + 1.3f, st * 0.6f + 0.2f);
    const float lobe = north ? 1.0f : 0.6f;
    out.wall = (near * patchy + g.rim * rim * (0.3f + broken)) * clumps * flank * fade * lobe;
    if (ringCount > 0) {
        // Faint ripples across the wall, unevenly spaced, bent and broken into arcs.
        const float u = t * float(ringCount) + noise.rings.at(phi, st);
        const float ridge = std::pow(0.5f + 0.5f * std::cos(2.0f * Pi * u), 4.0f);
        out.rings = ridge * noise.arcs.at(phi, st) * std::exp(-square(d / (1.6f * w))) *
                    smoothstep(0.1f, 0.3f, t) * smoothstep(0.95f, 0.7f, t) * flank * lobe;
    }
    return out;
}

} // namespace

namespace {

// A Red Spider lobe's radius from the waist (t = 0) out: it leaves a pinched
// waist almost sideways, swells like a bubble, curves back in a little and
// leaves its end open.
float spiderRadius(float bulge, float t)
{
    const float u = std::min(t, 1.4f);
    const float rise = std::pow(std::sin(Pi * 0.5f * std::min(u / 0.6f, 1.0f)), 0.6f);
    const float close = 1.0f - 0.5f * smoothstep(0.55f, 1.3f, u);
    return 6.0f + (bulge - 6.0f) * rise * close;
}

} // namespace

void paintRedSpider(Scene &scene)
{
    core::FloatCanvas &light = scene.light();
    const std::uint32_t seed = scene.seed();
    fieldStars(light, seed + 11, 7000, 5.0f);

    constexpr float Cx = 968.0f, Cy = 548.0f;
    // Two bubbles from a narrow waist, the north-eastern one longer and
    // brighter; the axis tips a little towards us. A small, bright inner
    // pair sits askew on the waist.
    const BipolarFrame frame(Cx, Cy, -0.86f, 0.22f);
    const BipolarFrame innerFrame(Cx + 1.0f, Cy - 1.0f, -0.74f, 0.3f);
    constexpr float NorthLength = 540.0f, SouthLength = 465.0f;
    const RadiusTable northRadius([](float t) { return spiderRadius(138.0f, t * 1.4f); });
    const RadiusTable southRadius([](float t) { return spiderRadius(120.0f, t * 1.4f); });
    // By angle round the axis and signed position along it: the outline's
    // dents at three scales, the drift of the wave crests, and how high,
    // thick and bright the wall is.
    const AroundTable dents(512, 256, 1.4f, [&](float phi, float t) {
        return 0.12f * noiseOnCircle(phi, 0.7f, t * 2.0f, seed + 3, 2) +
               0.06f * noiseOnCircle(phi, 2.0f, t * 6.0f, seed + 4, 2) +
               0.025f * noiseOnCircle(phi, 6.0f, t * 18.0f, seed + 5, 2);
    });
    const AroundTable drift(512, 256, 1.4f, [&](float phi, float t) {
        return 4.0f * noiseOnCircle(phi, 1.0f, t * 3.0f, seed + 12, 2) +
               1.5f * noiseOnCircle(phi, 3.5f, t * 8.0f, seed + 13, 2) +
               2.0f * noiseOnCircle(phi, 0.5f, t * 14.0f, seed + 17, 2);
    });
    const AroundTable swell(512, 256, 1.4f, [&](float phi, float t) {
        return 1.8f * clamp01(0.45f + 1.4f * noiseOnCircle(phi, 1.8f, t * 5.0f, seed + 14, 2));
    });
    const AroundTable thickness(512, 256, 1.4f, [&](float phi, float t) {
        return 0.45f + 1.2f * clamp01(0.5f + noiseOnCircle(phi, 2.5f, t * 7.0f, seed + 15, 2));
    });
    const AroundTable flare(512, 256, 1.4f, [&](float phi, float t) {
        const float f = clamp01(0.45f + 1.3f * noiseOnCircle(phi, 1.6f, t * 4.0f, seed + 16, 2));
        return 0.12f + 2.0f * f * std::sqrt(f);
    });
    // Where each stretch of the open end fades out.
    const AroundTable tip(256, 128, 1.4f, [&](float phi, float t) {
        return 1.15f + 0.3f * noiseOnCircle(phi, 1.2f, t * 2.0f, seed + 18, 2) +
               0.12f * noiseOnCircle(phi, 4.0f, t * 5.0f, seed + 19, 2);
    });
    // By angle round the axis and by crest: how strong each crest runs.
    const AroundTable crestStrength(256, 512, 24.0f, [&](float phi, float k) {
        return clamp01(0.5f + 1.5f * noiseOnCircle(phi, 1.4f, k, seed + 23, 2));
    });
    // Along each lobe: how far the crests lean, as a phase towards the
    // picture's side and towards us.
    auto leanTable = [&](float lane, float towards) {
        return RadiusTable([=](float t) {
            const float u = t * 1.4f * 500.0f;
            const float tilt = 3.0f * core::noise::fbm(u / 160.0f, lane + 3.0f, seed + 24, 2);
            const float facing = 3.0f * core::noise::fbm(u / 220.0f, lane + 6.0f, seed + 25, 2);
            return tilt * std::cos(facing - towards);
        });
    };
    const RadiusTable leanAcrossN = leanTable(0.5f, 0.0f), leanDepthN = leanTable(0.5f, 0.5f * Pi);
    // The north-eastern lobe's long face would otherwise show the same lean
    // over several crests at once; bending them round the axis and bunching
    // them along it keeps neighbours from running parallel.
    const AroundTable northBend(512, 256, 1.4f, [&](float phi, float t) {
        return 2.2f * noiseOnCircle(phi, 2.2f, t * 9.0f, seed + 26, 2) +
               1.0f * noiseOnCircle(phi, 5.0f, t * 4.0f, seed + 27, 2);
    });
    // How far each of its crests fades on the face turned to us.
    const AroundTable northFade(256, 512, 24.0f, [&](float phi, float k) {
        return clamp01(0.65f + 1.6f * noiseOnCircle(phi, 2.0f, k * 0.7f, seed + 28, 2));
    });
    const RadiusTable leanAcrossS = leanTable(9.5f, 0.0f), leanDepthS = leanTable(9.5f, 0.5f * Pi);
    const core::Light violet{0.55f, 0.32f, 1.0f};

    // Inlined into the ray march, which then drops the extinction of this
    // absorption-free field; left to itself the compiler calls it instead,
    // nearly doubling the time.
    auto field = [&](float x, float y, float z) __attribute__((always_inline))
    {
        const float r = std::sqrt(square(x - Cx) + square(y - Cy) + z * z);
        core::Light e;
        // The inner pair: small, bright bubbles of gold and orange.
        if (r < 110.0f) {
            const BipolarFrame::Point q = innerFrame.distances(x, y, z);
            const bool up = q.along > 0;
            const float it = std::fabs(q.along) / (up ? 72.0f : 58.0f);
            if (it < 1.15f) {
                // Dented, so the pair is no pair of circles.
                const float dent = core::noise::fbm(x / 18.0f, y / 18.0f, z / 18.0f, seed + 22, 2);
                const float ir =
                    (3.0f +
                     25.0f * std::pow(std::max(0.0f, std::sin(Pi * std::min(it, 1.0f))), 0.6f)) *
                    (1.0f + 0.35f * dent);
                const float iw = std::exp(-square((q.rho - ir) / 3.5f));
                const float lumps =
                    iw > 0.02f ? 0.1f + 2.0f * knots(x, y, z, 6.0f, seed + 21, 2.2f) : 0.0f;
                const float ifill = smoothstep(ir + 2.0f, 0.0f, q.rho) *
                                    smoothstep(1.1f, 0.5f, it) * clamp01(0.6f + 1.5f * dent);
                e += mix(core::palette::Gold, core::palette::NitrogenOrange, 0.4f) *
                         (0.012f * iw * lumps * (1.1f - 0.6f * it) * (up ? 1.0f : 0.7f)) +
                     mix(core::palette::WarmWhite, core::palette::Gold, 0.5f) * (0.0006f * ifill);
            }
        }
        BipolarFrame::Point p = frame.distances(x, y, z);
        const bool north = p.along > 0;
        const float a = std::fabs(p.along);
        const float length = north ? NorthLength : SouthLength;
        const float t = a / length;
        if (t > 1.35f || a < 2.0f)
            return core::Medium{e, 0.0f};
        const float st = north ? t : -t;
        // The lobes bend to opposite sides, so the figure is an S, not a mirror image.
        const float bow = (north ? 38.0f : -30.0f) * t * t;
        const float across = p.across - bow;
        const float rho = std::sqrt(across * across + p.depth * p.depth);
        const float r0 = (north ? northRadius : southRadius).at(t / 1.4f);
        // Faint violet haze fills the lobes.
        if (rho < r0)
            e += violet * (0.00006f * smoothstep(r0, 0.5f * r0, rho) * std::exp(-t * 1.3f));
        // Only near the wall, which dents and waves by at most about this much.
        const float reach = 0.25f * r0 + 42.0f + 8.0f * (1.0f + 0.014f * a);
        if (rho > r0 + reach || rho < r0 - reach)
            return core::Medium{e, 0.0f};
        p.phi = std::atan2(p.depth, across);
        const float thick = (2.2f + 0.014f * a) * thickness.at(p.phi, st);
        // Waves run along the walls like breakers: crests 35-60 px apart,
        // steep on their outer face, their course drifting round the axis.
        const float spacing =
            1.0f + 0.3f * core::noise::fbm(a / 110.0f, north ? 0.5f : 9.5f, seed + 20, 2);
        // Each stretch of crest leans its own way round the axis.
        const float ta = a / (1.4f * length);
        const float lean = (north ? leanAcrossN : leanAcrossS).at(ta) * across / (rho + 1e-6f) +
                           (north ? leanDepthN : leanDepthS).at(ta) * p.depth / (rho + 1e-6f);
        const float theta = a / (7.0f * spacing) + drift.at(p.phi, st) + lean +
                            (north ? northBend.at(p.phi, st) : 0.0f);
        const float breaker = std::sin(theta) + 0.32f * std::sin(2.0f * theta + 0.9f);
        // Crests differ in strength, one from the next and round the lobe,
        // and some die out; on the face turned to us the waves run lower.
        const float crestIndex = theta * 0.17f;
        // On the north-eastern face whole crests may die out; its limb keeps
        // every wave, so the outline stays scalloped.
        const float facing = north ? smoothstep(0.1f, 0.6f, square(p.depth / (rho + 1.0f))) : 0.0f;
        const float strength =
            crestStrength.at(p.phi, north ? crestIndex : -crestIndex) *
            (north ? 1.0f + facing * (northFade.at(p.phi, crestIndex) - 1.0f) : 1.0f);
        const float face = 1.0f - 0.35f * square(p.depth / (rho + 1.0f));
        const float height = (3.0f + 10.0f * smoothstep(0.0f, 0.4f, t)) * swell.at(p.phi, st) *
                             (0.4f - 0.2f * facing + (0.8f + 0.2f * facing) * strength) * face;
        const float dent = dents.at(p.phi, st);
        const float radius = r0 * (1.0f + dent) + 50.0f * dent + height * breaker;
        const float d = rho - radius;
        if (d > 2.0f * thick + 2.0f || d < -3.0f * thick - 2.0f)
            return core::Medium{e, 0.0f};
        // A sharp outer face and a softer inner one.
        const float wall = std::exp(-square(d / (d > 0.0f ? 0.7f * thick : 1.5f * thick)));
        // The wall piles up a little on the crests.
        const float crest = 0.75f + 0.6f * strength * cube(0.5f + 0.5f * std::sin(theta + 0.6f));
        if (wall < 0.01f)
            return core::Medium{e, 0.0f};
        const float clumps = 0.2f + 1.2f * knots(x, y, z, 8.0f, seed + 6, 1.8f) +
                             0.7f * knots(x, y, z, 24.0f, seed + 7, 1.3f);
        // Brightest at the waist, fading out at the open, ragged tips.
        const float fade = std::exp(-t * 2.1f) * smoothstep(tip.at(p.phi, st), 0.45f, t) *
                           smoothstep(2.0f, 20.0f, a) * (north ? 1.0f : 0.78f);
        const float warm = smoothstep(0.04f, 0.4f, t);
        const core::Light wallColour =
            mix(mix(core::palette::Gold, core::palette::NitrogenOrange, 0.4f),
                mix(core::palette::NitrogenOrange, core::palette::HydrogenRed, 0.55f), warm);
        e += wallColour * (0.0048f * wall * fade * crest * clumps * flare.at(p.phi, st));
        return core::Medium{e, 0.0f};
    };
    addVolume(
        light, core::Box{330, 0, 1610, 1080}, 2, -300.0f, 300.0f, 64, field, seed + 6,
        [&](float x, float y) {
            // Knotted filaments a few px across, bent every which way, and grit.
            const core::noise::Offset w = core::noise::warp(x / 45.0f, y / 45.0f, seed + 9, 2);
            const float g = core::noise::fbm(x / 2.5f, y / 2.5f, seed + 8, 2);
            return 0.65f +
                   0.6f * filaments(x / 7.0f + 1.2f * w.x, y / 7.0f + 1.2f * w.y, 1.0f, seed + 10) +
                   0.18f * g;
        });
    // The dense, hot core round the star, and the glow of the waist.
    const core::Light core = mix(core::palette::WarmWhite, core::palette::Gold, 0.3f);
    light.addGaussian(Cx, Cy, 9.0f, core * 0.09f);
    light.addGaussian(Cx, Cy, 30.0f, core * 0.04f);
    light.addGaussian(Cx + 3.0f, Cy - 4.0f, 85.0f, core * 0.008f);
    addCentralStar(light, Cx + 0.4f, Cy + 0.3f, 45.0f, core::Light{1.0f, 0.95f, 0.82f});
}

void paintHourglass(Scene &scene)
{
    core::FloatCanvas &light = scene.light();
    const std::uint32_t seed = scene.seed();
    fieldStars(light, seed + 11, 6500, 5.0f);

    constexpr float Cx = 962.0f, Cy = 536.0f;
    // The axis leans 24 degrees off vertical and tips 25 degrees towards us,
    // so each open end shows as an ellipse; the inner shell sits a little
    // askew in the outer one.
    const BipolarFrame outerFrame(Cx, Cy, -Pi * 0.5f + 0.42f, 0.44f);
    const BipolarFrame innerFrame(Cx + 9.0f, Cy + 6.0f, -Pi * 0.5f + 0.47f, 0.5f);
    const BipolarFrame eyeFrame(Cx + 9.0f, Cy - 6.0f, -Pi * 0.5f + 0.33f, 0.62f);
    const Glass outer{410.0f, 155.0f, 12.0f, 0.66f, 2.4f, 0.12f, 1.5f};
    const Glass inner{300.0f, 104.0f, 9.0f, 0.55f, 3.8f, -0.08f, 0.6f};
    const RadiusTable outerProfile([&](float t) { return glassRadius(outer, t); });
    const RadiusTable innerProfile([&](float t) { return glassRadius(inner, t); });
    const GlassNoise outerNoise(seed + 3), innerNoise(seed + 13);
    const core::Light pink = mix(core::palette::Rose, core::palette::HydrogenRed, 0.35f);
    const core::Light cyan = mix(core::Light{0.2f, 0.85f, 0.9f}, core::palette::OxygenTeal, 0.4f);

    auto field = [&](float x, float y, float z) {
        const GlassSample o =
            glassAt(outerFrame, outer, outerProfile, outerNoise, x, y, z, seed + 3, 7);
        const GlassSample i =
            glassAt(innerFrame, inner, innerProfile, innerNoise, x, y, z, seed + 13, 0);
        core::Light e = pink * (0.0026f * o.wall + 0.0012f * o.rings) + cyan * (0.002f * i.wall);
        // Faint teal and violet haze fills the inner lobes, paler and brighter
        // towards the waist, where the gas is densest and hottest.
        const BipolarFrame::Point h = innerFrame.distances(x, y, z);
        const float ht = std::fabs(h.along) / 300.0f;
        if (ht < 1.0f) {
            const float hr = innerProfile.at(ht);
            const float within = smoothstep(hr, hr * 0.4f, h.rho);
            e += mix(cyan, core::palette::SkyBlue, 0.5f) * (0.0002f * within * square(1.0f - ht)) +
                 mix(cyan, core::palette::HotWhite, 0.6f) *
                     (0.0008f * within * std::exp(-std::fabs(h.along) / 40.0f));
        }
        // The eye: a bright, filled, knotty ellipse on the waist, its rim
        // brightest on one side.
        BipolarFrame::Point q = eyeFrame.distances(x, y, z);
        if (q.rho < 70.0f && std::fabs(q.along) < 20.0f) {
            q.phi = std::atan2(q.depth, q.across);
            const float rr = 36.0f * (1.0f + 0.12f * std::cos(q.phi - 0.7f)) +
                             7.0f * BipolarFrame::noiseAround(q, 1.5f, 0.3f, seed + 20, 2) +
                             2.5f * BipolarFrame::noiseAround(q, 5.0f, 0.7f, seed + 22, 2);
            const float thick = 4.0f + 1.5f * std::sin(q.phi + 1.2f) +
                                2.0f * BipolarFrame::noiseAround(q, 2.5f, 1.1f, seed + 23, 2);
            const float ring = std::exp(-square(std::hypot(q.rho - rr, q.along) / thick)) *
                               (0.3f + 1.2f * knots(x, y, z, 7.0f, seed + 21, 1.5f)) *
                               (0.7f + 0.55f * std::cos(q.phi + 2.3f));
            const float fill =
                std::exp(-square(q.along / 6.0f)) * smoothstep(rr + 3.0f, rr - 8.0f, q.rho) *
                (0.3f + 0.7f * q.rho / rr) * (0.5f + knots(x, y, z, 5.0f, seed + 24, 1.5f)) *
                (1.0f + 0.6f * std::cos(q.phi + 2.3f) * q.rho / rr);
            e += mix(pink, core::palette::WarmWhite, 0.4f) * (0.04f * ring) +
                 mix(cyan, core::palette::HotWhite, 0.45f) * (0.026f * fill);
        }
        return core::Medium{e, 0.0015f * o.wall};
    };
    addVolume(light, core::Box{560, 20, 1370, 1060}, 2, -360.0f, 360.0f, 100, field, seed + 6,
              [&](float x, float y) {
                  // Faint strands streaming out from the star, crossed by
                  // winding filaments and knots, and a broad mottling so no
                  // stretch of wall is even.
                  const float mottle = core::noise::fbm(x / 30.0f, y / 30.0f, seed + 10, 3);
                  const float tangle =
                      0.55f + 1.4f * filaments(x / 16.0f, y / 16.0f, 2.0f, seed + 9);
                  return (0.55f * outflow(x, y, Cx, Cy, 14.0f, 0.7f, seed + 7) + 0.45f * tangle) *
                         (0.8f + 0.45f * mottle);
              });
    // The star sits off the eye's centre.
    addCentralStar(light, Cx - 5.0f, Cy + 4.0f, 30.0f, core::Light{0.9f, 0.95f, 1.0f});
}

namespace {

// Fine texture of a jet's gas, by position along its axis and across it:
// short wandering filaments a few times longer than wide, broken into
// lengths and strung with knots, that fray into separate wisps towards the
// tips (t = 1). About 1 on average.
float jetTexture(float along, float across, float t, std::uint32_t seed)
{
    const core::noise::Offset w = core::noise::warp(across / 40.0f, along / 90.0f, seed + 1, 2);
    const float f = core::noise::ridged((across + 18.0f * w.x) / 12.0f,
                                        (along + 40.0f * w.y) / 30.0f, seed + 2, 3);
    const float strands = f * f;
    const float lengths =
        clamp01(0.35f + 1.5f * core::noise::fbm(across / 16.0f, along / 40.0f, seed + 3, 2));
    const float beads = cube01(0.42f + core::noise::fbm(across / 4.0f, along / 5.0f, seed + 4, 2));
    const float specks = core::noise::fbm(across / 2.5f, along / 2.5f, seed + 5, 2);
    // Towards the tips the haze between the filaments thins out.
    const float haze = 0.45f - 0.3f * smoothstep(0.3f, 0.95f, t);
    // Some stretches of the jet are smooth, others torn into filaments.
    const float torn =
        clamp01(0.45f + 1.3f * core::noise::fbm(across / 70.0f, along / 110.0f, seed + 6, 2));
    const float detail = haze + 1.6f * strands * lengths + 0.7f * beads + 0.1f * specks;
    return std::max(0.04f, 0.75f + torn * (detail - 0.75f));
}

} // namespace

void paintMinkowski29(Scene &scene)
{
    core::FloatCanvas &light = scene.light();
    const std::uint32_t seed = scene.seed();
    fieldStars(light, seed + 11, 6500, 5.0f);

    constexpr float Cx = 962.0f, Cy = 542.0f;
    // Narrow lobes like jets, leaning across the frame so they fill it, the
    // northern one longer and brighter: two pairs a few degrees apart that
    // overlap and cross near the waist.
    constexpr float Lean = 0.42f;
    const BipolarFrame frames[2] = {BipolarFrame(Cx, Cy, -Pi * 0.5f + Lean + 0.09f, 0.15f),
                                    BipolarFrame(Cx + 2.0f, Cy, -Pi * 0.5f + Lean + 0.03f, 0.2f)};
    const float lengths[2][2] = {{600.0f, 455.0f}, {540.0f, 480.0f}};
    const float widths[2] = {1.25f, 0.95f};
    // The axis bows the same way on both sides, so the figure curves like a
    // drawn bow instead of turning about the star, and wanders a little.
    auto axisOffset = [&](float a, bool north, int k) {
        const float t = a / lengths[k][north ? 0 : 1];
        const float side = (north ? 0.0f : 19.0f) + 7.0f * float(k);
        return (north ? 80.0f : 55.0f) * t * t +
               24.0f * core::noise::fbm(a / 220.0f, side, seed + 2, 2) * t;
    };
    auto lobes = [&](int k, float x, float y, float z, float &knotty) {
        const BipolarFrame::Point p = frames[k].distances(x, y, z);
        const bool north = p.along > 0;
        const float a = std::fabs(p.along);
        const float length = lengths[k][north ? 0 : 1];
        const float t = a / length;
        if (t > 1.2f || p.rho > 200.0f)
            return 0.0f;
        const float side = (north ? 0.0f : 19.0f) + 7.0f * float(k);
        const float dx = p.across - axisOffset(a, north, k);
        const float rho = std::sqrt(dx * dx + p.depth * p.depth);
        // The walls waver in width along the jet and round it.
        const float swell = 1.0f + 0.3f * core::noise::fbm(a / 90.0f + side, 0.5f, seed + 3, 3) +
                            0.14f * core::noise::fbm(a / 30.0f + side, 2.5f, seed + 9, 2) +
                            0.15f * core::noise::fbm(dx / (rho + 1.0f), p.depth / (rho + 1.0f),
                                                     a / 70.0f + side, seed + 4, 2);
        const float radius =
            widths[k] *
            (4.0f + 62.0f * std::pow(std::min(t, 1.0f), 0.6f) * (1.0f - 0.62f * t * t)) * swell;
        if (rho > radius + 60.0f)
            return 0.0f;
        const float wall = std::exp(-square((rho - radius) / (1.8f + 0.003f * a)));
        const float fill = smoothstep(radius + 4.0f, radius * 0.3f, rho);
        // The gas thins out unevenly before the tips instead of ending in a cap.
        const float fray = clamp01(
            3.0f * (1.0f - t) + 0.5f +
            1.4f * core::noise::fbm(dx / 35.0f, p.depth / 35.0f, a / 60.0f + side, seed + 10, 2));
        const float fade = fray * smoothstep(1.15f, 0.45f, t) * (north ? 1.0f : 0.65f);
        // Clumps in the walls, a few larger condensations, and knots strung
        // along the jet's axis.
        const float clumps = 0.45f + 0.8f * knots(x, y, z, 11.0f, seed + 5 + k, 1.8f) +
                             1.6f * knots(x, y, z, 34.0f, seed + 12 + k, 4.0f);
        if (rho < 18.0f) {
            const float axisKnots = std::exp(-square(rho / 6.0f)) *
                                    cube(square(knots(x, y, z, 14.0f, seed + 7 + k, 1.0f)));
            knotty += 6.0f * axisKnots * smoothstep(0.05f, 0.2f, t) * smoothstep(1.0f, 0.7f, t) *
                      (north ? 1.0f : 0.7f);
        }
        // A faint envelope of gas leaking out through the walls.
        const float leak = 0.035f * std::exp(-std::max(0.0f, rho - radius) / 16.0f) *
                           (0.4f + knots(x, y, z, 26.0f, seed + 14 + k, 1.0f));
        return ((wall + 0.01f * fill) * clumps + leak) * fade;
    };
    auto field = [&](float x, float y, float z) {
        const float r = std::sqrt(square(x - Cx) + square(y - Cy) + z * z);
        core::Light e = core::Light{1.0f, 0.85f, 0.6f} * (0.008f * std::exp(-r / 6.0f));
        float knotty = 0.0f;
        const float d = lobes(0, x, y, z, knotty) + 0.25f * lobes(1, x, y, z, knotty);
        if (d <= 0.0f && knotty <= 0.0f)
            return core::Medium{e, 0.0f};
        // Orange near the waist, blue towards the tips.
        const float along = std::fabs(frames[0].distances(x, y, z).along);
        const float t = along / 550.0f;
        const core::Light colour = mix(core::palette::NitrogenOrange, core::palette::SkyBlue,
                                       smoothstep(0.1f, 0.8f, t) * 0.85f);
        e += colour * (0.006f * d) +
             mix(core::palette::NitrogenOrange, core::palette::WarmWhite, 0.4f) * (0.004f * knotty);
        return core::Medium{e, 0.0f};
    };
    addVolume(light, core::Box{520, 0, 1420, 1080}, 2, -165.0f, 165.0f, 80, field, seed + 6,
              [&](float x, float y) {
                  const BipolarFrame::Point p = frames[0].flat(x, y);
                  const bool north = p.along > 0;
                  const float a = std::fabs(p.along);
                  const float t = a / lengths[0][north ? 0 : 1];
                  const float across = p.across - axisOffset(a, north, 0);
                  const float tex = jetTexture(a, across, t, seed + 7);
                  // Close to the star the gas is mixed, with no filaments.
                  const float mottle = core::noise::fbm(x / 30.0f, y / 30.0f, seed + 8, 3);
                  return (1.0f + smoothstep(15.0f, 110.0f, a) * (tex - 1.0f)) *
                         (0.75f + 0.5f * mottle);
              });
    // Bright knots near the axis where the wobbling jet has rammed slower
    // gas, each a small cluster of blobs: more and brighter in the north.
    core::Rng rng(seed + 30);
    struct Knot
    {
        float along, across, brightness;
    };
    const Knot knotList[] = {{190.0f, -6.0f, 0.7f},  {318.0f, 10.0f, 1.0f}, {405.0f, -12.0f, 0.6f},
                             {498.0f, 6.0f, 0.8f},   {-168.0f, 8.0f, 0.5f}, {-296.0f, -10.0f, 0.8f},
                             {-402.0f, 14.0f, 0.45f}};
    const float c = std::cos(-Pi * 0.5f + Lean + 0.07f);
    const float sn = std::sin(-Pi * 0.5f + Lean + 0.07f);
    for (const Knot &k : knotList) {
        const bool north = k.along > 0;
        const float across = k.across + axisOffset(std::fabs(k.along), north, 0);
        const float kx = Cx + k.along * c - across * sn, ky = Cy + k.along * sn + across * c;
        const int blobs = 4 + int(rng.uniform() * 6.0);
        for (int i = 0; i < blobs; ++i) {
            // Drawn out along the jet.
            const float u = float(rng.normal()) * 7.0f, v = float(rng.normal()) * 3.0f;
            const float bx = kx + u * c - v * sn, by = ky + u * sn + v * c;
            const float sigma = 1.2f + 1.8f * float(rng.uniform());
            light.addGaussian(bx, by, sigma,
                              mix(core::palette::NitrogenOrange, core::palette::WarmWhite, 0.5f) *
                                  (k.brightness * (0.04f + 0.12f * float(rng.uniform()))));
        }
    }
    addCentralStar(light, Cx + 0.3f, Cy - 0.4f, 50.0f, core::Light{1.0f, 0.94f, 0.85f});
}

namespace {

// Dark cells `size` px across pitting a dusty wall, each to its own depth
// and some not at all: 0 between them, up to about 1 in the deepest.
float dustCells(float x, float y, float size, std::uint32_t seed)
{
    const core::noise::Cells c = core::noise::worley(x / size, y / size, seed);
    const std::uint32_t h = c.id * 2654435761u;
    const float own = clamp01(float(h >> 16) * (1.0f / 65536.0f) * 1.5f - 0.3f);
    return smoothstep(0.8f, 0.1f, c.f1) * own;
}

// Noise by direction (cu, sv) in a plane, `around` features to the radian,
// and along the radius `along`.
float noiseByDirection(float cu, float sv, float around, float along, std::uint32_t seed,
                       int octaves)
{
    return core::noise::fbm(cu * around, sv * around, along, seed, octaves);
}

// The thin equatorial skirt around the star, in the plane through it normal
// to the frame's axis: a fan of streamers on either side, seen where each
// line of sight crosses the plane, thinning out into ragged, spiky tips.
// `bright` is its linear light near the waist.
void addSkirt(core::FloatCanvas &light, const BipolarFrame &frame, float tilt, core::Box box,
              float bright, std::uint32_t seed)
{
    const float ct = std::cos(tilt), st = std::fabs(std::sin(tilt));
    const core::Light inner{1.0f, 0.7f, 0.48f}, outer{0.88f, 0.5f, 0.32f};
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const BipolarFrame::Point p = frame.flat(fx, fy);
            // The plane is warped a little, so the streamers bend.
            const core::noise::Offset w = core::noise::warp(fx / 130.0f, fy / 130.0f, seed + 1, 2);
            const float u = p.across + 10.0f * w.x;
            const float v = p.along / (ct * st) + 22.0f * w.y;
            const float r = std::sqrt(u * u + v * v) + 1.0f;
            const float cu = u / r, sv = v / r;
            // Spread out on the two sides only, and unevenly.
            const float spread =
                0.42f + 0.22f * noiseByDirection(cu, sv, 1.6f, r / 260.0f, seed + 2, 2);
            const float fan = std::exp(-square(sv / spread));
            if (fan < 0.01f)
                continue;
            // Each streamer reaches its own distance, a few far out as spikes.
            const float broad = noiseByDirection(cu, sv, 2.5f, 0.5f, seed + 3, 2);
            const float spikes =
                cube01(0.25f + 1.5f * noiseByDirection(cu, sv, 8.0f, 3.7f, seed + 4, 2));
            const float reach = 390.0f * (1.0f + 0.3f * broad) * (0.75f + 0.6f * spikes) *
                                (u > 0.0f ? 1.0f : 0.85f);
            // Soft streamers drawn out along the radius and breaking into
            // clumps, narrower wisps among them, and a feathery grain.
            const float streams =
                clamp01(0.45f + 1.2f * noiseByDirection(cu, sv, 5.0f, r / 80.0f, seed + 5, 2));
            const float clumps =
                clamp01(0.55f + 1.1f * core::noise::fbm(u / 22.0f, v / 30.0f, seed + 8, 3));
            const float wisps =
                cube01(0.3f + 1.6f * noiseByDirection(cu, sv, 10.0f, r / 60.0f, seed + 7, 2)) *
                smoothstep(0.1f, 0.5f, noiseByDirection(cu, sv, 4.0f, 1.9f, seed + 9, 2));
            const float fine = core::noise::fbm(u / 5.0f, v / 7.0f, seed + 6, 2);
            const float density =
                fan * smoothstep(25.0f, 80.0f, r) * std::exp(-r / reach) *
                smoothstep(reach, 0.2f * reach, r) *
                (0.3f + 1.4f * streams * streams * (0.3f + clumps) + 0.5f * wisps) *
                (1.0f + 0.25f * fine);
            if (density <= 0.0f)
                continue;
            light.add(x, y, mix(inner, outer, clamp01(r / reach)) * (bright * density));
        }
    }
}

// The star's glare over the waist, spread a little across the axis.
void addGlare(core::FloatCanvas &light, const BipolarFrame &frame, float cx, float cy, float reach,
              float bright)
{
    const core::Light warm{1.0f, 0.9f, 0.78f};
    const int x0 = std::max(0, int(cx - reach)), x1 = std::min(light.width(), int(cx + reach));
    const int y0 = std::max(0, int(cy - reach)), y1 = std::min(light.height(), int(cy + reach));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const BipolarFrame::Point p = frame.flat(float(x) + 0.5f, float(y) + 0.5f);
            const float e = std::sqrt(square(p.across / 1.5f) + square(p.along)) + 1.0f;
            const float g = std::exp(-square(e / 40.0f)) + 0.08f * std::exp(-e / 70.0f);
            light.add(x, y, warm * (bright * g * smoothstep(reach, 0.7f * reach, e)));
        }
    }
}

// One lobe of the pair: a prolate balloon from the waist, its semi-axes
// along and across the axis; the two overlap by `Neck` px at the star.
struct BalloonLobe
{
    float along, across;
    float brightness, detail; // against the near lobe
    static constexpr float Neck = 14.0f;
};

// Where a point of the picture falls on a lobe as seen, tipped by an axis
// with these cos and sin of tilt: `e` 0 at the middle of the lobe's outline
// and 1 at its limb, and (u, v) in px over its curved wall, drawn out towards
// the limb as the wall turns away. `along` is measured in the picture, from
// the star towards the lobe.
struct LobeFace
{
    float e, u, v;
};

LobeFace lobeFace(const BalloonLobe &l, float along, float across, float ct, float st)
{
    const float seenAlong = std::hypot(l.along * ct, l.across * st);
    const float a = (along - (l.along - BalloonLobe::Neck) * ct) / seenAlong;
    const float b = across / l.across;
    const float e = std::sqrt(a * a + b * b);
    const float k = std::asin(std::min(e, 0.999f)) / (e + 1e-4f);
    return {e, a * k * seenAlong, b * k * l.across};
}

} // namespace

void paintHomunculus(Scene &scene)
{
    core::FloatCanvas &light = scene.light();
    const std::uint32_t seed = scene.seed();
    fieldStars(light, seed + 11, 9000, 6.0f, 0.4f);

    constexpr float Cx = 955.0f, Cy = 530.0f;
    // The lobes point to the upper left and lower right; the south-eastern
    // one is tipped towards us.
    constexpr float Tilt = -0.55f;
    const BipolarFrame frame(Cx, Cy, 0.72f, Tilt);
    const BalloonLobe nearLobe{256.0f, 159.0f, 1.0f, 1.0f};
    const BalloonLobe farLobe{240.0f, 151.0f, 0.5f, 0.45f};
    const core::Light tan{0.9f, 0.7f, 0.54f};
    const core::Light brown{0.8f, 0.56f, 0.4f};
    const core::Light rust{0.74f, 0.38f, 0.22f};
    const float st = std::sin(Tilt), ct = std::cos(Tilt);
    auto field = [&](float x, float y, float z) {
        const BipolarFrame::Point p = frame.at(x, y, z);
        const float r = std::sqrt(p.along * p.along + p.rho * p.rho) + 1.0f;
        const bool near = p.along > 0;
        const BalloonLobe &lobe = near ? nearLobe : farLobe;
        const float s = near ? 1.0f : -1.0f;
        // The lobes lean apart from one line, unequally, so neither is the
        // other's mirror image.
        const float lean = (near ? 0.1f : -0.07f) * square(p.along / 300.0f) * 300.0f;
        const float across = p.across - lean;
        const float rho = std::sqrt(across * across + p.depth * p.depth);
        // Prolate balloons overlapping a little at the star, so the waist
        // narrows to a short neck; each is fuller towards its end.
        const float a = (s * p.along - (lobe.along - BalloonLobe::Neck)) / lobe.along;
        const float b = rho / (lobe.across * (1.0f + 0.08f * a));
        const float q = std::sqrt(a * a + b * b);
        core::Medium m;
        if (q < 1.2f && s * p.along > -12.0f) {
            // The outline swells and dents at several scales, differently on
            // each lobe.
            const float wobble =
                0.2f * BipolarFrame::noiseAround(p, 0.8f, p.along / 170.0f + s, seed + 4, 2) +
                0.11f * BipolarFrame::noiseAround(p, 2.6f, p.along / 60.0f + s, seed + 9, 2) +
                0.06f * BipolarFrame::noiseAround(p, 6.5f, p.along / 30.0f + s, seed + 20, 1) +
                0.03f * BipolarFrame::noiseAround(p, 15.0f, p.along / 14.0f + s, seed + 21, 1);
            // A thin wall, so the lobes brighten at their limbs; crisp
            // outside, more so in some stretches than others, and thinning
            // off inwards.
            const float d = q + wobble - 1.0f;
            const float soft = 0.035f + 0.02f * BipolarFrame::noiseAround(
                                                    p, 2.0f, p.along / 80.0f - s, seed + 2, 2);
            const float shell = std::exp(-square(d / (d > 0.0f ? soft : 0.06f)));
            float lumps = 1.0f, facing = 0.0f;
            if (shell > 0.02f) {
                // How squarely the wall faces us.
                const float na = s * a / lobe.along, nr = b / lobe.across;
                const float nz = na * st + nr * (p.depth / (rho + 1e-3f)) * ct;
                facing = std::fabs(nz) / std::sqrt(na * na + nr * nr + 1e-12f);
                // Lumpy, and thicker in some stretches than others, so no
                // limb runs evenly round a lobe.
                lumps =
                    (1.0f + 0.5f * core::noise::fbm(x / 50.0f, y / 50.0f, z / 50.0f, seed + 3, 2)) *
                    (0.5f +
                     smoothstep(-0.45f, 0.45f,
                                core::noise::fbm(x / 120.0f, y / 120.0f, z / 120.0f, seed + 5, 2)));
            }
            const float density = shell * lumps + 0.015f * smoothstep(1.0f, 0.5f, q);
            // Light scattered sideways along the wall more than straight out
            // of it, so a lobe is a hollow bubble, bright at its limb.
            const float sideways = 1.0f - 0.5f * facing;
            // Dust scatters the star's light forwards, towards us, a little more.
            const float forward = 1.0f + 0.2f * (-z / r);
            const float lit = 1.0f / (1.0f + square(r / 260.0f));
            // Thick dust in broad patches: darker and redder, as it
            // reddens the light it passes.
            const float dusty = smoothstep(
                -0.05f, 0.45f, core::noise::fbm(x / 130.0f, y / 130.0f, z / 130.0f, seed + 29, 2));
            const core::Light colour =
                mix(mix(mix(tan, brown, clamp01(r / 350.0f)), rust, 0.6f * dusty),
                    core::palette::WarmWhite, 0.35f * std::exp(-r / 90.0f));
            m.emission = colour * (0.012f * lobe.brightness * density * sideways * lit * forward *
                                   (1.0f - 0.4f * dusty));
            m.absorption = 0.008f * density * (1.0f + 1.5f * dusty);
        } else if (q < 1.6f && s * p.along > -12.0f) {
            // Older ejecta outside the lobes: faint, sparse orange knots,
            // in a few broad patches.
            const float sparse = cube(square(knots(x, y, z, 11.0f, seed + 15, 1.0f)));
            const float patches = smoothstep(
                0.0f, 0.5f, core::noise::fbm(x / 120.0f, y / 120.0f, z / 120.0f, seed + 22, 2));
            const float shell = smoothstep(1.2f, 1.3f, q) * smoothstep(1.55f, 1.32f, q) * patches;
            m.emission = mix(core::palette::NitrogenOrange, core::palette::HydrogenRed, 0.4f) *
                         (0.0003f * sparse * shell);
        }
        return m;
    };
    addVolume(
        light, core::Box{440, 40, 1480, 1040}, 2, -340.0f, 340.0f, 64, field, seed + 6,
        [&](float x, float y) {
            // Faint striation radiating from the star, and a fine mottle
            // of specks and smudges, thicker in some patches than others.
            const float dx = x - Cx, dy = y - Cy;
            const float d = std::sqrt(dx * dx + dy * dy) + 1.0f;
            const float rays =
                core::noise::fbm(dx / d * 35.0f, dy / d * 35.0f, d / 120.0f, seed + 12, 2);
            const float striate = 0.2f * smoothstep(60.0f, 220.0f, d) * rays;
            const core::noise::Offset w = core::noise::warp(x / 60.0f, y / 60.0f, seed + 13, 2);
            const float smudge =
                core::noise::fbm((x + 10.0f * w.x) / 7.0f, (y + 10.0f * w.y) / 7.0f, seed + 17, 2);
            const float speck = core::noise::fbm(x / 2.6f, y / 2.6f, seed + 18, 2);
            const float thick =
                smoothstep(-0.3f, 0.5f, core::noise::fbm(x / 120.0f, y / 120.0f, seed + 16, 2));
            // Dark cells over each lobe's face, of mixed sizes and depths,
            // deepest in its middle and fading out towards the limb and
            // the waist; the far lobe the smoother.
            const BipolarFrame::Point p = frame.flat(x, y);
            const bool near = p.along > 0.0f;
            const BalloonLobe &lobe = near ? nearLobe : farLobe;
            const LobeFace f = lobeFace(lobe, std::fabs(p.along) / std::fabs(ct), p.across,
                                        std::fabs(ct), std::fabs(st));
            float cells = 0.0f;
            if (f.e < 1.0f) {
                const std::uint32_t s = seed + (near ? 40 : 50);
                const float su = f.u + 14.0f * w.x, sv = f.v + 14.0f * w.y;
                const float big =
                    smoothstep(-0.3f, 0.4f, core::noise::fbm(su / 150.0f, sv / 150.0f, s, 2));
                const float small =
                    smoothstep(-0.2f, 0.5f, core::noise::fbm(su / 90.0f, sv / 90.0f, s + 1, 2));
                const float patch =
                    smoothstep(-0.35f, 0.45f, core::noise::fbm(su / 120.0f, sv / 120.0f, s + 2, 2));
                cells = (0.45f * (1.0f - small) * dustCells(su, sv, 75.0f, s + 6) +
                         big * dustCells(su, sv, 42.0f, s + 3) +
                         (1.0f - 0.5f * big) * dustCells(su, sv, 22.0f, s + 4) +
                         0.6f * small * dustCells(su, sv, 11.0f, s + 5)) *
                        smoothstep(1.0f, 0.35f, f.e) * (0.5f + 0.7f * patch) * lobe.detail;
            }
            // The smudges, too, show most on the faces; the limbs are smoother.
            const float faces = smoothstep(1.05f, 0.5f, f.e);
            return std::max(0.25f, 1.0f + striate +
                                       (0.08f + 0.3f * thick) * (0.4f + 0.6f * faces) * smudge +
                                       0.15f * speck - 0.8f * cells);
        });
    addSkirt(light, frame, Tilt, core::Box{420, 160, 1500, 900}, 0.3f, seed + 30);
    // The blazing star: a saturated white core whose glare burns out the
    // waist, and the only spikes in the picture.
    addGlare(light, frame, Cx, Cy, 320.0f, 0.35f);
    const core::Light glare{1.0f, 0.95f, 0.88f};
    light.addGaussian(Cx, Cy, 6.0f, glare * 4.0f);
    light.addGaussian(Cx, Cy, 16.0f, glare * 1.2f);
    addCentralStar(light, Cx + 0.4f, Cy + 0.2f, 900.0f, core::Light{1.0f, 0.97f, 0.92f}, 1.0f,
                   55.0f, 0.25f);
}

namespace {

// One lobe of reflecting dust: a bubble from the waist that swells and
// closes in a rounded end.
struct DustLobe
{
    float length; // along the axis
    float bulge;  // largest radius
    float waist;  // radius where it leaves the waist
    float bow;    // sideways bend of its far end, px
};

float dustLobeRadius(const DustLobe &l, float t)
{
    // Flanks curving in towards the waist, then opening out and only
    // slightly closing again: the end is left to break up, not rounded off.
    const float u = clamp01(t);
    const float flare = std::pow(std::min(u / 0.8f, 1.0f), 1.3f);
    const float close = 1.0f - 0.2f * smoothstep(0.7f, 1.1f, u);
    return (l.waist + (l.bulge - l.waist) * flare) * close;
}

} // namespace

void paintBoomerang(Scene &scene)
{
    core::FloatCanvas &light = scene.light();
    const std::uint32_t seed = scene.seed();
    fieldStars(light, seed + 11, 5500, 4.0f);

    constexpr float Cx = 958.0f, Cy = 544.0f;
    constexpr float Band = 28.0f; // half-thickness of the dusty disc on the waist
    const core::Light blueGrey{0.56f, 0.66f, 0.86f};
    const BipolarFrame frame(Cx, Cy, -0.2f, 0.28f);
    // The eastern lobe is longer and fuller; the inner pair is a brighter,
    // smaller bow-tie close to the star.
    const DustLobe east{470.0f, 175.0f, 14.0f, 26.0f}, west{415.0f, 150.0f, 12.0f, -34.0f};
    const DustLobe innerEast{210.0f, 44.0f, 10.0f, 6.0f}, innerWest{185.0f, 38.0f, 9.0f, -8.0f};
    const AroundTable dents(512, 256, 1.4f, [&](float phi, float t) {
        return 0.3f * noiseOnCircle(phi, 0.7f, t * 3.0f, seed + 3, 2) +
               0.2f * noiseOnCircle(phi, 2.2f, t * 7.0f, seed + 4, 2) +
               0.05f * noiseOnCircle(phi, 6.0f, t * 14.0f, seed + 5, 2) +
               0.035f * noiseOnCircle(phi, 16.0f, t * 36.0f, seed + 16, 2);
    });
    // Where round the lobe its end gives out: uneven fingers and gaps.
    const AroundTable tips(512, 256, 1.4f, [&](float phi, float t) {
        return 0.6f * noiseOnCircle(phi, 2.0f, t * 3.0f, seed + 17, 2) +
               0.6f * noiseOnCircle(phi, 7.0f, t * 8.0f, seed + 18, 3);
    });
    const AroundTable arcShift(256, 128, 1.4f, [&](float phi, float t) {
        return 4.0f * noiseOnCircle(phi, 0.9f, t * 2.0f, seed + 13, 2);
    });
    const AroundTable arcsBroken(512, 256, 1.4f, [&](float phi, float t) {
        return clamp01(0.4f + 1.3f * noiseOnCircle(phi, 2.5f, t * 7.0f, seed + 12, 2));
    });
    // A thin dusty disc on the waist: it hides the star and cuts a dark band.
    auto disc = [&](const BipolarFrame::Point &p) {
        const float bend = 9.0f * core::noise::fbm(p.across / 70.0f, p.depth / 70.0f, seed + 14, 2);
        // Thicker and thinner along its length, with a ragged end.
        const float lumps = core::noise::fbm(p.across / 25.0f, p.depth / 25.0f, seed + 15, 2);
        const float thick = Band * (1.0f + 0.35f * lumps);
        return std::exp(-square((p.along - bend) / thick)) *
               smoothstep(150.0f + 50.0f * lumps, 50.0f, p.rho);
    };
    // How much of a lobe is at a point: a filled bubble, densest in its wall.
    const RadiusTable eastRadius([&](float t) { return dustLobeRadius(east, t); });
    const RadiusTable westRadius([&](float t) { return dustLobeRadius(west, t); });
    const RadiusTable innerEastRadius([&](float t) { return dustLobeRadius(innerEast, t); });
    const RadiusTable innerWestRadius([&](float t) { return dustLobeRadius(innerWest, t); });
    auto lobe = [&](const DustLobe &l, const RadiusTable &radius, const BipolarFrame::Point &p,
                    float a, float st, float wall, float wallEnd, float rim, float x, float y,
                    float z, float &glow) {
        const float t = a / l.length;
        if (t > 1.4f)
            return 0.0f;
        const float bow = l.bow * t * t;
        const float rho = std::hypot(p.across - bow, p.depth);
        // Bulges and necks along the lobe, so its flanks are never straight.
        const float r = radius.at(t) * (1.0f + 0.05f * std::sin(t * 5.0f + l.bow * 0.1f) +
                                        0.04f * std::sin(t * 13.0f + l.length));
        if (rho > 1.3f * r + 20.0f)
            return 0.0f;
        const float phi = std::atan2(p.depth, p.across - bow);
        // Towards the end the outline tears deeper and the dust gives out
        // at a different length round the lobe, so the end frays.
        const float q =
            rho / (r + 6.0f) + dents.at(phi, st) * (1.0f + 1.5f * smoothstep(0.6f, 1.1f, t));
        // A lobe with a rim ends askew, reaching further on the side its end
        // bends towards, so neither its end nor its rim stands square.
        const float lean =
            rim > 0.0f ? 0.4f * (bow - p.across) * (l.bow < 0.0f ? 1.0f : -1.0f) : 0.0f;
        // The end is no plane cutting the lobe off: the dust gives out over
        // a quarter of its length, sooner towards the rim, at a reach that
        // wanders mostly across the picture, as wandering in depth would
        // average out along the line of sight and leave a straight edge.
        float end = 1.0f;
        if (t > 0.45f) {
            const float fade = 0.28f * l.length;
            const float drift =
                0.3f * l.length * core::noise::fbm(x / 170.0f, y / 170.0f, seed + 25, 2) +
                0.1f * l.length * core::noise::fbm(x / 50.0f, y / 50.0f, seed + 26, 2) +
                0.05f * l.length * core::noise::fbm(x / 40.0f, y / 40.0f, z / 40.0f, seed + 27, 1);
            const float reach = l.length * (1.0f + 0.1f * tips.at(phi, st)) + 0.7f * lean -
                                0.55f * l.bulge * std::min(q * q, 1.5f);
            end = smoothstep(reach + 0.5f * fade, reach - 0.5f * fade, a + drift);
        }
        // Mostly wall and little fill, so the lobe is a hollow bag whose
        // edges, seen through more dust, are brighter than its middle.
        // Towards the end the wall gives way to haze, as its folds seen
        // edge-on would otherwise join into a net.
        const float walls = wall * (1.0f - wallEnd * smoothstep(0.5f, 0.9f, t));
        const float density = end * (0.035f * smoothstep(1.15f, 0.6f, q) +
                                     0.08f * std::exp(-square((q - 1.0f) / 0.3f)) +
                                     walls * std::exp(-square((q - 0.92f) / 0.08f)));
        // Where the wall turns over at the far end it is seen edge-on
        // again: a dome whose limb shows as a faint curved rim, broken up.
        if (rim > 0.0f && q < 1.2f && t > 0.5f) {
            const float top = 0.5f * l.length + 0.05f * l.length * tips.at(phi, st);
            const float dome =
                top + 0.4f * l.length * std::sqrt(std::max(0.0f, 1.0f - q * q)) + lean;
            const float gaps = clamp01(
                0.3f + 1.4f * core::noise::fbm(x / 60.0f, y / 60.0f, z / 60.0f, seed + 28, 2));
            // Beyond it a little dust has gone further, so the lobe does
            // not stop at the rim.
            const float beyond = a > dome ? 0.08f * std::exp(-(a - dome) / 45.0f) : 0.0f;
            glow = rim * (gaps * std::exp(-square((a - dome) / 9.0f)) + beyond) *
                   smoothstep(1.15f, 0.7f, q);
        }
        return density;
    };
    // On the eastern lobe the shells wobbling round the axis would cross
    // their own far sides and join into a net, so there they are taken as
    // seen, the same through the whole depth: two or three faint arcs,
    // mostly broken away. Kept per pixel, as a ray asks at one x, y.
    float arcX = -1.0f, arcY = -1.0f, arcValue = 1.0f;
    auto eastArcs = [&](float x, float y) {
        if (x != arcX || y != arcY) {
            arcX = x;
            arcY = y;
            const BipolarFrame::Point f = frame.flat(x, y);
            const float d = std::hypot(f.along, 0.8f * f.across);
            const float ring =
                0.5f + 0.5f * std::cos(d / 18.0f + 3.0f * core::noise::fbm(x / 160.0f, y / 160.0f,
                                                                           seed + 31, 2));
            const float lengths =
                clamp01(0.1f + 1.6f * core::noise::fbm(x / 70.0f, y / 70.0f, seed + 32, 2));
            arcValue = 0.95f + 3.0f * cube(ring * ring) * lengths;
        }
        return arcValue;
    };
    auto field = [&](float x, float y, float z) {
        const BipolarFrame::Point p = frame.distances(x, y, z);
        const bool isEast = p.along < 0;
        const float a = std::fabs(p.along);
        const float st = isEast ? -a / 470.0f : a / 415.0f;
        const float tau = 0.05f * disc(p);
        const float r = std::sqrt(a * a + p.rho * p.rho);
        float glow = 0.0f, unused = 0.0f;
        const float shells =
            lobe(isEast ? east : west, isEast ? eastRadius : westRadius, p, a, st, 4.5f,
                 isEast ? 0.75f : 0.3f, isEast ? 0.0f : 8.0f, x, y, z, glow) +
            2.0f * lobe(isEast ? innerEast : innerWest, isEast ? innerEastRadius : innerWestRadius,
                        p, a, st * 2.3f, 0.0f, 0.0f, 0.0f, x, y, z, unused);
        // A faint envelope of older dust round the star.
        const float envelope =
            r < 360.0f ? (0.1f * std::exp(-r / 120.0f) + 0.25f * std::exp(-r / 90.0f) +
                          0.5f * std::exp(-r / 55.0f) * (0.3f + 0.7f * square(a / (r + 1.0f)))) *
                             smoothstep(360.0f, 240.0f, r)
                       : 0.0f;
        const float density = shells + envelope;
        if (density + glow <= 0.0f)
            return core::Medium{{}, tau};
        // Clumpy dust and faint arcs: shells thrown off unevenly, broken up.
        const float lumps = 0.45f + 0.9f * knots(x, y, z, 20.0f, seed + 6, 1.3f);
        const float phi = std::atan2(p.depth, p.across);
        // A few shells, about 110 px apart; their spacing drifts with
        // distance and around the axis, and each is broken into lengths.
        float arcs;
        if (isEast) {
            arcs = eastArcs(x, y);
        } else {
            const float ring =
                0.5f +
                0.5f * std::cos(r / 17.0f + 4.0f * core::noise::fbm(r / 200.0f, 0.5f, seed + 8, 2) +
                                arcShift.at(phi, st));
            arcs = 0.65f + 6.0f * cube(ring * ring) * arcsBroken.at(phi, st);
        }
        // The arcs and the rim show in scattered light more than they
        // shade what lies behind them; the envelope is too thin for arcs,
        // which would ring the star there.
        const float scattering =
            ((shells * arcs + envelope) * lumps + glow) * (isEast ? 1.0f : 0.85f);
        // Starlight scattered by the dust, brightest near the waist.
        const float lit = 1.5f / (1.0f + square(r / 48.0f)) * std::exp(-r / 300.0f) + 0.004f;
        return core::Medium{blueGrey * (0.011f * scattering * lit),
                            tau + 0.0016f * density * lumps};
    };
    const core::Box box{380, 160, 1540, 940};
    core::FloatCanvas gas(light.width(), light.height());
    core::renderVolume(gas, box, 3, -320.0f, 320.0f, 48, field, seed + 7);
    // Close to the waist the lobes are thinner than a step along the ray,
    // so the rays' jitter shows there as salt; the glow there is smoothed.
    const float Waist = 170.0f;
    auto nearWaist = [&](float x, float y) {
        const BipolarFrame::Point f = frame.flat(x, y);
        return smoothstep(1.0f, 0.45f, std::hypot(f.along / (1.6f * Waist), f.across / Waist));
    };
    {
        const core::FloatCanvas soft = gas.blurred(3.0f);
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const float w = nearWaist(float(x) + 0.5f, float(y) + 0.5f);
                if (w > 0.0f)
                    gas.set(x, y, gas.at(x, y) * (1.0f - w) + soft.at(x, y) * w);
            }
        }
    }
    addTextured(light, gas, box, [&](float x, float y) {
        // Soft clumps 10-60 px across, knots of a few px and grit,
        // warped, and with no grain pointing at the star. Billows only a
        // little, as their creases would crinkle the whole lobe evenly.
        const core::noise::Offset w = core::noise::warp(x / 50.0f, y / 50.0f, seed + 19, 2);
        const float clouds =
            0.35f *
                core::noise::billow(x / 45.0f + 0.7f * w.x, y / 45.0f + 0.7f * w.y, seed + 9, 2) +
            0.4f +
            0.6f * core::noise::fbm(x / 60.0f + 0.7f * w.x, y / 60.0f + 0.7f * w.y, seed + 29, 3);
        // Near the waist grit and grain give way to soft clumps.
        const float smooth = nearWaist(x, y);
        const float grain =
            (1.0f - smooth) * core::noise::fbm(x / 6.0f + w.x, y / 6.0f + w.y, seed + 10, 2) +
            smooth * core::noise::fbm(x / 16.0f + w.x, y / 16.0f + w.y, seed + 30, 2);
        const float grit = (1.0f - smooth) * core::noise::fbm(x / 2.5f, y / 2.5f, seed + 20, 1);
        // Out towards the ends the dust thins into uneven, lumpy haze
        // that fades out over a hundred px or so, its reach varying
        // round the end, with a few longer faint extensions.
        const BipolarFrame::Point f = frame.flat(x, y);
        const float along = std::fabs(f.along);
        const bool isEast = f.along < 0.0f;
        const float out = smoothstep(220.0f, 400.0f, along);
        const float reach = (isEast ? 430.0f : 375.0f) +
                            90.0f * core::noise::fbm(x / 130.0f, y / 130.0f, seed + 22, 2) +
                            30.0f * core::noise::fbm(x / 35.0f, y / 35.0f, seed + 23, 2);
        const float extension = cube01(
            0.2f + 1.3f * core::noise::fbm(f.across / 45.0f,
                                           along / 240.0f + (isEast ? 0.0f : 5.3f), seed + 24, 2));
        const float beyond = std::max(0.0f, along - reach - 80.0f * extension);
        const float fade = std::exp(-beyond / 70.0f) * smoothstep(reach + 300.0f, reach, along);
        const float haze =
            clamp01(0.55f + 1.1f * core::noise::fbm(x / 30.0f + 0.3f * w.x, y / 30.0f + 0.3f * w.y,
                                                    seed + 21, 2));
        return std::max(0.1f, 0.5f + 1.0f * clouds + 0.35f * grain + 0.12f * grit) *
               (1.0f - out + out * (0.35f + 0.9f * haze)) * fade;
    });
}

} // namespace painted

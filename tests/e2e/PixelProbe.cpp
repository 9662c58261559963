// Reads pixels of a PNG for the window test.
//   pixel_probe FILE at X Y                   prints "R G B" of one pixel
//   pixel_probe FILE differ X Y W H R G B     prints how many pixels of the box are not that colour
//   pixel_probe FILE near X Y W H R G B       prints how many pixels of the box are that colour
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
constexpr int Tolerance = 24;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Rgb pixel(SDL_Surface* surface, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

bool near(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) <= Tolerance && std::abs(a.g - b.g) <= Tolerance && std::abs(a.b - b.b) <= Tolerance;
}

int number(const char* text)
{
    return std::atoi(text);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: pixel_probe FILE at X Y | differ|near X Y W H R G B\n");
        return 2;
    }
    Surface loaded(IMG_Load(argv[1]), &SDL_FreeSurface);
    if (!loaded) {
        std::fprintf(stderr, "pixel_probe: %s\n", IMG_GetError());
        return 1;
    }
    Surface surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!surface) {
        std::fprintf(stderr, "pixel_probe: %s\n", SDL_GetError());
        return 1;
    }
    const std::string mode = argv[2];
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < surface->w && y < surface->h; };
    if (mode == "at" && argc == 5) {
        const int x = number(argv[3]);
        const int y = number(argv[4]);
        if (!inside(x, y)) {
            std::fprintf(stderr, "pixel_probe: %d %d is outside the picture\n", x, y);
            return 1;
        }
        const auto colour = pixel(surface.get(), x, y);
        std::printf("%d %d %d\n", colour.r, colour.g, colour.b);
        return 0;
    }
    if ((mode == "differ" || mode == "near") && argc == 10) {
        const bool wantNear = mode == "near";
        const int left = number(argv[3]);
        const int top = number(argv[4]);
        const Rgb reference{number(argv[7]), number(argv[8]), number(argv[9])};
        int count = 0;
        for (int y = top; y < top + number(argv[6]); ++y) {
            for (int x = left; x < left + number(argv[5]); ++x) {
                count += inside(x, y) && near(pixel(surface.get(), x, y), reference) == wantNear ? 1 : 0;
            }
        }
        std::printf("%d\n", count);
        return 0;
    }
    std::fprintf(stderr, "pixel_probe: unknown request\n");
    return 2;
}

// Reads pixels for the window test, from a PNG or from the X display.
//   pixel_probe grab WINDOW FILE              writes what the display shows of a window as a PNG
//   pixel_probe FILE at X Y                   prints "R G B" of one pixel
//   pixel_probe FILE differ X Y W H R G B     prints how many pixels of the box are not that colour
//   pixel_probe FILE near X Y W H R G B       prints how many pixels of the box are that colour
//   pixel_probe FILE compare OTHER X Y W H    prints how many pixels of the box differ between the two
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
constexpr int Tolerance = 24;
constexpr int BytesPerPixel = 4;
constexpr int BitsPerPixel = 32;
constexpr int DecimalOrHex = 0;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// XDestroyImage is a macro, so it cannot be a deleter by itself.
struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

Rgb pixel(SDL_Surface* surface, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * BytesPerPixel, BytesPerPixel);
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

/// Where a colour channel sits in an X pixel, from its mask.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

/// The window's pixels as the screen shows them, read from the root window so that whatever the
/// GL driver drew into it counts.
int grab(const char* windowText, const char* file)
{
    const auto window = static_cast<Window>(std::strtoul(windowText, nullptr, DecimalOrHex));
    std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), &XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "pixel_probe: cannot open the display\n");
        return 1;
    }
    XWindowAttributes attributes{};
    if (window == 0 || XGetWindowAttributes(display.get(), window, &attributes) == 0) {
        std::fprintf(stderr, "pixel_probe: no window %s\n", windowText);
        return 1;
    }
    const Window root = DefaultRootWindow(display.get());
    int left = 0;
    int top = 0;
    Window child = 0;
    XTranslateCoordinates(display.get(), window, root, 0, 0, &left, &top, &child);
    std::unique_ptr<XImage, ImageDeleter> image(XGetImage(display.get(), root, left, top,
        static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (!image) {
        std::fprintf(stderr, "pixel_probe: the window's pixels cannot be read\n");
        return 1;
    }
    Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, BitsPerPixel, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        std::fprintf(stderr, "pixel_probe: %s\n", SDL_GetError());
        return 1;
    }
    const int redShift = shiftOf(image->red_mask);
    const int greenShift = shiftOf(image->green_mask);
    const int blueShift = shiftOf(image->blue_mask);
    for (int y = 0; y < image->height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < image->width; ++x) {
            const unsigned long value = XGetPixel(image.get(), x, y);
            const Uint32 rgba = SDL_MapRGBA(surface->format, static_cast<Uint8>((value & image->red_mask) >> redShift),
                static_cast<Uint8>((value & image->green_mask) >> greenShift),
                static_cast<Uint8>((value & image->blue_mask) >> blueShift), SDL_ALPHA_OPAQUE);
            SDL_memcpy(row + static_cast<std::ptrdiff_t>(x) * BytesPerPixel, &rgba, BytesPerPixel);
        }
    }
    if (IMG_SavePNG(surface.get(), file) != 0) {
        std::fprintf(stderr, "pixel_probe: %s\n", IMG_GetError());
        return 1;
    }
    return 0;
}

Surface load(const char* file)
{
    Surface loaded(IMG_Load(file), &SDL_FreeSurface);
    if (!loaded) {
        std::fprintf(stderr, "pixel_probe: %s: %s\n", file, IMG_GetError());
        return {nullptr, &SDL_FreeSurface};
    }
    Surface surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!surface) {
        std::fprintf(stderr, "pixel_probe: %s\n", SDL_GetError());
    }
    return surface;
}

/// Pixels of a box that differ between two pictures; a pixel that one of them lacks differs.
int compare(const char* file, const char* otherFile, int left, int top, int width, int height)
{
    const auto surface = load(file);
    const auto other = load(otherFile);
    if (!surface || !other) {
        return 1;
    }
    const auto inside
        = [](SDL_Surface* picture, int x, int y) { return x >= 0 && y >= 0 && x < picture->w && y < picture->h; };
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const bool both = inside(surface.get(), x, y) && inside(other.get(), x, y);
            count += both && near(pixel(surface.get(), x, y), pixel(other.get(), x, y)) ? 0 : 1;
        }
    }
    std::printf("%d\n", count);
    return 0;
}

int probe(int argc, char** argv)
{
    if (argc == 8 && std::string(argv[2]) == "compare") {
        return compare(argv[1], argv[3], number(argv[4]), number(argv[5]), number(argv[6]), number(argv[7]));
    }
    const auto surface = load(argv[1]);
    if (!surface) {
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
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "grab") {
        return grab(argv[2], argv[3]);
    }
    if (argc < 3) {
        std::fprintf(stderr,
            "usage: pixel_probe grab WINDOW FILE | FILE at X Y | FILE differ|near X Y W H R G B | FILE compare OTHER X "
            "Y W H\n");
        return 2;
    }
    return probe(argc, argv);
}

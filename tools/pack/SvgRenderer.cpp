/*
 * Draws SVG text with librsvg into a cairo surface and repacks the result as a Picture. Each call
 * parses the text afresh, takes its size and, when rendering, scales that to whole pixels before
 * drawing, so calls share no state here. The file argument is never opened; it only names the
 * source in errors. Owning pointers release the library objects when an error is thrown midway.
 */
#include "SvgRenderer.h"

#include "PackError.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace quor::pack {

namespace {

// The handle is a reference-counted GObject, so it is given up with an unref and not with delete.
struct GObjectRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using Handle = std::unique_ptr<RsvgHandle, GObjectRelease>;

// Takes ownership of the error: the text is copied before the error that holds it is freed. Null
// is allowed.
std::string takeMessage(GError* error)
{
    std::string message = error ? error->message : "unknown error";
    if (error) {
        g_error_free(error);
    }
    return message;
}

Handle open(const std::string& svg, const std::filesystem::path& file)
{
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) {
        throw PackError(file, "SVG does not load: " + takeMessage(error));
    }
    return handle;
}

SvgSize sizeOf(RsvgHandle* handle, const std::filesystem::path& file)
{
    SvgSize size;
    // librsvg returns false when the size cannot be told from the document alone, as with
    // percentages.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &size.width, &size.height) || size.width <= 0
        || size.height <= 0) {
        throw PackError(file, "the <svg> element needs a width and a height");
    }
    return size;
}

} // namespace

int SvgRenderer::pixels(double points, double scale)
{
    // Halves round away from zero: 33 points at 1.5 are 49.5 and become 50 pixels.
    return static_cast<int>(std::lround(points * scale));
}

SvgSize SvgRenderer::size(const std::string& svg, const std::filesystem::path& file)
{
    const auto handle = open(svg, file);
    return sizeOf(handle.get(), file);
}

Picture SvgRenderer::render(const std::string& svg, double scale, const std::filesystem::path& file)
{
    const auto handle = open(svg, file);
    const auto size = sizeOf(handle.get(), file);
    const auto width = pixels(size.width, scale);
    const auto height = pixels(size.height, scale);
    // The Picture constructor has the same limits, but checking here names the file and comes
    // before the surface is allocated.
    if (width < 1 || height < 1 || width > Picture::MaxSide || height > Picture::MaxSide) {
        throw PackError(file, "drawn size out of range: " + std::to_string(width) + "x" + std::to_string(height));
    }
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    // Uses the rounded size, so the drawing is laid out over whole pixels, 50 and not 49.5.
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
        throw PackError(file, "SVG does not draw: " + takeMessage(error));
    }
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface.get());

    Picture picture(width, height);
    const auto* data = cairo_image_surface_get_data(surface.get());
    const auto stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so rows are found by it.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // A pixel is one native 32-bit word with alpha on top, already premultiplied. Shifts
            // work for either byte order: 0x80402010 becomes 64, 32, 16, 128.
            const auto argb = row[x];
            auto* out = picture.pixel(x, y);
            out[0] = static_cast<std::uint8_t>((argb >> 16) & 0xFF);
            out[1] = static_cast<std::uint8_t>((argb >> 8) & 0xFF);
            out[2] = static_cast<std::uint8_t>(argb & 0xFF);
            out[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    return picture;
}

} // namespace quor::pack

/*
 * Holds the scene's geometry on the GPU and issues its indexed draws. Buffers take their full
 * storage when made and belong to one context generation; after a context change they count as
 * invalid, and uploads and draws with them do nothing. A draw checks its input first, then applies
 * the material's first filter, sets viewport and state, binds a cached vertex array and draws. Two
 * process-wide counters record the work done.
 */
#include "engine/scene/Surface.h"

#include "engine/gpu/Context.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Technique.h"

#include <algorithm>
#include <numeric>

namespace quor::scene {

namespace {

constexpr std::size_t FloatBytes = sizeof(float);
// Goes with GL_UNSIGNED_SHORT in the draw call; both must change together if the index type does.
constexpr std::size_t IndexBytes = sizeof(std::uint16_t);
constexpr int TriangleCorners = 3;

std::uint64_t floatsUploaded = 0;
std::uint64_t drawsIssued = 0;

std::size_t clampedCount(std::size_t count, int size)
{
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    return std::min(count, static_cast<std::size_t>(std::max(size, 0)));
}

} // namespace

VertexBuffer3D::VertexBuffer3D(int vertexCount, int floatsPerVertex)
    : _vertexCount(std::max(vertexCount, 0)),
      _floatsPerVertex(std::max(floatsPerVertex, 0)),
      _buffer(gpu::Buffer::Kind::Vertices, gpu::Buffer::Usage::Dynamic)
{
    // The storage is taken once; later uploads write into it.
    _buffer.upload(nullptr, static_cast<std::size_t>(_vertexCount) * _floatsPerVertex * FloatBytes);
}

void VertexBuffer3D::upload(const float* floats, std::size_t count)
{
    const std::size_t floatsHeld = static_cast<std::size_t>(_vertexCount) * _floatsPerVertex;
    // Extra input is cut off, not refused: a buffer of 100 vertices with 8 floats takes 800 of
    // 1000 floats given, which is 3200 bytes.
    const std::size_t written = std::min(count, floatsHeld);
    if (!floats || written == 0 || !valid()) {
        return;
    }
    _buffer.upload(floats, written * FloatBytes);
    floatsUploaded += written;
}

std::uint64_t VertexBuffer3D::uploadedFloats()
{
    return floatsUploaded;
}

bool VertexBuffer3D::valid() const
{
    return _buffer.generation() == gpu::Context::generation();
}

IndexBuffer3D::IndexBuffer3D(int indexCount)
    : _indexCount(std::max(indexCount, 0)), _buffer(gpu::Buffer::Kind::Indices, gpu::Buffer::Usage::Static)
{
    // Binding an index buffer changes the bound vertex array's: keep the 2D engine's out of it.
    gpu::VertexArray::unbind();
    _buffer.upload(nullptr, static_cast<std::size_t>(_indexCount) * IndexBytes);
}

void IndexBuffer3D::upload(const std::uint16_t* indices, std::size_t count)
{
    const std::size_t written = clampedCount(count, _indexCount);
    if (!indices || written == 0 || !valid()) {
        return;
    }
    // The bound array may be one left by a surface's draw, whose index binding this upload would
    // otherwise replace.
    gpu::VertexArray::unbind();
    _buffer.upload(indices, written * IndexBytes);
}

bool IndexBuffer3D::valid() const
{
    return _buffer.generation() == gpu::Context::generation();
}

Surface::Surface(std::vector<int> streamSizes)
    : _streamSizes(std::move(streamSizes)),
      _floatsPerVertex(std::accumulate(_streamSizes.begin(), _streamSizes.end(), 0))
{
}

void Surface::setVertexBuffer(std::shared_ptr<VertexBuffer3D> buffer)
{
    _vertexBuffer = std::move(buffer);
    // A new buffer may be born at the address of the old one: never trust the address alone.
    _arrayGeneration = 0;
}

void Surface::setIndexBuffer(std::shared_ptr<IndexBuffer3D> buffer)
{
    _indexBuffer = std::move(buffer);
    // A vertex array records its index buffer too, so a new index buffer also calls for a new
    // array.
    _arrayGeneration = 0;
}

// The material stays, but draw() returns false until both buffers are set again.
void Surface::releaseBuffers()
{
    _vertexBuffer.reset();
    _indexBuffer.reset();
    _array.reset();
    _arrayGeneration = 0;
    triangleCount = 0;
}

// Reuses the vertex array while the context generation and both buffers are unchanged, and
// otherwise describes the streams in a new one. Both buffers must be present, which draw() checks
// before calling.
void Surface::bindArray(std::uint64_t generation)
{
    const bool same = _array && _arrayGeneration == generation && _arrayFor[0] == _vertexBuffer.get()
        && _arrayFor[1] == _indexBuffer.get();
    if (same) {
        _array->bind();
        return;
    }
    _array = std::make_unique<gpu::VertexArray>();
    _array->bind();
    // Must come before the attributes, because each attribute takes the vertex buffer bound at the
    // moment it is described.
    _vertexBuffer->buffer().bind();
    const auto stride = static_cast<GLsizei>(static_cast<std::size_t>(_floatsPerVertex) * FloatBytes);
    std::size_t offset = 0;
    for (std::size_t stream = 0; stream < _streamSizes.size(); ++stream) {
        // Stream sizes 3, 4 and 2 give a stride of 36 bytes and offsets of 0, 12 and 28.
        gpu::VertexArray::attribute(
            static_cast<GLuint>(stream), _streamSizes[stream], GL_FLOAT, false, stride, offset * FloatBytes);
        offset += static_cast<std::size_t>(_streamSizes[stream]);
    }
    _indexBuffer->buffer().bind();
    _arrayFor[0] = _vertexBuffer.get();
    _arrayFor[1] = _indexBuffer.get();
    _arrayGeneration = generation;
}

std::uint64_t Surface::drawCount()
{
    return drawsIssued;
}

bool Surface::draw(Scene& scene, int firstIndex, int triangles, const Mat4& special0)
{
    if (!_vertexBuffer || !_indexBuffer || !_vertexBuffer->valid() || !_indexBuffer->valid()) {
        return false;
    }
    // The buffer must have exactly the layout the streams describe, or the stride would step
    // through it wrongly.
    if (_vertexBuffer->floatsPerVertex() != _floatsPerVertex || !material || !material->built()
        || material->filters().empty()) {
        return false;
    }
    // One past the last index read, in 64 bits so that large arguments cannot overflow. From index
    // 6, two triangles end at 12, which a buffer of 12 indices just allows.
    const long long lastIndex
        = static_cast<long long>(firstIndex) + static_cast<long long>(triangles) * TriangleCorners;
    if (firstIndex < 0 || triangles <= 0 || lastIndex > _indexBuffer->indexCount()) {
        return false;
    }
    Filter& filter = *material->filters().front();
    // Has to run before the filter binds its textures, which may replace the sampler that 2D
    // drawing left on unit 0.
    scene.keepForeignSampler();
    try {
        if (!filter.apply(special0, scene.camera().projection())) {
            return false;
        }
    } catch (const gpu::GpuError&) {
        // A technique that does not compile makes the draw fail quietly, so the caller sees only
        // false.
        return false;
    }
    scene.applyViewport();
    material->applyState();
    bindArray(gpu::Context::generation());
    glDrawElements(GL_TRIANGLES, triangles * TriangleCorners, GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * IndexBytes));
    gpu::Context::check("Surface::draw");
    ++drawsIssued;
    return true;
}

} // namespace quor::scene

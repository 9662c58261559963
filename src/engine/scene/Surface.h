#pragma once

#include "engine/gpu/Buffer.h"
#include "engine/gpu/VertexArray.h"
#include "engine/scene/Math3D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::scene {

class ParticleMaterial;
class Scene;

/// A GPU vertex buffer of a count of vertices of a size in floats, made in one context.
class VertexBuffer3D {
public:
    VertexBuffer3D(int vertexCount, int floatsPerVertex);
    int vertexCount() const { return _vertexCount; }
    int floatsPerVertex() const { return _floatsPerVertex; }
    /// Writes count floats from the start; at most the buffer's size.
    void upload(const float* floats, std::size_t count);
    const gpu::Buffer& buffer() const { return _buffer; }
    /// Floats written into vertex buffers by this process, for the benchmark's figures.
    static std::uint64_t uploadedFloats();
    /// False once its context is gone.
    bool valid() const;

private:
    int _vertexCount;
    int _floatsPerVertex;
    gpu::Buffer _buffer;
};

/// A GPU buffer of 16-bit indices, made in one context.
class IndexBuffer3D {
public:
    explicit IndexBuffer3D(int indexCount);
    int indexCount() const { return _indexCount; }
    /// Writes count indices from the start; at most the buffer's size.
    void upload(const std::uint16_t* indices, std::size_t count);
    const gpu::Buffer& buffer() const { return _buffer; }
    bool valid() const;

private:
    int _indexCount;
    gpu::Buffer _buffer;
};

/// Geometry of the scene: interleaved vertex streams (stream i is attribute location i, of
/// streamSizes[i] floats), the CPU vertex array it draws from (held by its owner), GPU vertex and
/// index buffers and the material.
class Surface {
public:
    explicit Surface(std::vector<int> streamSizes);
    const std::vector<int>& streamSizes() const { return _streamSizes; }
    int floatsPerVertex() const { return _floatsPerVertex; }

    /// The CPU array, owned elsewhere; null when the owner released it.
    void setVertices(std::vector<float>* vertices) { _vertices = vertices; }
    std::vector<float>* vertices() const { return _vertices; }

    void setVertexBuffer(std::shared_ptr<VertexBuffer3D> buffer);
    void setIndexBuffer(std::shared_ptr<IndexBuffer3D> buffer);
    const std::shared_ptr<VertexBuffer3D>& vertexBuffer() const { return _vertexBuffer; }
    const std::shared_ptr<IndexBuffer3D>& indexBuffer() const { return _indexBuffer; }
    /// Drops both buffers (a shared index buffer is only let go).
    void releaseBuffers();
    /// Triangles drawn by a draw without a count; 0 after releaseBuffers.
    int triangleCount = 0;

    std::shared_ptr<ParticleMaterial> material;

    /// Draws triangles from an index position with the material and its first technique, the
    /// per-draw matrix special0 and the scene camera's projection. False (nothing drawn) when a
    /// buffer, the material or its program is missing.
    bool draw(Scene& scene, int firstIndex, int triangles, const Mat4& special0);
    /// Draw calls made by every surface of this process, for the benchmark's figures.
    static std::uint64_t drawCount();

private:
    void bindArray(std::uint64_t generation);

    std::vector<int> _streamSizes;
    int _floatsPerVertex = 0;
    std::vector<float>* _vertices = nullptr;
    std::shared_ptr<VertexBuffer3D> _vertexBuffer;
    std::shared_ptr<IndexBuffer3D> _indexBuffer;
    std::unique_ptr<gpu::VertexArray> _array;
    // What the vertex array was made for: the two buffers and the context generation.
    const void* _arrayFor[2] = {nullptr, nullptr};
    std::uint64_t _arrayGeneration = 0;
};

} // namespace quor::scene

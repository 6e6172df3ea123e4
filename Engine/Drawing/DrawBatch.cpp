/*
 * Gathers triangles that share a DrawState and draws them with one indexed call from client
 * memory. add appends to the pending arrays, flushing first when the new shape cannot join them;
 * flush applies the state, draws and empties them. The last shapes stay pending until someone
 * calls flush.
 */
#include "Drawing/DrawBatch.h"

#include "Drawing/GLPrograms.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <limits>

namespace engine {

void DrawBatch::add(const DrawState& state, const DrawVertex* vertices, std::size_t vertexCount,
                    const uint16_t* indices, std::size_t indexCount) {
    // Keeps every index within 16 bits: 65000 pending vertices and 600 new ones would pass 65535.
    // The flush must come before _state changes, as it draws with the old one.
    if (!(state == _state) || _vertices.size() + vertexCount > std::numeric_limits<uint16_t>::max())
        flush();
    _state = state;
    // Indices arrive relative to their shape: with 4 vertices pending, index 2 becomes 6.
    const auto base = static_cast<uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i)
        _indices.push_back(static_cast<uint16_t>(base + indices[i]));
}

void DrawBatch::applyState() const {
    // glUniform calls act on the program in use, so this comes before the uniforms.
    glUseProgram(_programs.prepare(*_state.program));
    if (_state.uniforms)
        _programs.applyUniforms(*_state.uniforms);
    int threshold = _programs.uniformLocation(*_state.program, "u_alphaThreshold");
    // A location of -1 means the program has no such uniform.
    if (threshold >= 0)
        glUniform1f(threshold, _state.alphaThreshold);
    if (_state.scissor.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_state.scissor.x, _state.scissor.y, _state.scissor.width, _state.scissor.height);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _state.texture);
    if (_state.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Alpha accumulates as "over" so render textures keep a true coverage alpha.
    if (_state.blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void DrawBatch::flush() {
    if (_indices.empty())
        return;
    applyState();
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    // GL reads these pointers during glDrawElements, so the vectors must not change before it.
    const auto* base = reinterpret_cast<const char*>(_vertices.data());
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(DrawVertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(DrawVertex, u));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(DrawVertex, r));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, _indices.data());
    // Clears and other draws are not to be cut.
    if (_state.scissor.on)
        glDisable(GL_SCISSOR_TEST);
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

} // namespace engine

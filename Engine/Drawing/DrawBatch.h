#pragma once

#include "Drawing/BlendMode.h"

#include <cstdint>
#include <vector>

namespace engine {

class GLProgram;
class GLProgramState;
class GLPrograms;

// Clip-space position, texture coordinate, colour.
struct DrawVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// Window pixels outside which nothing is drawn (y up), when on.
struct Scissor {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const Scissor& o) const {
        return on == o.on && (!on || (x == o.x && y == o.y && width == o.width && height == o.height));
    }
};

// What must match for shapes to share one draw call.
struct DrawState {
    unsigned int texture = 0;
    GLProgram* program = nullptr;
    const GLProgramState* uniforms = nullptr;
    BlendMode blend = BlendMode::Normal;
    // Used by the alpha-test program only (stencils).
    float alphaThreshold = 0;
    Scissor scissor;

    bool operator==(const DrawState& o) const {
        return texture == o.texture && program == o.program && uniforms == o.uniforms && blend == o.blend &&
               alphaThreshold == o.alphaThreshold && scissor == o.scissor;
    }
};

// Collects consecutive triangles of one state and draws them with one call.
class DrawBatch {
public:
    explicit DrawBatch(GLPrograms& programs) : _programs(programs) {}

    // Flushes first when the state changes or the 16-bit indices would run out.
    void add(const DrawState& state, const DrawVertex* vertices, std::size_t vertexCount,
             const uint16_t* indices, std::size_t indexCount);
    void flush();
    int getDrawCalls() const { return _drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }

private:
    void applyState() const;

    GLPrograms& _programs;
    DrawState _state;
    std::vector<DrawVertex> _vertices;
    std::vector<uint16_t> _indices;
    int _drawCalls = 0;
};

} // namespace engine

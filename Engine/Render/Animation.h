#pragma once

#include "Base/Ref.h"
#include "Render/SpriteFrame.h"

#include <vector>

namespace engine {

// Frames shown one after another, each for the same delay, the whole run repeated `loops` times.
// Holds its frames.
class Animation : public Ref {
public:
    // Null (and a log line) for no frames, a null frame, a delay that is not positive or no loops.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    unsigned int getLoops() const { return _loops; }

private:
    Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops);

    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit;
    unsigned int _loops;
};

} // namespace engine

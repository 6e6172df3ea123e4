#pragma once

#include "Actions/ActionInstant.h"
#include "Base/Types.h"

namespace engine {

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float progress) override;

protected:
    explicit Place(const Vec2& position) : _position(position) {}

private:
    Vec2 _position;
};

} // namespace engine

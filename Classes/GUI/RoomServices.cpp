/*
 * Keeps one process-wide set of room callbacks, which starts out as functions that do nothing and
 * is replaced as a whole by set. Gaps in a new set are filled before it is stored, so callers need
 * not test a function first.
 */
#include "GUI/RoomServices.h"

namespace {
RoomServices& current() {
    static RoomServices services = RoomServices::defaults();
    return services;
}

template <typename F> void fillMissing(F& call) {
    if (!call)
        call = [](auto&&...) {};
}
} // namespace

RoomServices& RoomServices::get() {
    return current();
}

void RoomServices::set(RoomServices services) {
    // When these three are all empty, the defaults replace the whole set, including a showClick or
    // hideTrack that was given.
    if (!services.showWinForm && !services.showWelldone && !services.showSlideGuide)
        services = defaults();
    fillMissing(services.showWinForm);
    fillMissing(services.showWelldone);
    fillMissing(services.showSlideGuide);
    fillMissing(services.showClick);
    fillMissing(services.showIndicator);
    fillMissing(services.hideTrack);
    fillMissing(services.hideClick);
    fillMissing(services.hideIndicator);
    current() = std::move(services);
}

RoomServices RoomServices::defaults() {
    RoomServices services;
    services.showWinForm = [](int) {};
    services.showWelldone = [](std::function<void()>) {};
    services.showSlideGuide = [](const engine::Vec2&, const engine::Vec2&) {};
    services.showClick = [](const engine::Vec2&) {};
    services.showIndicator = [](const engine::Vec2&) {};
    services.hideTrack = [] {};
    services.hideClick = [] {};
    services.hideIndicator = [] {};
    return services;
}

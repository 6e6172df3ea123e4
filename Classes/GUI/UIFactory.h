#pragma once

#include "Base/Ref.h"
#include "Common/Singleton.h"

// The form factory singleton: it has no operations of its own yet and nothing creates it.
class UIFactory : public kiv::Singleton<UIFactory, engine::Ref> {
private:
    friend class kiv::Singleton<UIFactory, engine::Ref>;
    UIFactory() = default;
};

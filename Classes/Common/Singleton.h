#pragma once

#include "Common/SingletonBase.h"

namespace kiv {

// One instance of T, made with new on the first getInstance() and kept until the process ends
// (a reference-counted T keeps its initial reference forever). B is engine::Ref or SingletonBase.
// A T with a private constructor befriends Singleton<T, B>. Engine thread only: no lock.
template <typename T, typename B> class Singleton : public B {
public:
    static T* getInstance() {
        if (!sm_pInst)
            sm_pInst = new T();
        return sm_pInst;
    }

protected:
    Singleton() = default;

private:
    inline static T* sm_pInst = nullptr;
};

} // namespace kiv

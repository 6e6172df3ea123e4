#pragma once

#include "Base/Ref.h"
#include "Common/Singleton.h"
#include "Data/SaveMapping.h"

// The game's saved values in the engine's user-default store, named by SAVE_ID. Nothing is cached:
// every get reads the store with the caller's default (also when the value was written with another
// type), every set writes and flushes at once so it survives a killed process, except inside a
// Batch. An id without a key reads as the default and saves nothing.
class SaveManage : public kiv::Singleton<SaveManage, engine::Ref> {
public:
    // Values set while a batch lives are flushed once, together, when the last open batch ends: values
    // that belong together are saved together or not at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // A saved day that is not a whole number from 1 to 7 (a float, a text, out of range) is logged
    // with what it was, the store is kept as its damaged copy, and the day is set to the whole
    // number it names clamped to 1 to 7, else to 1. Nothing happens without a saved day.
    void mendGameDay();

    bool getBoolSave(SAVE_ID id, bool defaultValue);
    void setBoolSave(SAVE_ID id, bool value);
    int getIntSave(SAVE_ID id, int defaultValue);
    void setIntSave(SAVE_ID id, int value);
    float getFloatSave(SAVE_ID id, float defaultValue);
    void setFloatSave(SAVE_ID id, float value);

private:
    friend class kiv::Singleton<SaveManage, engine::Ref>;
    SaveManage() = default;

    void flushUnlessBatched();

    int _openBatches = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/ManualClock.h"
#include "engine/tween/Tweens.h"

// A device on the manual clock (0.02 s frames) and helpers to step it and record when things ran.
class TweenFixture : public ::testing::Test {
protected:
    engine::Transform* NewTransform(const std::string& name = "Box", engine::GameObject* parent = nullptr) {
        return &device.CreateObject(name, parent)->GetTransform();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) device.Step();
    }
    std::int64_t Frame() { return device.Time().FrameCount(); }
    // A callback that records the frame it ran in.
    std::function<void()> Record(std::vector<std::int64_t>& frames) {
        return [this, &frames] { frames.push_back(Frame()); };
    }
    engine::tween::TweenManager& Manager() { return engine::tween::TweenManager::Of(device); }

    engine::Device device;
};

/*
 * Holds a value and its maximum, and each setter passes their ratio on to the image if there is
 * one.
 */
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

// A fill bar: the image's fill amount follows value / maximum.
class BarFiller : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> FillImage;

    float Value() const { return _value; }
    float MaxValue() const { return _maxValue; }
    void SetValue(float value);
    void SetMaxValue(float maxValue);
    engine::ui::Image* Fill() const { return FillImage.Get(); }

private:
    void Apply();

    float _value = 0.0f;
    // With this default the value itself is the filled share until SetMaxValue is called.
    float _maxValue = 1.0f;
};

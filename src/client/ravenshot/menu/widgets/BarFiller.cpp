#include "client/ravenshot/menu/widgets/BarFiller.h"

void BarFiller::SetValue(float value) {
    _value = value;
    Apply();
}

void BarFiller::SetMaxValue(float maxValue) {
    _maxValue = maxValue;
    Apply();
}

// A zero maximum gives NaN or infinity here; the image reads NaN as empty and clamps the rest.
void BarFiller::Apply() {
    if (FillImage) FillImage->SetFillAmount(_value / _maxValue);
}

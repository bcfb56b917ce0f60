#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// A full-screen loading overlay kept across scenes, hidden until shown.
class GlobalLoading : public engine::Behaviour {
public:
    // The overlay's object on the current device; empty until one has been made.
    static engine::Ref<engine::GameObject> myObject();

    static void Show();
    static void Hide();

protected:
    void Awake() override;
};

#pragma once

namespace engine::ui {

// The keys the client reads. Escape is the device's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Space,
    LeftShift,
    RightShift,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Z) + 1;

}  // namespace engine::ui

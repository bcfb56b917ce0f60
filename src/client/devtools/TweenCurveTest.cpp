/*
 * Sets up a row of endlessly moving, labelled balls, one for each entry of Curves, and then logs a
 * small XOR example. All of it happens once in Start, so later changes to Curves or AnimSpeed have
 * no effect.
 */
#include "client/devtools/TweenCurveTest.h"

#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "engine/TextMesh.h"
#include "engine/tween/Tweens.h"

void TweenCurveTest::Start() {
    engine::Device& device = GetDevice();
    for (const engine::tween::Ease curve : Curves) {
        engine::GameObject* sphere = device.CreateObject("Sphere");
        _animatedObjs.emplace_back(sphere);
        engine::Transform* t = &sphere->GetTransform();
        // The ball is already in the list, so the first stands at x 5, the second at 10.
        t->SetPosition({5.0f * static_cast<float>(_animatedObjs.size()), 0.0f, 0.0f});
        engine::tween::MoveZ(t, 10.0f, AnimSpeed).SetEase(curve).SetLoops(-1, engine::tween::LoopType::Restart);
        // The label is made as the ball's child, so its local offset keeps it above the moving
        // ball.
        engine::GameObject* label = device.CreateObject("curve name", sphere);
        label->AddComponent<engine::TextMesh>().SetText(std::string(engine::tween::EaseName(curve)));
        label->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        label->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    }
    EncryptionTest(device.Log());
}

// Logs 90, then 90 XOR 15, which is 85, and 90 XOR 51, which is 105: one value read with two keys
// gives two results.
void TweenCurveTest::EncryptionTest(engine::Log& log) {
    constexpr int encrypted = 0x5A;
    constexpr int firstKey = 0x0F;
    constexpr int secondKey = 0x33;
    log.Info("demonstration only, protects nothing: first encrypted value: " + std::to_string(encrypted));
    log.Info("demonstration only, protects nothing: decrypted with first key: " + std::to_string(encrypted ^ firstKey));
    log.Info("demonstration only, protects nothing: decrypted with second key: " +
             std::to_string(encrypted ^ secondKey));
}

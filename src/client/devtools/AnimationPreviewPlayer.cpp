/*
 * Turns keyboard and mouse input into animation states and a velocity, frame by frame. Start looks
 * up the animator and the body on the same object, and Update skips the part whose component is
 * missing, so a model with just one of them can still be previewed.
 */
#include "client/devtools/AnimationPreviewPlayer.h"

#include <utility>

#include "engine/Animator.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/ui/Input.h"

using engine::ui::KeyCode;

void AnimationPreviewPlayer::Start() {
    anim = GetGameObject().GetComponent<engine::Animator>();
    rbody = GetGameObject().GetComponent<engine::Rigidbody>();
    run = false;
}

void AnimationPreviewPlayer::Update() {
    using engine::ui::Input;
    if (anim != nullptr) {
        if (Input::GetMouseButtonDown(0))
            anim->Play(engine::Random::Current().Range(0, 2) == 0 ? "Dame_01" : "Dame_02");
        static const std::pair<KeyCode, const char*> keys[] = {
            {KeyCode::Alpha1, "Attack_01"},      {KeyCode::Alpha2, "Attack_02"}, {KeyCode::Alpha3, "Attack_03"},
            {KeyCode::Alpha4, "Attack_04"},      {KeyCode::Alpha5, "Attack_05"}, {KeyCode::Alpha6, "Attack_06"},
            {KeyCode::Alpha7, "Attack_07"},      {KeyCode::Alpha8, "Death_01"},  {KeyCode::Alpha9, "Death_02"},
            {KeyCode::Alpha0, "Idle_nonWeapon"}, {KeyCode::G, "Crouch"},         {KeyCode::T, "Crouch_Move_F"},
            {KeyCode::R, "Crouch_Move_L"},       {KeyCode::Y, "Crouch_Move_R"},
        };
        // The loop does not stop at a match: with two of the keys pressed in one frame, the later
        // entry's Play comes last.
        for (const auto& [key, state] : keys) {
            if (Input::GetKeyDown(key)) anim->Play(state, 0.0f);
        }
    }
    run = Input::GetKey(KeyCode::LeftShift);
    inputH = Input::GetAxis("Horizontal");
    inputV = Input::GetAxis("Vertical");
    if (anim != nullptr) {
        anim->SetBool("jump", Input::GetKey(KeyCode::Space));
        anim->SetFloat("inputH", inputH);
        anim->SetFloat("inputV", inputV);
        anim->SetBool("run", run);
    }
    if (rbody == nullptr) return;
    const float dt = GetDevice().Time().DeltaTime();
    float forward = inputV * 50.0f * dt;
    float side = 0;
    // Side movement and the run factor apply only while walking forward. With inputV 1, inputH 0.5
    // and dt 0.02, forward is 1 and side 0.2, or 3 and 0.6 when running; with inputV -1 side stays
    // 0.
    if (forward > 0) {
        side = inputH * 20.0f * dt;
        if (run) {
            side *= 3;
            forward *= 3;
        }
    }
    // Replaces the whole velocity, the vertical part with 0.
    rbody->SetVelocity({side, 0.0f, forward});
}

/*
 * Shows and closes a message box, sliding it between its resting place and SlideHeight above it
 * when Animated is set, or switching it at once when not. Awake records the resting position that
 * both slides are measured from. Closing ends in Finish, which hides the box, tells the
 * MessageBoxManager and then runs the caller's callback.
 */
#include "client/ravenshot/menu/BaseMessageBox.h"

#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

void BaseMessageBox::Awake() { _initWorldPos = GetGameObject().GetTransform().Position(); }

bool BaseMessageBox::IsShown() const { return GetGameObject().ActiveInHierarchy(); }

void BaseMessageBox::Show(std::any) {
    GetGameObject().SetActive(true);
    if (Animated) {
        engine::Transform& transform = GetGameObject().GetTransform();
        // Stops a close slide still under way, whose completion would hide the box that is being
        // shown again.
        engine::tween::Kill(&transform);
        transform.SetPosition({_initWorldPos.x, _initWorldPos.y + SlideHeight, 0.0f});
        engine::Ref<BaseMessageBox> self(this);
        engine::tween::MoveY(&transform, _initWorldPos.y, SlideTime)
            .SetEase(engine::tween::Ease::OutCubic)
            .OnComplete([self] {
                if (self) self->OnShownAnimation();
            });
    }
    PlayOne(ShowSounds);
}

void BaseMessageBox::Close() { Close(nullptr); }

void BaseMessageBox::Close(std::function<void()> onClosed) {
    if (!Closeable) return;
    PlayOne(CloseSounds);
    if (!Animated) {
        Finish(onClosed);
        return;
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    engine::tween::Kill(&transform);
    engine::Ref<BaseMessageBox> self(this);
    engine::tween::MoveY(&transform, _initWorldPos.y + SlideHeight, SlideTime)
        .SetEase(engine::tween::Ease::InCubic)
        .OnComplete([self, onClosed] {
            if (self) self->Finish(onClosed);
        });
}

void BaseMessageBox::Finish(const std::function<void()>& onClosed) {
    // Deactivated first, so the box no longer counts as shown when the manager and the callback
    // run.
    GetGameObject().SetActive(false);
    MessageBoxManager::OnMessageBoxClosed(*this);
    if (onClosed) onClosed();
}

void BaseMessageBox::PlayOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (clips.empty()) return;
    SoundManager::PlaySound(SoundManager::Sounds::Woosh_1);
    // The pick is used as an index, so the upper bound has to be exclusive: three clips give 0, 1
    // or 2.
    const int pick = engine::Random::Current().Range(0, static_cast<int>(clips.size()));
    SoundManager::PlaySound(clips[static_cast<std::size_t>(pick)]);
}

/*
 * Flies reward icons from one point to another through a single shared emitter. Starting collects
 * the child images as icons and hides them. A request stores the end points and reward type on the
 * emitter, plays the sound and starts a routine that launches the icons one by one. The emitting
 * flag is held for the whole routine, because later icons still read those stored values and a
 * second request would overwrite them.
 */
#include "client/ravenshot/menu/widgets/EmissionAnimation.h"

#include "client/ravenshot/common/SoundManager.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

struct Shared {
    engine::Ref<EmissionAnimation> instance;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

}  // namespace

EmissionAnimation* EmissionAnimation::Instance() { return State().instance.Get(); }

// The emitter that wakes last replaces any earlier one.
void EmissionAnimation::Awake() { State().instance = this; }

void EmissionAnimation::OnDestroy() {
    // Another emitter made later is the one in use; it stays.
    if (State().instance.Get() == this) State().instance.Reset();
}

void EmissionAnimation::OnDisable() {
    // The routine stops with the object; the next emission must not be refused for it.
    _emitting = false;
}

void EmissionAnimation::Start() {
    // An emitter that is itself the canvas stays where it is, since it cannot become its own
    // parent.
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"); canvas && canvas != &GetGameObject()) {
        GetGameObject().SetParent(canvas, true);
    }
    _coins.clear();
    for (engine::ui::Image* image : GetGameObject().GetComponentsInChildren<engine::ui::Image>(false)) {
        // The emitter's own image is left out; otherwise hiding the icons below would switch off
        // the emitter too.
        if (&image->GetGameObject() == &GetGameObject()) continue;
        _coins.emplace_back(image);
    }
    for (auto& icon : _coins) icon->GetGameObject().SetActive(false);
}

void EmissionAnimation::Emit(engine::Vec3 worldPosFrom, engine::Vec3 worldPosTo, RewardType type) {
    EmissionAnimation* emitter = Instance();
    // This comes before the sound, so a refused request is silent as well as invisible.
    if (!emitter || emitter->_emitting || !emitter->IsActiveAndEnabled()) return;
    emitter->_origin = worldPosFrom;
    emitter->_destination = worldPosTo;
    emitter->_rewardType = type;
    switch (type) {
        case RewardType::Exp:
            SoundManager::PlaySound(SoundManager::Sounds::Experience);
            break;
        case RewardType::Currency:
            SoundManager::PlaySound(SoundManager::Sounds::Coins);
            break;
        case RewardType::SuperCurrency:
            SoundManager::PlaySound(SoundManager::Sounds::Dollars);
            break;
        case RewardType::Achievement:
            break;
    }
    emitter->StartTask(emitter->EmitRoutine());
}

float EmissionAnimation::Scatter() const { return engine::Random::Current().Range(-Distortion, Distortion); }

engine::Task EmissionAnimation::EmitRoutine() {
    _emitting = true;
    // The routine pauses between icons, so it walks a copy that stays valid even if the member
    // list changes meanwhile.
    const std::vector<engine::Ref<engine::ui::Image>> icons = _coins;
    for (const auto& ref : icons) {
        // An icon may be gone by the time its turn comes; it is skipped, but its interval is still
        // waited out.
        engine::ui::Image* icon = ref.Get();
        if (icon) {
            switch (_rewardType) {
                case RewardType::Exp:
                    icon->SetSprite(ExpSprite);
                    break;
                case RewardType::Currency:
                    icon->SetSprite(CoinSprite);
                    break;
                case RewardType::SuperCurrency:
                    icon->SetSprite(DollarSprite);
                    break;
                // Icons keep whatever picture they last had.
                case RewardType::Achievement:
                    break;
            }
            engine::GameObject& object = icon->GetGameObject();
            engine::Transform& transform = object.GetTransform();
            // Start and end are scattered separately, each coordinate by up to Distortion either
            // way, so the icons do not all follow one line.
            const float u1 = Scatter();
            const float u2 = Scatter();
            transform.SetPosition({_origin.x + u1, _origin.y + u2, 0.0f});
            object.SetActive(true);
            const float u3 = Scatter();
            const float u4 = Scatter();
            engine::tween::Move(&transform, {_destination.x + u3, _destination.y + u4, 0.0f}, AnimationSpeed)
                .SetEase(engine::tween::Ease::InOutQuad);
            engine::ui::CanvasGroup* group = object.GetComponent<engine::ui::CanvasGroup>();
            // Added on an icon's first flight and found again on later ones.
            if (!group) group = &object.AddComponent<engine::ui::CanvasGroup>();
            group->SetAlpha(0.0f);
            // The tweens outlive this pass of the loop, so they hold references they can test
            // instead of raw pointers to objects that may be destroyed in flight.
            engine::Ref<engine::ui::CanvasGroup> g(group);
            engine::Ref<engine::GameObject> o(&object);
            auto fade = [g](float to, float seconds) {
                return engine::tween::To<float>([g] { return g ? g->Alpha() : 0.0f; },
                                                [g](float a) {
                                                    if (g) g->SetAlpha(a);
                                                },
                                                to, seconds)
                    .SetTarget(g.Get());
            };
            // The three parts add up to AnimationSpeed, which is the flight's length in seconds:
            // at 2 the icon fades in for 0.6, stays for 0.8 and fades out for 0.6, vanishing as it
            // arrives.
            engine::tween::NewSequence()
                .Append(fade(1.0f, 0.3f * AnimationSpeed))
                .AppendInterval(0.4f * AnimationSpeed)
                .Append(fade(0.0f, 0.3f * AnimationSpeed))
                .AppendCallback([o] {
                    if (o) o->SetActive(false);
                });
        }
        co_await engine::Seconds(EmitRate);
    }
    // This is reached one EmitRate after the last launch, not when the last icon lands.
    _emitting = false;
}

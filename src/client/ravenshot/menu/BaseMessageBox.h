/*
 * Declares what message boxes share: type numbers, slide constants, switches, sounds and the
 * virtual show and close methods. Derived boxes set their content around the base Show and call
 * the base Awake, without which the slides would be measured from a zero position.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class AudioClip;
}

// The base of every rifle menu box: slides in from above and out again, plays its sounds, and
// closes only while closeable.
class BaseMessageBox : public engine::Behaviour {
public:
    enum class MessageBoxType : int {
        ContextMenu = 0,
        BuyWeaponRequest = 1,
        TournamentWelcomeMessage = 2,
        TournamentEnd = 3,
        TournamentEndNoParticipate = 4,
        ItemRecieved = 5,
        PurchaseConfirmation = 6,
        LvlUpNotification = 7,
        RewardCenter = 8,
        QuestInfo = 9,
        UserInfo = 10,
        NewLevelOpened = 11,
        IncreaseEnergy = 12,
        CareerLevelInfo = 13,
        YesNoCancel = 14,
    };
    // Has to stay one above the highest MessageBoxType value: YesNoCancel is 14, so 15.
    static constexpr int MessageBoxTypeCount = 15;
    static constexpr float SlideTime = 0.5f;
    static constexpr float SlideHeight = 1500.0f;

    // While false, the base Close does nothing at all, and a callback passed to it is dropped.
    bool Closeable = true;
    bool Animated = false;
    std::vector<std::shared_ptr<engine::AudioClip>> ShowSounds;
    std::vector<std::shared_ptr<engine::AudioClip>> CloseSounds;

    virtual void Show(std::any data);
    // The base calls this when the show slide ends, and not at all while Animated is false.
    virtual void OnShownAnimation() {}
    virtual void Close();
    virtual void Close(std::function<void()> onClosed);

    bool IsShown() const;

protected:
    void Awake() override;

private:
    static void PlayOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void Finish(const std::function<void()>& onClosed);

    engine::Vec3 _initWorldPos{};
};

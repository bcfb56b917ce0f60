#pragma once

#include <optional>

#include "client/core/SceneManager.h"
#include "client/services/AbandonGameResponseMessage.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"

namespace engine {
class Device;
class GameObject;
}  // namespace engine

// The match-3 game scene's manager: leaves the game back to the platform's menu, after a plain
// exit at once, after an abandon once the platform has answered it (or 10 s without an answer).
class BrixelSceneManager : public SceneManager {
public:
    static constexpr double kAbandonReplySeconds = 10.0;

    engine::Ref<engine::GameObject> BlackScreen;

    // The game's way out: the room client goes first, then the scene manager hears of it.
    static void ExitGame(engine::Device& device, bool abandon);

    void Init() override;
    // A second exit or abandon while the first is under way is ignored.
    void OnGameEnd(bool abandon);
    void OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>& reply);
    void Close();
    bool Closing() const { return _closing; }
    bool Closed() const { return _closed; }
    int AbandonsSent() const { return _abandonsSent; }

private:
    engine::Task AbandonDeadline();

    engine::Subscription _exit;
    engine::TaskHandle _deadline;
    bool _closing = false;
    bool _closed = false;
    int _abandonsSent = 0;
};

#pragma once

#include <any>
#include <memory>
#include <string>

#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The loading window of the rifle menu: starts the score service's load chain, counts its steps,
// starts the tutorial on the very first run and otherwise opens the modes window; also the
// no-connection message with a reconnect button and the update message.
class PreparationWindow : public BaseWindow {
public:
    enum class Fragment : int { Update = 0, NoConnection = 1, Loading = 2 };
    static constexpr const char* RunsKey = "runs";

    Fragment ShownFragment = Fragment::Loading;
    engine::Ref<engine::GameObject> MessageObject;
    engine::Ref<engine::GameObject> LoadingObject;
    engine::Ref<engine::ui::Text> LoadingText;
    engine::Ref<engine::ui::Text> MessageHeader;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::GameObject> UpdateButton;
    engine::Ref<engine::GameObject> ReconnectButton;
    int MaxLoadingSteps = 5;
    // The steps the service's load chain raises: version, player, quest, tournament.
    static constexpr int ServiceLoadSteps = 4;

    static int RunNubmer();

    void Show(std::any args) override;
    void OnShown(std::any args) override;
    void Reconnect();
    void UpdateGame();
    void Exit();

    int LoadingStep() const { return _loadingStep; }
    // "Loading <percent>%" for a step of a maximum, never above 100.
    static std::string LoadingPercent(int step, int maximum);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFragment(Fragment fragment, bool startLoading);
    // False when the step was not counted (the window is not loading).
    bool OnLoadStepComplete();
    void ShowMainWindowWithDelay(double delay);

    int _loadingStep = 0;
    bool _loadDone = false;
};

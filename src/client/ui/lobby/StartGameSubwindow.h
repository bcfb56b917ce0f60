#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "client/services/DemoGameMetadataResponse.h"
#include "client/services/GameInfoMessage.h"
#include "client/services/ResponseData.h"
#include "client/services/SessionDataResponse.h"
#include "client/ui/framework/AnimatableUIElement.h"
#include "engine/Decimal.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class HowToPlayWindow;
class OtherGameSubwindow;
class ToggleItemController;

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Image;
class Text;
class ToggleGroup;
}  // namespace engine::ui

// The card of one game on the main window: its name, description, genre, logo and players
// online, a buy-in stepper, one toggle per room size and the prize of the chosen table. Play
// (after the real-money and balance checks) asks the window manager for the lobby; Practice has
// the practice game's record built and asks for the game's start scene. The card also fixes
// which start scene belongs to which game.
//
// A game without options (no buy-in, room size or prize) shows the card with Play and Practice
// disabled.
class StartGameSubwindow : public AnimatableUIElement {
public:
    // Makes a room-size toggle under the given parent; its object carries a ToggleItemController.
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    static constexpr const char* NotAllowedTitle = "Not Allowed";
    static constexpr const char* NotAllowedText = "Our services are not allowed in your area.";
    static constexpr const char* NoMoneyTitle = "Not enough money!";
    static constexpr const char* NoMoneyText = "Not enaugh money to play this game!";
    static constexpr const char* PracticeErrorTitle = "Error";
    static constexpr const char* PracticeErrorText = "Error while creating a demo game.";

    // Scene data.
    engine::Ref<engine::ui::Text> GameName;
    engine::Ref<engine::ui::Text> GameDescription;
    engine::Ref<engine::ui::Text> GameGenre;
    engine::Ref<engine::ui::Text> BuyIn;
    engine::Ref<engine::ui::Text> PrizePool;
    engine::Ref<engine::ui::Image> GameLogo;
    engine::Ref<OtherGameSubwindow> OtherGameSubWindow;
    engine::Ref<engine::ui::Text> PlayersOnline;
    engine::Ref<engine::ui::ToggleGroup> ToggleRoot;
    Template ToggleItem;
    engine::Ref<HowToPlayWindow> _howToPlayWindow;
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Button> PracticeButton;
    engine::Ref<engine::ui::Button> HowToPlayButton;
    engine::Ref<engine::ui::Button> AddBuyInButton;
    engine::Ref<engine::ui::Button> SubstructBuyInButton;

    using AnimatableUIElement::Initiate;
    void Initiate(IShowableManager& manager) override;
    // A StartGameShowConfig selects the game; without one the card shows its last game again.
    void Show(std::shared_ptr<ShowConfig> config) override;
    void Hide() override;

    // The controls' handlers.
    void OnPlayButton();
    void OnPracticeButtonClicked();
    void OnHowToPlayClicked();
    void AddBuyIn();
    void SubstructBuyIn();

    // Listeners: the session poll and the room-size toggles.
    void OnUpdateData(const SessionDataResponse& data);
    void OnUpdatePlayersNumber(const std::string& numberOfPlayers);

    void GetDemoGameMetadataCallback(const std::optional<ResponseData<DemoGameMetadataResponse>>& response);

    // The start scene of the game shown; Menu, logged, for a game that has none.
    SceneType SelectStartScene() const;
    // The start scene of a game by its name, compared exactly; none for any other name.
    static std::optional<SceneType> StartSceneOf(const std::string& gameName);

    const GameInfoMessage& ShownGame() const { return _gameInfo; }
    // None while the game has no options.
    std::optional<engine::Decimal> CurrentBuyIn() const;
    std::int32_t CurrentPlayers() const { return _currentPlayers; }
    // The prize shown for the current table; none while the game has no options.
    const std::optional<engine::Decimal>& ShownPrize() const { return _shownPrize; }
    bool HasOptions() const;

private:
    void InitGameOptions();
    void InitRoomSizeList();
    void DeactivateToggles();
    void UpdateBuyIn();
    void HideProgressBar();

    GameInfoMessage _gameInfo;
    std::vector<engine::Decimal> _availableBuyIn;
    std::vector<std::int32_t> _availableRoomSize;
    std::vector<engine::Decimal> _prizeList;
    std::vector<engine::Ref<ToggleItemController>> _toogleItemList;
    std::vector<engine::Subscription> _toggleListeners;
    std::size_t _currentBuyInIndex = 0;
    std::int32_t _currentPlayers = 2;
    std::optional<engine::Decimal> _shownPrize;
    engine::Subscription _updateData;
    bool _wired = false;
};

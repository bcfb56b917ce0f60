#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/services/GameInfoMessage.h"
#include "client/services/GameOptionsResponse.h"
#include "client/services/ResponseData.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/framework/UiItemBase.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"
#include "engine/Vec2.h"

class WhatsUpController;

class GameInfoWindow;
class GameItem;
class NetworkManager;
class ShiftingOtherGames;

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::ui {
class Button;
class DragReceiver;
class ScrollRect;
class Toggle;
}  // namespace engine::ui

// The catalogue grid of the main window: pages of tiles in the catalogue's display order in a
// horizontal scroll view that snaps to the nearest page, one page indicator per page, on a panel
// that slides up over the start-game card and down again. Choosing a tile asks for that game's
// options and opens the card on it.
//
// The grid is built once the catalogue is ready; the wait runs on the network manager, so it goes
// on while the grid is inactive.
class OtherGameSubwindow : public UiItemBase {
public:
    // Makes an object from a template under the given parent; returns it.
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    // Scene data.
    engine::Ref<engine::RectTransform> GameListRoot;
    Template Page;
    Template Row;
    // A tile: its object carries a GameItem.
    Template Item;
    engine::Ref<engine::RectTransform> TogleRoot;
    // A page indicator: its object carries a ui::Toggle.
    Template TogleItem;
    // The messaging-contact panel, hidden as the grid opens.
    engine::Ref<::WhatsUpController> _whatsUpController;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::ui::ScrollRect> _scrollView;
    // Reports the player's drag on the scroll view (begin and end).
    engine::Ref<engine::ui::DragReceiver> _scrollDrag;
    // The grid's open/close control.
    engine::Ref<engine::ui::Button> _showOrHideButton;
    engine::Ref<GameInfoWindow> _gameInfoWindow;
    float SnapSpeed = 10.0f;
    // A horizontal speed of the scroll view, in its units per second.
    float ScrollSense = 400.0f;
    int _maxOnPage = 6;
    int _maxOnRow = 3;
    // x: the last snapped content position; y: the y that snapping gives the content.
    engine::Vec2 contentVector;

    // The tiles, in the grid's order.
    std::vector<engine::Ref<GameItem>> GameItemList;

    using UiItemBase::Initiate;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void Hide() override;
    bool IsReady() const { return _isReady; }

    void ShowOrHide();
    // The scroll view's drag: true as it begins, false as it ends.
    void Scroling(bool scroll);
    // Marks the grid closed.
    void ResetWindow() { _isOpen = false; }
    bool IsOpen() const { return _isOpen; }

    // Loading popup on top, the game noted as the session's suggestion, then its options (real
    // money) to callback. Runs on the grid, which the scene leaves active.
    void SwitchFirstTimeToBrixelGame(const std::string& gameId,
                                     ReplyCallback<ResponseData<GameOptionsResponse>> callback);
    void SwitchGame(GameItem& tile);
    // The first tile whose game id equals gameId ignoring case; null when none.
    GameItem* GetGameById(const std::string& gameId) const;
    void StopAsyncInit();

    int CurrentPage() const { return _currentPage; }
    int SelectedPage() const { return _selectedPage; }
    std::size_t PageCount() const { return _pages.size(); }
    const std::vector<engine::Ref<engine::ui::Toggle>>& PageToggles() const { return _togglesList; }
    // The tile whose options were asked for last; null when none.
    GameItem* CurrentItem() const { return _currentItem.Get(); }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Task AsyncInit(engine::Ref<OtherGameSubwindow> self);
    void BuildGrid();
    void OnGameItemClick(GameItem& tile);
    void OnPageChange(int newPage);
    engine::Task RequestOptions(engine::Ref<GameItem> tile, std::string gameId);
    void GameOtionsCallback(const std::optional<ResponseData<GameOptionsResponse>>& response, const std::string& gameId,
                            const engine::Ref<GameItem>& tile);
    float PageX(std::size_t page) const;
    void SetInertia(bool on);

    std::vector<engine::Ref<engine::GameObject>> _pages;
    std::vector<::GameInfoMessage> _gameInfoList;
    engine::Ref<ShiftingOtherGames> _shiftingOtherGames;
    std::vector<engine::Ref<engine::ui::Toggle>> _togglesList;
    bool _isOpen = false;
    int _currentPage = 0;
    int _selectedPage = 0;
    bool _isScrolling = false;
    bool _isReady = false;
    bool _wired = false;
    engine::TaskHandle _asyncInit;
    engine::Ref<NetworkManager> _asyncInitHost;
    // The options requests under way; held from the moment a tile is current until its reply has
    // been handled, and released also when a request is stopped.
    std::shared_ptr<int> _itemLockObj = std::make_shared<int>(0);
    engine::Ref<GameItem> _currentItem;
    std::vector<engine::Subscription> _tileClicks;
};

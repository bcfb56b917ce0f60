/*
 * Builds a paged grid of game tiles, snaps its scrolling to a page and turns a chosen tile into an
 * options request. Initiate starts a wait on the network manager; once the catalogue is ready,
 * BuildGrid runs once and sets _isReady, which lets FixedUpdate work. A tile click closes the
 * panel and goes through SwitchGame and RequestOptions to GameOtionsCallback, which stores the
 * options and opens the start-game card. _currentItem decides which reply may open the card, and
 * the count in _itemLockObj decides when the loading popup goes.
 */
#include "client/ui/lobby/OtherGameSubwindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "client/catalogue/GamesInfoManager.h"
#include "client/catalogue/NetworkManager.h"
#include "client/ui/account/WhatsUpController.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/ErrorCodes.h"
#include "client/services/MoneyStatus.h"
#include "client/ui/framework/IShowableManager.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/ShiftingOtherGames.h"
#include "client/ui/framework/ShowConfig.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/GameInfoWindow.h"
#include "client/ui/lobby/GameItem.h"
#include "client/ui/lobby/StartGameShowConfig.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragReceiver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace {

// Null until a session exists, so callers check the result before using the catalogue.
NetworkManager* Network() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    return session ? session->GetNetworkManager() : nullptr;
}

void ShowLoadingPopup() {
    if (UiManager* manager = GlobalUIManager::GetUiManager()) {
        manager->Show<LoadingPopup>(std::make_shared<ShowConfig>(ShowType::OnTop));
    }
}

void HideLoadingPopup() {
    if (UiManager* manager = GlobalUIManager::GetUiManager()) manager->Hide<LoadingPopup>();
}

void NoteSuggestion(const std::string& gameId) {
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData())
        session->SetSugestionGameID(gameId);
}

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values other than EOF, which a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Counts a request from its start to the end of its task, also when the task is stopped.
class LockHold {
public:
    explicit LockHold(std::shared_ptr<int> lock) : _lock(std::move(lock)) { ++*_lock; }
    ~LockHold() { --*_lock; }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

private:
    // Shared with the grid, so the counter is still there if a request's frame is destroyed after
    // the grid's own members.
    std::shared_ptr<int> _lock;
};

}  // namespace

void OtherGameSubwindow::Initiate(IShowableManager& manager) {
    UiItemBase::Initiate(manager);
    _shiftingOtherGames = GetComponent<ShiftingOtherGames>();
    // Initiate can run again, and listeners must be added only once: with two on the button, one
    // press would call ShowOrHide twice and leave the grid as it was.
    if (!_wired) {
        _wired = true;
        if (_showOrHideButton) _showOrHideButton->onClick.AddListener(*this, [this] { ShowOrHide(); });
        if (_scrollDrag) {
            _scrollDrag->onBeginDrag.AddListener(*this,
                                                 [this](const engine::ui::PointerEventData&) { Scroling(true); });
            _scrollDrag->onEndDrag.AddListener(*this, [this](const engine::ui::PointerEventData&) { Scroling(false); });
        }
        if (_gameInfoWindow) _gameInfoWindow->Initiate();
    }
    // Built once per scene: a second initiation finds the grid built or on its way.
    if (_isReady || _asyncInit.Running()) return;
    if (NetworkManager* network = Network()) {
        // The host is remembered because the wait has to be stopped on the same manager that
        // started it.
        _asyncInitHost = network;
        _asyncInit = network->StartTask(AsyncInit(engine::Ref<OtherGameSubwindow>(this)));
    } else {
        GetDevice().Log().Warning("OtherGameSubwindow :: no network manager to wait for the catalogue on.");
    }
}

void OtherGameSubwindow::StopAsyncInit() {
    if (NetworkManager* host = _asyncInitHost.Get()) host->StopTask(_asyncInit);
    _asyncInit = {};
    _asyncInitHost.Reset();
}

// The wait runs on another object, so it is ended here explicitly.
void OtherGameSubwindow::OnDestroy() { StopAsyncInit(); }

// The self reference tells after each pause whether the grid still exists; no member may be
// touched before that check. There is no pause between the check and BuildGrid, so the grid cannot
// go in between.
engine::Task OtherGameSubwindow::AsyncInit(engine::Ref<OtherGameSubwindow> self) {
    _isReady = false;
    for (;;) {
        // The task runs on the network manager: the grid may go with its scene meanwhile.
        if (!self) co_return;
        NetworkManager* network = Network();
        if (network && network->GamesInfo && network->GamesInfo->IsReady()) break;
        co_await engine::Seconds(0.1);
    }
    BuildGrid();
}

// Precondition: the network manager and its catalogue exist, as AsyncInit has just checked;
// neither is tested again here.
void OtherGameSubwindow::BuildGrid() {
    NetworkManager* network = Network();
    GamesInfoManager& catalogue = *network->GamesInfo;
    _gameInfoList.clear();
    for (const auto& entry : catalogue.GameInfos) _gameInfoList.push_back(entry.second);
    // Games with an equal Order keep the sequence in which GameInfos lists them.
    std::stable_sort(_gameInfoList.begin(), _gameInfoList.end(),
                     [](const ::GameInfoMessage& a, const ::GameInfoMessage& b) { return a.Order < b.Order; });

    // A configured size of zero or less counts as 1, which keeps the modulo operations below from
    // dividing by zero.
    const std::size_t onPage = static_cast<std::size_t>(std::max(1, _maxOnPage));
    const std::size_t onRow = static_cast<std::size_t>(std::max(1, _maxOnRow));
    engine::GameObject* page = nullptr;
    engine::GameObject* row = nullptr;
    for (std::size_t i = 0; i < _gameInfoList.size(); ++i) {
        const ::GameInfoMessage& info = _gameInfoList[i];
        // With 6 tiles a page and 3 a row, tile index 9 lands on Page2 (begun at index 6) and
        // starts Row2, since 9 % 6 / 3 + 1 = 2. Rows are counted over the whole list, so the page
        // size must be a multiple of the row size for each page to begin with its own row.
        if (i % onPage == 0 && GameListRoot && Page) {
            page = &Page(GameListRoot->GetGameObject());
            page->SetName("Page" + std::to_string(_pages.size() + 1));
            _pages.emplace_back(page);
            if (TogleRoot && TogleItem) {
                engine::GameObject& indicator = TogleItem(TogleRoot->GetGameObject());
                indicator.SetName("PageToggle" + std::to_string(_pages.size()));
                // Added even when the object has no Toggle, so that an indicator's index stays
                // equal to its page's index.
                _togglesList.emplace_back(indicator.GetComponent<engine::ui::Toggle>());
            }
        }
        if (i % onRow == 0 && page && Row) {
            row = &Row(*page);
            row->SetName("Row" + std::to_string(i % onPage / onRow + 1));
        }
        if (!row || !Item) continue;
        engine::GameObject& object = Item(*row);
        const std::string name = info.GameName.value_or("");
        object.SetName(name.empty() ? "GameItem" : name);
        GameItem* tile = object.GetComponent<GameItem>();
        if (!tile) continue;
        // The tile receives a pointer into _gameInfoList. The list is therefore filled and sorted
        // before this loop, and must not be changed while tiles may still use it.
        tile->Initiate(&info, catalogue.GetLogoByName(name), catalogue.GetInstructionByName(name),
                       _gameInfoWindow.Get());
        GameItemList.emplace_back(tile);
    }
    for (const engine::Ref<GameItem>& tile : GameItemList) {
        if (GameItem* item = tile.Get()) {
            _tileClicks.push_back(item->OnItemClick.Add([this](GameItem& chosen) { OnGameItemClick(chosen); }));
        }
    }
    const float width = GameListRoot ? GameListRoot->GetRect().width : 0.0f;
    // Starts at 1: the first page stays where its template put it, and its indicator keeps the
    // template's state. _currentPage also starts at 0, so OnPageChange does not touch that
    // indicator until another page is nearest.
    for (std::size_t p = 1; p < _pages.size(); ++p) {
        if (p < _togglesList.size() && _togglesList[p]) _togglesList[p]->SetIsOn(false);
        if (engine::GameObject* pageObject = _pages[p].Get()) {
            engine::Vec3 at = pageObject->GetTransform().LocalPosition();
            // Pages stand side by side, one list width apart: at a width of 800, the third page (p
            // = 2) moves right by 1600.
            at.x += static_cast<float>(p) * width;
            pageObject->GetTransform().SetLocalPosition(at);
        }
    }
    if (_loading) _loading->SetActive(false);
    // Set last, because FixedUpdate reads the pages as soon as this is true.
    _isReady = true;
}

// The index is not checked, so callers must pass one below _pages.size(). A page whose object is
// gone counts as standing at 0.
float OtherGameSubwindow::PageX(std::size_t page) const {
    const engine::GameObject* object = _pages[page].Get();
    return object ? object->GetTransform().LocalPosition().x : 0.0f;
}

void OtherGameSubwindow::SetInertia(bool on) {
    if (engine::ui::ScrollRect* view = _scrollView.Get()) view->SetInertia(on);
}

void OtherGameSubwindow::FixedUpdate() {
    if (!_isReady || _pages.empty() || !GameListRoot) return;
    float x = GameListRoot->AnchoredPosition().x;
    // The content moves against the pages: page k is in view when x equals -PageX(k). Beyond the
    // first or last page, inertia is cut so that a fling does not carry the content further out.
    if (!_isScrolling && (x > -PageX(0) || x < -PageX(_pages.size() - 1))) SetInertia(false);

    int selected = 0;
    // With pages at 0, 800 and 1600 and x = -900, the distances are 900, 100 and 700, so page 1 is
    // selected. At an exact tie the lower page stays selected, as the comparison is strict.
    float nearest = std::fabs(x + PageX(0));
    for (std::size_t k = 1; k < _pages.size(); ++k) {
        const float distance = std::fabs(x + PageX(k));
        if (distance < nearest) {
            nearest = distance;
            selected = static_cast<int>(k);
        }
    }
    _selectedPage = selected;

    const float speed = _scrollView ? std::fabs(_scrollView->Velocity().x) : 0.0f;
    // Snapping waits until the drag has ended and the fling has slowed below ScrollSense;
    // otherwise it would pull against the player. Without a scroll view the speed counts as 0.
    if (speed < ScrollSense && !_isScrolling) {
        SetInertia(false);
        const float t = std::clamp(SnapSpeed * static_cast<float>(GetDevice().Time().FixedDeltaTime()), 0.0f, 1.0f);
        // Smoothstep weight. With SnapSpeed 10 and a step of 0.02 s, t = 0.2 and w = 0.12 - 0.016
        // = 0.104, so content at 0 heading for -800 moves to -83.2. The next step starts from
        // there, which makes the approach slow down near the page.
        const float w = 3.0f * t * t - 2.0f * t * t * t;
        x = x * (1.0f - w) + -PageX(static_cast<std::size_t>(_selectedPage)) * w;
        contentVector.x = x;
        GameListRoot->SetAnchoredPosition({x, contentVector.y});
    }
    OnPageChange(_selectedPage);
}

void OtherGameSubwindow::Scroling(bool scroll) {
    _isScrolling = scroll;
    // Turns inertia back on after snapping switched it off, so the content can glide on when the
    // drag ends.
    if (scroll) SetInertia(true);
}

void OtherGameSubwindow::OnPageChange(int newPage) {
    // FixedUpdate calls this on each step; the indicators are only rewritten when the page
    // differs.
    if (newPage == _currentPage) return;
    _currentPage = newPage;
    for (const engine::Ref<engine::ui::Toggle>& toggle : _togglesList) {
        if (toggle) toggle->SetIsOn(false);
    }
    if (newPage >= 0 && static_cast<std::size_t>(newPage) < _togglesList.size() && _togglesList[newPage]) {
        _togglesList[newPage]->SetIsOn(true);
    }
}

// The panel and the start-game card take turns: closing one brings up the other.
void OtherGameSubwindow::ShowOrHide() {
    IShowableManager* manager = ShowableManager();
    if (_isOpen) {
        if (ShiftingOtherGames* panel = _shiftingOtherGames.Get()) panel->Hide();
        // The card shows the game it showed last.
        if (manager) manager->Show<StartGameSubwindow>();
    } else {
        if (manager) manager->Hide<StartGameSubwindow>();
        if (WhatsUpController* chat = _whatsUpController.Get()) chat->Hide();
        if (ShiftingOtherGames* panel = _shiftingOtherGames.Get()) panel->Show();
    }
    _isOpen = !_isOpen;
}

void OtherGameSubwindow::Show(std::shared_ptr<ShowConfig> config) {
    UiItemBase::Show(std::move(config));
    _isOpen = false;
    if (ShiftingOtherGames* panel = _shiftingOtherGames.Get()) panel->Show();
}

void OtherGameSubwindow::Hide() {
    // The grid stays active: its requests run on it.
    if (ShiftingOtherGames* panel = _shiftingOtherGames.Get()) panel->Hide();
}

void OtherGameSubwindow::OnGameItemClick(GameItem& tile) {
    // Closes the panel directly, since ShowOrHide would open the card on its previous game at
    // once. Here the card waits for the options reply.
    if (ShiftingOtherGames* panel = _shiftingOtherGames.Get()) panel->Hide();
    _isOpen = false;
    SwitchGame(tile);
}

void OtherGameSubwindow::SwitchGame(GameItem& tile) {
    ShowLoadingPopup();
    NoteSuggestion(tile.GameId());
    // Replaces any earlier choice; a reply still under way for another tile then no longer matches
    // and opens no card.
    _currentItem = &tile;
    StartTask(RequestOptions(engine::Ref<GameItem>(&tile), tile.GameId()));
}

// Both parameters are taken by value and live in the coroutine's frame, so the callback's
// references to them hold throughout the await.
engine::Task OtherGameSubwindow::RequestOptions(engine::Ref<GameItem> tile, std::string gameId) {
    LockHold hold(_itemLockObj);
    // Named, not a temporary of the await: the compiler mishandles those in coroutines.
    engine::Task request = VelmoraServices::GetGameOptions(
        gameId, MoneyStatus::Real, [this, &tile, &gameId](std::optional<ResponseData<GameOptionsResponse>> response) {
            GameOtionsCallback(response, gameId, tile);
        });
    co_await request;
}

// Example: tile A is chosen, then B, so the count is 2. A's reply is stored but opens no card and
// leaves the popup up; B's reply then finds the count at 1, opens the card and hides the popup. A
// refused reply stores nothing, yet still reaches the popup check.
void OtherGameSubwindow::GameOtionsCallback(const std::optional<ResponseData<GameOptionsResponse>>& response,
                                            const std::string& gameId, const engine::Ref<GameItem>& tile) {
    if (response && response->ServerCode == ErrorCodes::GENERAL_OK) {
        // Stored for the game it was asked for, whichever tile is current now.
        NetworkManager* network = Network();
        if (network && network->GamesInfo) network->GamesInfo->SetGameOtions(gameId, *response);
        // A reply for a tile that a later choice replaced opens no card: the later reply will.
        GameItem* item = tile.Get();
        IShowableManager* manager = ShowableManager();
        if (item && item == _currentItem.Get() && manager) {
            manager->Show<StartGameSubwindow>(std::make_shared<StartGameShowConfig>(
                ShowType::OnTop, item->GameInfo, item->GameLogo ? item->GameLogo->GetSprite() : nullptr,
                item->HowToPlay));
        }
    }
    // This request still holds its lock: the popup goes with the last one under way.
    if (*_itemLockObj <= 1) HideLoadingPopup();
}

void OtherGameSubwindow::SwitchFirstTimeToBrixelGame(const std::string& gameId,
                                                     ReplyCallback<ResponseData<GameOptionsResponse>> callback) {
    // This path neither counts in _itemLockObj nor sets _currentItem, and it does not hide the
    // popup itself; the reply goes only to the given callback.
    ShowLoadingPopup();
    NoteSuggestion(gameId);
    StartTask(VelmoraServices::GetGameOptions(gameId, MoneyStatus::Real, std::move(callback)));
}

// Before the grid is built the tile list is empty, so the answer is null.
GameItem* OtherGameSubwindow::GetGameById(const std::string& gameId) const {
    const std::string wanted = Lower(gameId);
    for (const engine::Ref<GameItem>& tile : GameItemList) {
        GameItem* item = tile.Get();
        if (item && Lower(item->GameId()) == wanted) return item;
    }
    return nullptr;
}

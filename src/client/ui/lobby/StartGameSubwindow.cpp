/*
 * Runs the start-game card, from taking over a game to asking for its scene. Show copies the game
 * out of the config, and InitGameOptions then reads its buy-ins, room sizes and prizes from the
 * cache. A change of the buy-in index or the player count is followed by UpdateBuyIn, which
 * redraws the stake and picks the prize, so the start handlers find the choices already settled.
 * Real play sends out a request built from those choices, while practice first waits for a server
 * reply and then asks for the scene.
 */
#include "client/ui/lobby/StartGameSubwindow.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/GameFindShowConfig.h"
#include "client/ui/framework/GameStartUiEventArgs.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/SceneRequestEventArgs.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/HowToPlayWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "client/ui/lobby/StartGameShowConfig.h"
#include "client/ui/lobby/ToggleItemController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

namespace {

// Null without a session too, so callers test one pointer for both cases.
NetworkManager* Network() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    return session ? session->GetNetworkManager() : nullptr;
}

// Turns a backslash followed by the letter n into a real line break. The four characters a,
// backslash, n, b become three, and the search goes on just after the inserted break.
std::string LineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

// The sizes are compared first because std::equal takes the second string by its start alone and
// would read past a shorter one. The characters are taken as unsigned because std::tolower is
// undefined for most negative values.
bool SameIdIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

template <class T>
void DistinctAscending(std::vector<T>& values) {
    // std::unique drops equal neighbours only, so the sort has to come first: 6, 2, 6 becomes 2,
    // 6, 6 and then 2, 6.
    std::stable_sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

void ShowMessage(const char* title, const char* text) {
    if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) box->ShowMessage(title, text, true);
}

}  // namespace

void StartGameSubwindow::Initiate(IShowableManager& manager) {
    AnimatableUIElement::Initiate(manager);
    // The base class is initiated on every call; just the wiring below is limited to the first, or
    // a click would run its handler several times.
    if (_wired) return;
    _wired = true;
    // Ties a button to a member function and passes over a button the scene does not provide.
    auto onClick = [this](const engine::Ref<engine::ui::Button>& button, void (StartGameSubwindow::*handler)()) {
        if (button) button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    onClick(PlayButton, &StartGameSubwindow::OnPlayButton);
    onClick(PracticeButton, &StartGameSubwindow::OnPracticeButtonClicked);
    onClick(HowToPlayButton, &StartGameSubwindow::OnHowToPlayClicked);
    onClick(AddBuyInButton, &StartGameSubwindow::AddBuyIn);
    onClick(SubstructBuyInButton, &StartGameSubwindow::SubstructBuyIn);
}

void StartGameSubwindow::Show(std::shared_ptr<ShowConfig> config) {
    // Handed on as a copy of the pointer, since the config is still read below.
    AnimatableUIElement::Show(config);
    if (const auto* request = dynamic_cast<const StartGameShowConfig*>(config.get())) {
        _gameInfo = request->GameInfo;
        GlobalUIManager::SetCurrentGameId(_gameInfo.GameId.value_or(""));
        if (GameName) GameName->SetText(_gameInfo.GameName.value_or(""));
        if (GameDescription) GameDescription->SetText(LineBreaks(_gameInfo.Description.value_or("")));
        if (GameGenre) GameGenre->SetText(_gameInfo.Genre.value_or(""));
        if (GameLogo) GameLogo->SetSprite(request->Logo);
    }
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        // Held in a member so that Hide can drop it and a hidden card stops following the session.
        _updateData = session->OnUpdateData.Add([this](const SessionDataResponse& data) { OnUpdateData(data); });
    }
    // Runs without a StartGameShowConfig as well: the last game's options are read again, and the
    // choice returns to the first buy-in and the smallest room size.
    InitGameOptions();
}

void StartGameSubwindow::Hide() {
    AnimatableUIElement::Hide();
    _updateData.Reset();
}

void StartGameSubwindow::InitGameOptions() {
    // Emptied before the lookup, so a game without a cache entry ends with no options and disabled
    // buttons instead of the previous game's choices.
    _availableBuyIn.clear();
    _availableRoomSize.clear();
    _prizeList.clear();
    NetworkManager* network = Network();
    if (GameInfoCache* cache = network ? network->GetGameInfoCache(_gameInfo.GameId.value_or("")) : nullptr) {
        _availableBuyIn = cache->AvailableBuyIn;
        _availableRoomSize = cache->AvailableRoomSize;
        _prizeList = cache->PrizeList;
    }
    // This has to precede UpdateBuyIn, which reads the buy-in index and player count set here. The
    // call below is still needed when no toggle reports a change.
    InitRoomSizeList();
    UpdateBuyIn();
}

bool StartGameSubwindow::HasOptions() const {
    return !_availableBuyIn.empty() && !_availableRoomSize.empty() && !_prizeList.empty();
}

void StartGameSubwindow::DeactivateToggles() {
    // Hidden and not destroyed, so InitRoomSizeList can use the toggles again with their listeners
    // in place.
    for (const engine::Ref<ToggleItemController>& toggle : _toogleItemList) {
        if (toggle) toggle->GetGameObject().SetActive(false);
    }
}

void StartGameSubwindow::InitRoomSizeList() {
    // After this the front is the smallest size, which becomes the starting player count. Sizes 6,
    // 2, 6 give two toggles, labelled 2 and 6.
    DistinctAscending(_availableRoomSize);
    // Reset before the toggles are switched, because a toggle that reports runs UpdateBuyIn, and
    // an index kept from a longer list could lie outside the new one.
    _currentBuyInIndex = 0;
    DeactivateToggles();
    for (std::size_t k = 0; k < _availableRoomSize.size(); ++k) {
        // True only when the kept toggles are used up, so a listener is added once for each toggle
        // made.
        if (k == _toogleItemList.size()) {
            ToggleItemController* made = nullptr;
            if (ToggleItem && ToggleRoot) {
                engine::GameObject& object = ToggleItem(ToggleRoot->GetGameObject());
                object.SetName("RoomSize" + std::to_string(k + 1));
                made = object.GetComponent<ToggleItemController>();
            }
            // Without a usable toggle the remaining sizes are not offered; those already placed
            // stay.
            if (!made) break;
            _toggleListeners.push_back(
                made->OnTogleActive.Add([this](const std::string& size) { OnUpdatePlayersNumber(size); }));
            _toogleItemList.emplace_back(made);
        }
        ToggleItemController* toggle = _toogleItemList[k].Get();
        if (!toggle) continue;
        toggle->SetText(std::to_string(_availableRoomSize[k]));
        toggle->SetToggleGroup(ToggleRoot.Get());
        toggle->GetGameObject().SetActive(true);
    }
    // The first toggle on, the others off; the player count follows it even when it was on already.
    for (std::size_t k = _toogleItemList.size(); k-- > 0;) {
        // Counting down handles the first toggle last, after the others are off. The loop's test
        // compares before it decrements, so the unsigned index ends the loop at zero without
        // wrapping into it.
        if (ToggleItemController* toggle = _toogleItemList[k].Get(); toggle && k < _availableRoomSize.size())
            toggle->SetToggle(k == 0);
    }
    if (!_availableRoomSize.empty()) _currentPlayers = _availableRoomSize.front();
}

void StartGameSubwindow::OnUpdatePlayersNumber(const std::string& numberOfPlayers) {
    std::int32_t players = 0;
    const char* end = numberOfPlayers.data() + numberOfPlayers.size();
    // The whole label must be a positive number. "6" gives 6, while "6x" stops before the end and
    // is refused. Empty text and a number too large for 32 bits leave players at 0, which is
    // refused as well.
    if (std::from_chars(numberOfPlayers.data(), end, players).ptr != end || players <= 0) {
        GetDevice().Log().Warning("StartGameSubwindow :: not a room size: " + numberOfPlayers);
        return;
    }
    _currentPlayers = players;
    UpdateBuyIn();
}

void StartGameSubwindow::AddBuyIn() {
    // Adding to the index avoids size() - 1, which would wrap round for an empty list. With three
    // buy-ins the stepper stops at index 2.
    if (_currentBuyInIndex + 1 < _availableBuyIn.size()) {
        ++_currentBuyInIndex;
        UpdateBuyIn();
    }
}

void StartGameSubwindow::SubstructBuyIn() {
    if (_currentBuyInIndex > 0) {
        --_currentBuyInIndex;
        UpdateBuyIn();
    }
}

std::optional<engine::Decimal> StartGameSubwindow::CurrentBuyIn() const {
    // Covers the empty list too, where even index 0 is out of range.
    if (_currentBuyInIndex >= _availableBuyIn.size()) return std::nullopt;
    return _availableBuyIn[_currentBuyInIndex];
}

void StartGameSubwindow::UpdateBuyIn() {
    const bool playable = HasOptions();
    if (PlayButton) PlayButton->SetInteractable(playable);
    if (PracticeButton) PracticeButton->SetInteractable(playable);
    // Cleared ahead of the early return, since OnPlayButton starts nothing without a prize and
    // must not find one from an earlier table.
    _shownPrize.reset();
    const std::optional<engine::Decimal> buyIn = CurrentBuyIn();
    if (BuyIn) BuyIn->SetText(buyIn ? "$" + buyIn->ToString() : "");
    // Beyond this return the buy-in has a value: the list is not empty and the index lies within
    // it.
    if (!playable) {
        if (PrizePool) PrizePool->SetText("");
        return;
    }
    // The prize nearest to what the players stake together; of two as near, the larger.
    const std::optional<engine::Decimal> target = buyIn->Multiply(_currentPlayers);
    // A buy-in of 5 with 4 players gives a target of 20. For prizes listed as 10, 18, 22 the
    // distances are 10, 2 and 2; 18 replaces 10, and then 22 replaces 18 because an equal distance
    // also wins.
    std::optional<engine::Decimal> nearest;
    for (const engine::Decimal& prize : _prizeList) {
        const std::optional<engine::Decimal> difference = target ? prize.Subtract(*target) : std::nullopt;
        // A prize whose distance can't be computed is passed over. If the target itself has no
        // value, all are, and the prize stays empty.
        if (!difference) continue;
        const engine::Decimal distance = difference->Sign() < 0 ? difference->Negate() : *difference;
        if (!nearest || distance <= *nearest) {
            nearest = distance;
            _shownPrize = prize;
        }
    }
    if (PrizePool) PrizePool->SetText(_shownPrize ? _shownPrize->ToString() : "");
}

void StartGameSubwindow::OnUpdateData(const SessionDataResponse& data) {
    if (!GetGameObject().ActiveInHierarchy() || !PlayersOnline) return;
    // Stays "0" when the session data has no entry for this game.
    std::string online = "0";
    const std::string gameId = _gameInfo.GameId.value_or("");
    // A missing list is read as an empty one. The loop keeps the returned temporary alive until it
    // ends.
    for (const GameOnlineUsersInfoMessage& entry :
         data.GamesOnlineUsersInfo.value_or(std::vector<GameOnlineUsersInfoMessage>{})) {
        if (SameIdIgnoringCase(entry.GameId.value_or(""), gameId)) {
            online = std::to_string(entry.OnlineUsers);
            break;
        }
    }
    PlayersOnline->SetText(online);
}

void StartGameSubwindow::OnPlayButton() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    const std::optional<engine::Decimal> buyIn = CurrentBuyIn();
    if (!session || !HasOptions() || !buyIn || !_shownPrize) return;
    const User& user = session->User();
    // Checked before the balance, so a user barred from real-money play is told that and not to
    // find more money.
    if (!user.IsValidForRealMoney) {
        ShowMessage(NotAllowedTitle, NotAllowedText);
        return;
    }
    // A balance equal to the buy-in is enough: 5 available covers a buy-in of 5.
    if (*buyIn > user.GetAvailableMoney()) {
        ShowMessage(NoMoneyTitle, NoMoneyText);
        return;
    }
    auto request = std::make_shared<GameFindShowConfig>(ShowType::Replace, _gameInfo, *buyIn, _currentPlayers,
                                                        *_shownPrize, SelectStartScene());
    // The request already holds its own values, and hiding first drops the session subscription
    // before listeners act on the event.
    Hide();
    InvokeCustomEvent(GameStartUiEventArgs(this, request));
}

void StartGameSubwindow::OnPracticeButtonClicked() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    NetworkManager* network = Network();
    if (!session || !network || !HasOptions()) return;
    if (OtherGameSubwindow* grid = OtherGameSubWindow.Get()) grid->StopAsyncInit();
    // GetDemoGameMetadataCallback takes this popup down before it looks at the reply, so its error
    // paths clear it as well as success.
    if (UiManager* manager = GlobalUIManager::GetUiManager()) {
        manager->Show<LoadingPopup>(std::make_shared<ShowConfig>(ShowType::OnTop));
    }
    // On the boot object, which outlives the card: the reply finds the card gone if the scene went.
    engine::Ref<StartGameSubwindow> self(this);
    network->StartTask(
        VelmoraServices::GetDemoGameMetadata(_gameInfo.GameId.value_or(""), session->GetUserID().value_or(""),
                                             [self](std::optional<ResponseData<DemoGameMetadataResponse>> response) {
                                                 if (StartGameSubwindow* card = self.Get())
                                                     card->GetDemoGameMetadataCallback(response);
                                             }));
}

void StartGameSubwindow::GetDemoGameMetadataCallback(
    const std::optional<ResponseData<DemoGameMetadataResponse>>& response) {
    HideProgressBar();
    // A success without its data starts nothing either.
    if (!response || response->ServerCode != ErrorCodes::GENERAL_OK || !response->Data) {
        ShowMessage(PracticeErrorTitle, PracticeErrorText);
        return;
    }
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    if (!data) {
        GetDevice().Log().Error("StartGameSubwindow :: no data manager holds the practice game's record.");
        ShowMessage(PracticeErrorTitle, PracticeErrorText);
        return;
    }
    // The record is built before the scene is requested, so it is there by the time a listener
    // acts on the event.
    data->InitDemoGameRequest(_gameInfo, *response->Data);
    InvokeCustomEvent(SceneRequestEventArgs(this, SelectStartScene()));
}

std::optional<SceneType> StartGameSubwindow::StartSceneOf(const std::string& gameName) {
    if (gameName == "Brixel") return SceneType::ConnectionSceneAndroid;
    if (gameName == "Ravenshot") return SceneType::splash;
    if (gameName == "Plopwood") return SceneType::LobbyAndroid;
    if (gameName == "Kordax") return SceneType::TrainingRoom;
    return std::nullopt;
}

SceneType StartGameSubwindow::SelectStartScene() const {
    const std::string name = _gameInfo.GameName.value_or("");
    if (const std::optional<SceneType> scene = StartSceneOf(name)) return *scene;
    GetDevice().Log().Error("Can't find needed scene!: " + name);
    return SceneType::Menu;
}

void StartGameSubwindow::OnHowToPlayClicked() {
    OtherGameSubwindow* grid = OtherGameSubWindow.Get();
    // The window is shown with the grid passed to it, so without either of them the click does
    // nothing.
    if (grid && _howToPlayWindow) _howToPlayWindow->Show(*grid, _gameInfo.GameId.value_or(""));
}

void StartGameSubwindow::HideProgressBar() {
    if (UiManager* manager = GlobalUIManager::GetUiManager()) manager->Hide<LoadingPopup>();
}

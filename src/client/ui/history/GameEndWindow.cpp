/*
 * Fills the result screen from the config given to Show. InitTable sorts a copy of the players,
 * reuses the rows left from the last game, adds or drops rows to match the player count, then sets
 * the logo and name. Session, network, flag and scene references may be null; what depends on them
 * is then left empty or passed over.
 */
#include "client/ui/history/GameEndWindow.h"

#include <algorithm>
#include <vector>

#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/NetworkManager.h"
#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/history/GameEndShowConfig.h"
#include "client/ui/history/GameStatisticWindow.h"
#include "client/ui/history/TableItem.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void GameEndWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (ExitButton) ExitButton->onClick.AddListener(*this, [this] { OnExitButton(); });
}

void GameEndWindow::Show(std::shared_ptr<ShowConfig> config) {
    // Passed as a copy, since the next line still reads config.
    UiWindow::Show(config);
    // A config of another type, like a null one, arrives as null, which InitTable logs.
    InitTable(dynamic_cast<const GameEndShowConfig*>(config.get()));
}

void GameEndWindow::OnExitButton() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<GameStatisticWindow>();
}

void GameEndWindow::InitTable(const GameEndShowConfig* showConfig) {
    if (!showConfig) {
        GetDevice().Log().Error("showConfig in show GameEndWindow is NULL!!!");
        return;
    }
    const GroupGameSessionMessage& game = showConfig->SessionData;
    std::vector<GroupGameUserSessionMessage> players =
        game.Sessions.value_or(std::vector<GroupGameUserSessionMessage>{});
    // Stable, so players with equal scores stay in the order received: 10, 30, 10 becomes 30, then
    // the first 10, then the second.
    std::stable_sort(
        players.begin(), players.end(),
        [](const GroupGameUserSessionMessage& a, const GroupGameUserSessionMessage& b) { return a.Score > b.Score; });

    // Nobody flagged as the user: no result of the user's to name.
    if (GameState) {
        GameState->SetText(showConfig->UserSession ? GetWinString(showConfig->UserSession->WinningStatus) : "");
    }

    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    const CountryDB* countries = session ? session->GetCountryDB().get() : nullptr;
    const auto roomSize = static_cast<std::int32_t>(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Adds at most one row a pass: with 2 rows left and 3 players, i = 0 adds the third and
        // later passes add none.
        CreteNewItem(players.size());
        // Without a template or root no row was made, so filling ends here.
        if (i >= _tableItems.size() || !_tableItems[i]) break;
        const GroupGameUserSessionMessage& player = players[i];
        std::shared_ptr<const engine::Sprite> flag =
            countries && player.Country ? countries->GetFlagByCode(*player.Country) : nullptr;
        _tableItems[i]->Initiate(static_cast<int>(i) + 1, player, game.Prize, roomSize, std::move(flag));
    }
    while (_tableItems.size() > players.size()) {
        if (::TableItem* row = _tableItems.back().Get()) {
            // Destroy can leave the object pending, so it is switched off first and does not show
            // until it goes.
            row->GetGameObject().SetActive(false);
            GetDevice().Destroy(&row->GetGameObject());
        }
        _tableItems.pop_back();
    }
    FitTable();

    NetworkManager* network = session ? session->GetNetworkManager() : nullptr;
    const std::string gameId = game.GameId.value_or("");
    // A null sprite replaces the logo of the game shown before.
    if (GameLogo) GameLogo->SetSprite(network ? network->GetGameLogoByID(gameId) : nullptr);
    if (GameName) {
        const GameInfoCache* cache = network ? network->GetGameInfoCache(gameId) : nullptr;
        GameName->SetText(cache ? cache->GameName : "");
    }
}

std::string GameEndWindow::GetWinString(GamesWinningStatus winningStatus) {
    switch (winningStatus) {
        case GamesWinningStatus::Lose:
            return "You lose";
        case GamesWinningStatus::Win:
            return "You won";
        case GamesWinningStatus::Tie:
            return "Draw";
        default:
            return "";
    }
}

void GameEndWindow::CreteNewItem(std::size_t size) {
    if (_tableItems.size() >= size || !TableItem || !TableRoot) return;
    // The member TableItem hides the class of that name here, so this calls the template, and the
    // class is written ::TableItem.
    _tableItems.emplace_back(&TableItem(TableRoot->GetGameObject()));
}

void GameEndWindow::FitTable() {
    if (!TableRoot) return;
    if (auto* layout = TableRoot->GetGameObject().GetComponent<engine::ui::LayoutGroup>()) layout->LayOut();
}

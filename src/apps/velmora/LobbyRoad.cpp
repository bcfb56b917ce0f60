/*
 * Runs two complete clients side by side and checks every stage of their way against the windows,
 * the game-start records and the peer's balances. RunLobbyRoad owns the harness, both players and
 * their order of play; the helpers borrow these by reference and report failure by throwing, so
 * the step count stops at the last stage that held. Control moves by polling: a click is followed
 * by WaitFor or StepUntil, which advance the match until a condition over the clients holds. The
 * scene names a Player collects carry state from stage to stage and have to be cleared before the
 * action whose scene is awaited.
 */
#include "apps/velmora/LobbyRoad.h"

#include "apps/velmora/ClientPlayer.h"

#include "apps/velmora/Snapshots.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "apps/velmora/BrixelRoad.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SceneType.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/SessionDataResponse.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/GameLobby.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/lobby/Timer.h"
#include "engine/Device.h"
#include "engine/Scenes.h"
#include "engine/ui/Driver.h"
#include "harness/MatchHarness.h"
#include "sandbox/rules/PlatformRules.h"
#include "scenes/SceneRegistry.h"

namespace {

// Interface paths that the helpers extend with child names, so kCard + "/BuyIn" is
// MainWindow/StartGameSubwindow/BuyIn. They are plain text: an object renamed in the scene shows
// up as a failed lookup while the road runs, not when it is built.
const std::string kCard = "MainWindow/StartGameSubwindow";
const std::string kGrid = "MainWindow/OtherGameSubwindow";
const std::string kLobby = "GameLobby";

// A player of the lobby road, with the scenes it has loaded noted.
class Player : public ClientPlayer {
public:
    // The handler keeps this, so a Player has to stay at one address while it is subscribed; a
    // copy or a move would leave scene names going to the old object.
    explicit Player(harness::MatchDevice& device) : ClientPlayer(device) {
        engine::Device::Scope scope(Device());
        // The boot scene loads in the next frame, so nothing is missed.
        _loaded = Device().Scenes().SceneLoaded().Add(
            [this](const engine::Scene& scene, engine::LoadSceneMode) { _scenes.insert(scene.name); });
    }
    // Members are destroyed in reverse order, _scenes before _loaded. Dropping the subscription
    // here, with the device's scope held, keeps a late scene load from inserting into a set that
    // is already gone.
    ~Player() override {
        engine::Device::Scope scope(Device());
        _loaded.Reset();
    }

    bool InScene(SceneType scene) { return Device().Scenes().ActiveSceneName() == SceneTypeName(scene); }
    // Tells whether the scene has loaded at some time since the last ForgetScenes, so it stays
    // true after the client has moved on. InScene asks about the present moment instead.
    bool Loaded(SceneType scene) const { return _scenes.contains(SceneTypeName(scene)); }
    void ForgetScenes() { _scenes.clear(); }

    // The pointer is borrowed from the device's data manager and is null while there is no manager
    // or no record. Fetch it again after another game starts, since the manager may then hold a
    // different record.
    const InitGameRequest* Record() {
        const VelmoraDataManager* data = VelmoraDataManager::instance(Device());
        return data ? data->InitGame.get() : nullptr;
    }
    const UserSession* CurrentUser() {
        const VelmoraDataManager* data = VelmoraDataManager::instance(Device());
        return data ? data->CurrentUser.get() : nullptr;
    }
    BrixelPlayer& Brixel() { return _brixel; }
    // Back to the menu, as a game does when it closes.
    void BackToMenu() {
        engine::Device::Scope scope(Device());
        Device().Scenes().LoadScene(SceneTypeName(SceneType::Menu));
    }

private:
    engine::Subscription _loaded;
    // Names of the scenes loaded since the last clear; a scene loaded twice is held once.
    std::set<std::string> _scenes;
    // The base class is built before the members, so Match() can already be used here. The object
    // lives as long as the player and so carries its state from one game into the next unless it
    // is reset.
    BrixelPlayer _brixel{.device = &Match().Device(), .name = Match().userName};
};

// The card of the game, opened from its tile in the grid.
void OpenCard(harness::MatchHarness& match, Player& player, const std::string& game) {
    // Find can give null while the menu is still being built, so the pointer is tested before the
    // grid is asked whether it is ready.
    WaitFor(match, "the grid", [&] {
        auto* grid = player.Find<OtherGameSubwindow>(kGrid);
        return grid && grid->IsReady() && player.Showing<MainWindow>();
    });
    player.Click(kGrid + "/ShowOrHideButton");
    WaitFor(match, "the grid to open", [&] { return player.Find<OtherGameSubwindow>(kGrid)->IsOpen(); });
    const std::string tile = kGrid + "/GameList/GameListRoot/Page1";
    // The tile is looked for on the first page, and one not shown in Row1 is taken to be in Row2.
    // Brixel in the first row gives
    // MainWindow/OtherGameSubwindow/GameList/GameListRoot/Page1/Row1/Brixel; a game in neither row
    // makes the next wait fail. The grid must be open by now, or a tile of Row1 would be sought in
    // Row2.
    const std::string row = player.IsShown(tile + "/Row1/" + game) ? "/Row1/" : "/Row2/";
    // The grid slides up before its tiles take clicks.
    WaitFor(match, "the tile of " + game, [&] {
        engine::Device::Scope scope(player.Device());
        return player.IsShown(tile + row + game);
    });
    // A condition that never holds makes StepUntil use up its whole limit, so this is a fixed
    // pause and its false result means nothing. It is needed because a tile can count as shown
    // while it is still moving.
    match.StepUntil([] { return false; }, 60);
    player.Click(tile + row + game);
    // One card object serves all the games, so being shown is not enough: the name on it must be
    // the requested one, or the values of the game opened before could be read.
    WaitFor(match, player.Name() + "'s card of " + game, [&] {
        auto* card = player.Find<StartGameSubwindow>(kCard);
        return card && player.IsShown(kCard) && !card->Animating() && player.Read(kCard + "/GameName") == game;
    });
}

// Holds the two records against each other and against the harness's own user ids, so a record
// that is consistent in itself but belongs to another game or user is still caught.
void CheckGroupRecords(Player& a, Player& b) {
    const InitGameRequest* first = a.Record();
    const InitGameRequest* second = b.Record();
    if (!first || !second) throw std::runtime_error("a player has no game-start record");
    // Two empty names would be equal, so emptiness is tested first; once the first is known to be
    // filled, equality covers the second. The group ids below are tested the same way.
    if (first->RoomName.empty() || first->RoomName != second->RoomName)
        throw std::runtime_error("the records name rooms " + first->RoomName + " and " + second->RoomName);
    if (first->VsComp || second->VsComp || first->GroupId.empty() || first->GroupId != second->GroupId)
        throw std::runtime_error("the records are not of one group game");
    for (Player* player : {&a, &b}) {
        std::set<std::string> listed;
        for (const auto& entry : player->Record()->UsersSessions) listed.insert(entry->UserId);
        // Comparing sets leaves the order of the sessions and repeated entries out of account,
        // while a missing user or a stranger makes the sets differ.
        if (listed != std::set<std::string>{a.Match().userId, b.Match().userId})
            throw std::runtime_error(player->Name() + "'s record does not list both players");
        const UserSession* self = player->CurrentUser();
        if (!self || self->UserId != player->Match().userId)
            throw std::runtime_error(player->Name() + "'s current user is not " + player->Name());
    }
}

// The prize of the group game the player is playing, as the peer's session poll gives it.
engine::Decimal GroupPrize(harness::MatchDevice& device) {
    // Call turns the callback request into a returned reply. The test below goes through it layer
    // by layer, the reply, its code, its data and the group session, so that nothing is
    // dereferenced before it is known to be there.
    const auto reply = device.Call<ResponseData<SessionDataResponse>>(
        [](auto done) { return VelmoraServices::GetSessionData(std::nullopt, MoneyStatus::Real, done); });
    if (!reply || reply->ServerCode != ErrorCodes::GENERAL_OK || !reply->Data || !reply->Data->GroupGameSession)
        throw std::runtime_error("the session poll of " + device.userName + " carried no group game");
    return reply->Data->GroupGameSession->Prize;
}

// Both play the group game they loaded to the end over the room server, see the same scores,
// the peer settles it, and the result's exit leads both back to the main window.
void PlayGroupGame(harness::MatchHarness& match, Player& first, Player& second, int& steps) {
    std::vector<Player*> players{&first, &second};
    // Read once seated: the buy-ins have gone to play.
    const engine::Decimal prize = GroupPrize(first.Match());
    // before, brixel and after are all filled in the order first, second, so one index means the
    // same player in each of them when the settlement is checked.
    std::vector<engine::Decimal> before;
    for (Player* player : players) {
        before.push_back(match.Balance(player->Match()));
        std::cout << "  " << player->Name() << ": " << before.back().ToString() << " available, prize "
                  << prize.ToString() << "\n";
    }

    std::cout << "lobby: both play Brixel, dragging scripted moves until the platform ends the game\n";
    bool started = false;
    // The condition does the playing too: each evaluation offers both players a move and then asks
    // for both results. The limit ends the run when a game stalls, and ended is then false.
    const bool ended = match.StepUntil(
        [&] {
            // Loaded stays true on later evaluations, so the flag is what keeps the start snapshot
            // to one per device.
            if (!started && first.Loaded(SceneType::GameScene2Android) && second.Loaded(SceneType::GameScene2Android)) {
                started = true;
                for (Player* player : players) Snapshots::TakeIfActive(player->Device(), "Brixel-start");
            }
            for (int i = 0; i < 2; ++i) PlayBrixelMove(players[static_cast<std::size_t>(i)]->Brixel(), i);
            return BrixelResult(first.Device()) && BrixelResult(second.Device());
        },
        4'000'000);
    if (!ended) throw std::runtime_error("the Brixel group game never ended with a result on both devices");
    for (Player* player : players) Snapshots::TakeIfActive(player->Device(), "Brixel-result");
    // These are copies, made after the last move so that they hold the final state of both
    // players. The exits below go through the players' own objects, not through these.
    const std::vector<BrixelPlayer> brixel{first.Brixel(), second.Brixel()};
    const std::vector<int> scores = CheckBrixelScores(brixel);
    ++steps;

    std::cout << "lobby: the peer settled the game\n";
    std::vector<engine::Decimal> after;
    // The balances are read while the results are still up, before either player leaves, and after
    // the scores have been compared.
    for (Player* player : players) after.push_back(match.Balance(player->Match()));
    CheckBrixelSettlement(brixel, scores, before, after, prize);
    for (Player* player : players) LeaveBrixelResult(player->Brixel());
    WaitFor(match, "both main windows after the game",
            [&] { return first.Showing<MainWindow>() && second.Showing<MainWindow>(); });
    std::cout << "  the result's exit led both back to the main window\n";
    ++steps;
}

// The practice game the player loaded, played against the clock to its result and left through
// the result's exit back to the main window.
void PlayPractice(harness::MatchHarness& match, Player& player, int& steps) {
    BrixelPlayer& brixel = player.Brixel();
    // The same object has just played the group game, so its move state is cleared before the
    // first practice move; otherwise the practice would continue from the old values.
    brixel.moves = 0;
    brixel.nextMove = 0.0;
    // The result of the practice's own game scene, not of the group game before it.
    bool started = false;
    if (!match.StepUntil(
            [&] {
                if (!started && player.Loaded(SceneType::GameScene2AndroidVsPc)) {
                    started = true;
                    Snapshots::TakeIfActive(player.Device(), "Brixel-practice-game");
                }
                PlayBrixelMove(brixel, 0);
                // The group game ran in GameScene2Android, so a result seen there cannot satisfy
                // this test. A second practice in the same run would also need the scene names
                // cleared first, which the caller does before it clicks.
                return player.Loaded(SceneType::GameScene2AndroidVsPc) && BrixelResult(player.Device());
            },
            4'000'000)) {
        throw std::runtime_error("the Brixel practice game never showed its result");
    }
    Snapshots::TakeIfActive(player.Device(), "Brixel-practice-result");
    CheckBrixelPracticeResult(brixel);
    LeaveBrixelResult(brixel);
    WaitFor(match, "the main window after the practice", [&] { return player.Showing<MainWindow>(); });
    std::cout << "  the result's exit led back to the main window\n";
    ++steps;
}

}  // namespace

// Seven steps are counted here: the cards, the countdowns, the start scenes and four practices.
// PlayGroupGame adds two and PlayPractice one. Whoever adds or removes a step has to keep
// kLobbyRoadSteps in line with the sum.
void RunLobbyRoad(const std::filesystem::path& folder, int& steps) {
    // Declared before the players, so it is destroyed after them and their destructors can still
    // reach its devices.
    harness::MatchHarness match(harness::MatchOptions{.folder = folder});
    std::random_device seed;
    // Five digits, both ends included, keep the names of one run apart from those of another; with
    // 48213 the players are cleo48213 and dan48213.
    const std::string tag = std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
    harness::MatchDevice& firstDevice = match.AddDevice("lobby-first");
    harness::MatchDevice& secondDevice = match.AddDevice("lobby-second");
    match.SignUp(firstDevice, "cleo" + tag);
    match.SignUp(secondDevice, "dan" + tag);
    // The id comes from the catalog's first entry, while the card is opened by the name Brixel.
    // The buy-in check below is what ties the two together. The catalog must not be empty, since
    // front() needs an element.
    const std::string brixel = match.Peer().Rules().Catalog().Games().front().Id();
    const harness::MatchTable table = match.CheapestTable(firstDevice, brixel, 2);

    std::cout << "lobby: two players funded through the payment page log in and open the Brixel card\n";
    for (harness::MatchDevice* device : {&firstDevice, &secondDevice}) match.Fund(*device, table.buyIn);
    Player first(firstDevice);
    Player second(secondDevice);
    for (Player* player : {&first, &second}) {
        LogIn(match, *player);
        OpenCard(match, *player, "Brixel");
        Snapshots::TakeIfActive(player->Device(), "StartGameSubwindow");
        // The size is chosen before anything is read, because the buy-in compared below has to be
        // the one for the table found above.
        player->Click(kCard + "/ToggleRoot/RoomSize1");
        const std::string buyIn = player->Read(kCard + "/BuyIn");
        std::cout << "  " << player->Name() << ": buy-in " << buyIn << ", "
                  << player->Read(kCard + "/ToggleRoot/RoomSize1") << " players, prize "
                  << player->Read(kCard + "/PrizePool") << "\n";
        // This compares text, not amounts: a buy-in whose ToString gives 1.5 has to read $1.5 on
        // the card, and $1.50 would be refused.
        if (buyIn != "$" + table.buyIn.ToString()) throw std::runtime_error("the card's buy-in is " + buyIn);
    }
    ++steps;

    std::cout << "lobby: both press Play and meet in the lobby's countdown\n";
    for (Player* player : {&first, &second}) {
        player->Click(kCard + "/PlayButton");
        WaitFor(match, player->Name() + "'s lobby", [&] { return player->Showing<GameLobby>(); });
        Snapshots::TakeIfActive(player->Device(), "GameLobby");
    }
    // Cleared before the countdowns are awaited, because a start scene may load as soon as one
    // ends; clearing later could wipe out the very load that the next stage waits for.
    for (Player* player : {&first, &second}) player->ForgetScenes();
    WaitFor(match, "both countdowns", [&] {
        auto counting = [](Player& p) {
            auto* lobby = p.Find<GameLobby>(kLobby);
            return lobby && lobby->IsCountingDown() && p.IsShown(kLobby + "/Timer");
        };
        // Both have to be counting in the same evaluation, so one countdown that ended before the
        // other began does not pass.
        return counting(first) && counting(second);
    });
    for (Player* player : {&first, &second}) {
        std::cout << "  " << player->Name() << " counts down from " << player->Read(kLobby + "/Timer/Count")
                  << " against " << player->Read(kLobby + "/EnemyObject/EnemyName") << "\n";
    }
    ++steps;

    std::cout << "lobby: both load the match-3 start scene with one room\n";
    WaitFor(match, "both match-3 start scenes", [&] {
        return first.Loaded(SceneType::ConnectionSceneAndroid) && second.Loaded(SceneType::ConnectionSceneAndroid);
    });
    // Compared once both start scenes have loaded, when each client is expected to hold its
    // record; a missing one throws.
    CheckGroupRecords(first, second);
    std::cout << "  room " << first.Record()->RoomName << " with " << first.Record()->UsersSessions.size()
              << " players\n";
    ++steps;

    // The scene names are deliberately left alone here, so a game scene that has already loaded on
    // one device still counts inside.
    PlayGroupGame(match, first, second, steps);

    // Brixel is played out and returns to the main window by itself. The other three stop at their
    // start scene, so the next turn brings the client back through BackToMenu, and after Kordax it
    // stays in that scene.
    for (const char* game : {"Brixel", "Ravenshot", "Plopwood", "Kordax"}) {
        // The result is dereferenced untested, so a name added to the list must have a start
        // scene.
        const SceneType scene = *StartGameSubwindow::StartSceneOf(game);
        std::cout << "lobby: " << first.Name() << " practises " << game << "\n";
        // A game left through its own exit is back there already.
        if (!first.Showing<MainWindow>()) first.BackToMenu();
        WaitFor(match, "the main window again", [&] { return first.Showing<MainWindow>(); });
        OpenCard(match, first, game);
        // A start scene remembered from an earlier game would end the wait below at once, and
        // clearing after the click could lose the new one.
        first.ForgetScenes();
        first.Click(kCard + "/PracticeButton");
        WaitFor(match, "the start scene of " + std::string(game), [&] { return first.Loaded(scene); });
        Snapshots::TakeIfActive(first.Device(), std::string(game) + "-practice-start");
        const InitGameRequest* record = first.Record();
        // The reverse of the group check: VsComp is set and there is no group id, yet a room must
        // still be named.
        if (!record || !record->VsComp || record->RoomName.empty() || !record->GroupId.empty())
            throw std::runtime_error("the practice record of " + std::string(game) + " is not a practice game's");
        if (!first.CurrentUser() || first.CurrentUser()->UserId != first.Match().userId)
            throw std::runtime_error("the practice record's current user is not " + first.Name());
        std::cout << "  " << SceneTypeName(scene) << ": room " << record->RoomName << ", "
                  << record->UsersSessions.size() << " players\n";
        ++steps;
        // game is a plain character pointer, and comparing it with a literal would compare
        // addresses; the view compares the characters.
        if (std::string_view(game) == "Brixel") {
            std::cout << "lobby: " << first.Name() << " plays the Brixel practice to its result\n";
            PlayPractice(match, first, steps);
        }
    }
}

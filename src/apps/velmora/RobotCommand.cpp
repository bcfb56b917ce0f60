/*
 * Runs one robot account through a whole match: login, catalogue, free table, opponent, fighting
 * scene. The sequence is a single coroutine, Play, started by the RobotPlayer constructor and
 * carried forward by calls to Step. It reports back through _seated, _playing and _error, while
 * success shows as the device having quit. RunRobotCommand steps the robot in a loop, prints each
 * change once and turns the outcome into an exit code.
 */
#include "apps/velmora/RobotCommand.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <thread>

#include "client/catalogue/GamesInfoManager.h"
#include "client/core/ClientConfig.h"
#include "client/core/SceneType.h"
#include "client/fight/FightGameSceneManager.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "engine/Waits.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/TrainingRoomScene.h"

namespace {

// Bounds the wait for an opponent. With the default pollSeconds of 1.0, 600 polls take about ten
// minutes plus the time of the requests; the maxSeconds of RunRobotCommand may end the run sooner.
constexpr int kMaxPolls = 600;

// Runs an operation's task and keeps its reply; none when it never called back.
template <class T>
struct Reply {
    std::optional<T> value;
    // The callback holds a pointer to this Reply, so the Reply must neither move nor die before
    // the task ends. Play keeps each one as a local and awaits its task in the same block.
    auto Callback() {
        return [this](std::optional<T> reply) { value = std::move(reply); };
    }
};

// Gives "The search was refused (code 7: Table full)" for code 7 with that message, and "The
// search was refused (code 7)" when the message is missing or empty.
std::string Refusal(const char* what, ErrorCodes code, const std::optional<std::string>& message) {
    return std::string(what) + " was refused (code " + std::to_string(static_cast<int>(code)) +
           (message && !message->empty() ? ": " + *message : "") + ")";
}

}  // namespace

RobotPlayer::RobotPlayer(Options options) : _options(std::move(options)) {
    engine::DeviceOptions device;
    device.name = "robot-" + _options.userName;
    device.dataDir = _options.dataDir;
    device.settingsFile = _options.settingsFile;
    if (_options.realClock) device.clock = std::make_unique<engine::RealClock>();
    _device = std::make_unique<engine::Device>(std::move(device));
    engine::Device::Scope scope(*_device);
    engine::GameObject* platform = _device->CreateObject("Platform");
    // Play loads another scene later. The platform object has to survive that, since _data is a
    // plain pointer to its component.
    platform->DontDestroyOnLoad();
    _data = &platform->AddComponent<VelmoraDataManager>();
    _device->Scenes().Register(SceneTypeName(SceneType::TrainingRoom), scenes::BuildTrainingRoom);
    // Comes last because Play uses _options, _data and the registered scene.
    _task = _device->StartTask(Play());
}

RobotPlayer::~RobotPlayer() {
    engine::Device::Scope scope(*_device);
    // The coroutine refers to this object and to the device, so it is stopped before the device is
    // destroyed.
    _device->StopTask(_task);
    _device.reset();
}

void RobotPlayer::Step() {
    // Once the game has quit, a further call does nothing.
    if (_device->HasQuit()) return;
    _device->Step();
    engine::web::DeviceWebClient::Of(*_device).Poll(0);
}

bool RobotPlayer::Done() const { return _device->HasQuit(); }

// Each step that fails throws, and the handler at the end turns the exception into _error. Nothing
// is retried: after an error the coroutine is over, and the device keeps running until the caller
// notices Error().
engine::Task RobotPlayer::Play() {
    engine::Device& device = *_device;
    try {
        Reply<ResponseData<AuthenticationResponse>> login;
        auto loginTask = VelmoraServices::Login(_options.userName, _options.password, login.Callback());
        co_await loginTask;
        if (!login.value) throw std::runtime_error("The login got no reply");
        if (login.value->ServerCode != ErrorCodes::GENERAL_OK) {
            throw std::runtime_error(Refusal("The login", login.value->ServerCode, login.value->Message));
        }
        const auto& auth = login.value->Data;
        // An OK code alone is not enough; the two ids dereferenced below must be present as well.
        if (!auth || !auth->Authenticated || !auth->SessionId || !auth->UserData || !auth->UserData->Id) {
            throw std::runtime_error("The login did not authenticate");
        }
        // Must precede the calls below, which pass neither the user id nor the session id
        // themselves.
        VelmoraServices::Inititate(*auth->UserData->Id, *auth->SessionId);

        const ClientConfig config(device);
        GamesInfoManager catalogue("https://" + config.ServerHost(), config.GamesMetadataPort());
        auto catalogueTask = catalogue.LoadGameInfo();
        co_await catalogueTask;
        // Points into the catalogue's own entries, so the catalogue must stay alive and unchanged
        // until InitGameRequest has used it. If two entries carry the name, the last one visited
        // wins.
        const GameInfoMessage* game = nullptr;
        for (const auto& [name, info] : catalogue.GameInfos) {
            if (info.GameName && *info.GameName == _options.gameName) game = &info;
        }
        if (!game || !game->GameId) throw std::runtime_error("The catalogue has no game " + _options.gameName);

        Reply<ResponseData<GameOptionsResponse>> options;
        auto optionsTask = VelmoraServices::GetGameOptions(*game->GameId, MoneyStatus::Real, options.Callback());
        co_await optionsTask;
        // Holds a copy, because value_or yields a temporary list that is gone after the loop. The
        // free table is a two-seat offer with a zero buy-in, yet it is asked for under
        // MoneyStatus::Real, as are the search and the session polls.
        std::optional<GameOptionsMetadata> free;
        if (options.value && options.value->Data) {
            for (const auto& offer : options.value->Data->GamesOptions.value_or(std::vector<GameOptionsMetadata>{})) {
                if (offer.RoomSize == 2 && offer.BuyIn == engine::Decimal()) free = offer;
            }
        }
        if (!free) throw std::runtime_error("The game offers no table without money at stake");

        Reply<ResponseData<SearchOpponentsResponse>> search;
        auto searchTask =
            VelmoraServices::SearchOppopents(free->BuyIn, 2, MoneyStatus::Real, *game->GameId, search.Callback());
        co_await searchTask;
        if (!search.value) throw std::runtime_error("The search got no reply");
        if (search.value->ServerCode != ErrorCodes::GENERAL_OK) {
            throw std::runtime_error(Refusal("The search", search.value->ServerCode, search.value->Message));
        }
        _seated = true;
        device.Log().Info("The robot sits at the free table and waits for an opponent.");

        std::optional<GroupGameSessionMessage> group;
        for (int poll = 0; poll < kMaxPolls && !group; ++poll) {
            Reply<ResponseData<SessionDataResponse>> data;
            auto pollTask = VelmoraServices::GetSessionData(std::nullopt, MoneyStatus::Real, data.Callback());
            co_await pollTask;
            // A poll without a reply or a session counts as "not yet" and is repeated after the
            // pause. Playing ends the loop with a copy of the session, as data lasts for one pass;
            // Canceled ends the whole run.
            if (data.value && data.value->Data && data.value->Data->GroupGameSession) {
                const GroupGameSessionMessage& seat = *data.value->Data->GroupGameSession;
                if (seat.State == GroupGameState::Playing) group = seat;
                if (seat.State == GroupGameState::Canceled) throw std::runtime_error("The game was cancelled");
            }
            if (!group) {
                auto wait = engine::Seconds(_options.pollSeconds);
                co_await wait;
            }
        }
        if (!group) throw std::runtime_error("No opponent came");

        _data->InitGameRequest(*game, *group);
        device.Scenes().LoadScene(SceneTypeName(SceneType::TrainingRoom));
        // Gives the scene load a frame to take effect before its manager is looked up.
        auto loaded = engine::NextFrame();
        co_await loaded;
        auto* scene = device.FindObjectOfType<FightGameSceneManager>();
        if (!scene) throw std::runtime_error("The fighting scene did not load");
        scene->Init();
        _playing = true;
        device.Log().Info("The robot plays its match.");
    } catch (const std::exception& e) {
        _error = e.what();
        device.Log().Error("The robot gave up: " + _error);
    }
}

// Returns 2 when the password variable is unset or empty, 1 when the robot gave up or ran out of
// time, and 0 when the device has quit without an error.
int RunRobotCommand(const std::filesystem::path& settingsFile, const std::filesystem::path& dataDir,
                    const std::string& userName, double maxSeconds) {
    const char* password = std::getenv("VELMORA_ROBOT_PASSWORD");
    if (!password || !*password) {
        std::cout << "robot: set VELMORA_ROBOT_PASSWORD to the robot account's password\n";
        return 2;
    }
    RobotPlayer::Options options;
    options.settingsFile = settingsFile;
    options.dataDir = dataDir;
    options.userName = userName;
    options.password = password;
    options.realClock = true;
    RobotPlayer robot(std::move(options));
    std::cout << "robot " << userName << ": logging in\n";
    // A steady clock keeps the limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    bool announcedSeat = false;
    bool announcedPlay = false;
    while (!robot.Done() && robot.Error().empty() && std::chrono::steady_clock::now() < deadline) {
        robot.Step();
        if (robot.Seated() && !announcedSeat) {
            std::cout << "robot " << userName << ": seated at the free table\n";
            announcedSeat = true;
        }
        if (robot.Playing() && !announcedPlay) {
            std::cout << "robot " << userName << ": playing\n";
            announcedPlay = true;
        }
        // Caps the loop at roughly 60 frames a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // Tested before Done, so an error decides the exit code even if the device has quit too.
    if (!robot.Error().empty()) {
        std::cout << "robot " << userName << ": " << robot.Error() << "\n";
        return 1;
    }
    if (!robot.Done()) {
        std::cout << "robot " << userName << ": no result within " << maxSeconds << " s\n";
        return 1;
    }
    std::cout << "robot " << userName << ": the platform took the result; quitting\n";
    return 0;
}

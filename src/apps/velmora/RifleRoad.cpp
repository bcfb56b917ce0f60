/*
 * Plays two Ravenshot matches in one harness: eve against finn on two devices, then gus alone
 * against the computer. Start puts the scenes and a shooting script on a device; StepUntil then
 * runs the harness until the Seat helpers, which read the game's own display, report a result. The
 * order is fixed: the balances that come with the seating are the baseline for the settlement,
 * which can be checked once both panels show a verdict. A failed check throws before its
 * increment, so steps counts the stages that held.
 */
#include "apps/velmora/RifleRoad.h"

#include "apps/velmora/TwoAtATable.h"
#include "apps/velmora/Snapshots.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/display/UIController.h"
#include "client/ravenshot/match/ScriptedShooter.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/ui/Text.h"
#include "harness/MatchHarness.h"
#include "sandbox/rules/PlatformRules.h"
#include "scenes/GameSceneHost.h"
#include "scenes/RavenshotMatchScene.h"

namespace {

using harness::MatchDevice;

void RegisterRifleScenes(engine::Device& device) {
    device.Scenes().Register(SceneTypeName(SceneType::splash), scenes::BuildRavenshotSplash);
    device.Scenes().Register(SceneTypeName(SceneType::main), scenes::BuildRavenshotMain);
}

// Borrows its device from the harness but owns the scene host, so a Seat can be moved and not
// copied. The host stays null until Start fills it.
struct Seat {
    MatchDevice* device = nullptr;
    std::unique_ptr<scenes::GameSceneHost> host;

    UIController* Display() const { return engine::DeviceInstance<UIController>::Find(device->Device()); }
    // Empty until the end panel is active, so callers can tell "no panel yet" from any verdict
    // text.
    std::string Verdict() const {
        UIController* display = Display();
        if (!display || !display->GameEndMessage || !display->GameEndMessage->ActiveSelf()) return {};
        return display->GameEndText->GetText();
    }
    // An open panel is not enough: while it shows the text for GamesWinningStatus::None the match
    // counts as undecided and the wait goes on.
    bool Decided() const {
        const std::string verdict = Verdict();
        return !verdict.empty() && verdict != UIController::VerdictText(GamesWinningStatus::None);
    }
    // Has no null check of its own, unlike Verdict, so call it once Decided has returned true.
    std::string ScoreLine() const { return Display()->GameEndScoreValue->GetText(); }
    // This device's view of (local, other) regular scores.
    std::pair<float, float> Scores() const {
        // MatchInformation::Instance() takes no device, so the scope selects whose match is read.
        // Without a match both scores come back as -1.
        engine::Device::Scope scope(device->Device());
        MatchInformation* match = MatchInformation::Instance();
        if (!match) return {-1, -1};
        return {match->GetLocalPlayer().CurrentScore, match->GetSecondPlayer().CurrentScore};
    }
};

// One player steers onto the target before each shot; the other fires from the hip at once.
void Start(Seat& seat, bool steady) {
    engine::Device& device = seat.device->Device();
    engine::Device::Scope scope(device);
    ScriptedShooter::Move move;
    if (steady) {
        move.dragSeconds = 2.0;
        move.steerGain = 6.0f;
        move.fireAfter = 2.6;
    } else {
        move.fireAfter = 0.6;
    }
    // The script is set inside this device's scope and before the host is built, so it is in place
    // when the scenes start.
    ScriptedShooter::SetDefaultScript({move});
    seat.host = std::make_unique<scenes::GameSceneHost>(device, SceneType::splash, RegisterRifleScenes);
    seat.host->Start();
}

// The device's last warnings and errors, for a failure's message.
std::string Trouble(MatchDevice& player) {
    // Walks from the newest entry back and puts each line in front of the earlier ones, so the
    // text reads oldest first. Entries below Warning are passed over and do not use up the limit
    // of four: for W1, info, W2, E3, W4, E5 the result is W2, E3, W4, E5.
    std::string out;
    int shown = 0;
    const auto& entries = player.Device().Log().Entries();
    for (auto it = entries.rbegin(); it != entries.rend() && shown < 4; ++it) {
        if (it->level < engine::LogLevel::Warning) continue;
        out = "\n    " + player.Name() + ": " + it->text + out;
        ++shown;
    }
    return out;
}

}  // namespace

void RunRifleRoad(const std::filesystem::path& folder, int& steps) {
    harness::MatchHarness match(harness::MatchOptions{.folder = folder});
    const std::string gameId = GameIdOf(match, "Ravenshot");

    std::cout << "rifle: two players at a Ravenshot table\n";
    std::vector<Seat> seats(2);
    seats[0].device = &match.AddDevice("eve");
    seats[1].device = &match.AddDevice("finn");
    const std::string tag = RoadTag();
    const TwoAtATable seated = SeatTwo(match, *seats[0].device, *seats[1].device, gameId, tag);
    const GroupGameSessionMessage& group = seated.group;
    // Indexed like seats: before[0] belongs to eve and before[1] to finn.
    const std::vector<engine::Decimal>& before = seated.before;
    ++steps;

    std::cout << "rifle: both devices run the rifle scenes and play a whole match by scripted stick input\n";
    Start(seats[0], true);
    Start(seats[1], false);
    bool started = false;
    const bool ended = match.StepUntil(
        [&] {
            // Each host starts at the splash scene, so a second loaded scene means the device has
            // moved on from it. The flag keeps the start snapshot to a single one per device.
            if (!started && seats[0].host->Loaded().size() >= 2 && seats[1].host->Loaded().size() >= 2) {
                started = true;
                for (Seat& s : seats) Snapshots::TakeIfActive(s.device->Device(), "Ravenshot-start");
            }
            // A device whose final report came first shows "pending" until the platform settles.
            return seats[0].Decided() && seats[1].Decided();
        },
        2'000'000);
    if (!ended) {
        throw std::runtime_error("the rifle match never reached its final panel on both devices" +
                                 Trouble(*seats[0].device) + Trouble(*seats[1].device));
    }
    for (Seat& s : seats) Snapshots::TakeIfActive(s.device->Device(), "Ravenshot-result");
    const auto a = seats[0].Scores();
    const auto b = seats[1].Scores();
    for (Seat& s : seats) {
        const auto scores = s.Scores();
        std::cout << "  " << s.device->userName << ": \"" << s.Verdict() << "\", \"" << s.ScoreLine() << "\" ("
                  << scores.first << " to " << scores.second << ")\n";
    }
    // Each pair is (local, other), so the two views must mirror each other: 27 to 24 on one device
    // has to be 24 to 27 on the other. The comparison is exact, with no tolerance for rounding.
    if (a.first != b.second || a.second != b.first) throw std::runtime_error("the two devices disagree on the scores");
    ++steps;

    std::cout << "rifle: the peer settled the game\n";
    const bool tie = seats[0].Verdict() == "It's a draw!";
    if (tie != (seats[1].Verdict() == "It's a draw!")) throw std::runtime_error("only one device shows a draw");
    // Compares two yes-or-no answers, so it throws both when each device claims the win and when
    // neither does. Exactly one "You win!" passes.
    if (!tie && (seats[0].Verdict() == "You win!") == (seats[1].Verdict() == "You win!")) {
        throw std::runtime_error("the two devices show the same verdict");
    }
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const engine::Decimal after = match.Balance(*seats[i].device);
        // With a baseline of 9 and a prize of 1.8, the winner must now hold 10.8 and the loser
        // still 9. In a draw the balances are printed but not checked.
        const engine::Decimal gained = *after.Subtract(before[i]);
        std::cout << "  " << seats[i].device->userName << ": balance " << after.ToString() << " (+" << gained.ToString()
                  << ")\n";
        const bool won = seats[i].Verdict() == "You win!";
        if (won && gained != group.Prize) throw std::runtime_error("the winner's balance did not grow by the prize");
        if (!won && !tie && gained != engine::Decimal()) throw std::runtime_error("the loser's balance changed");
    }
    ++steps;

    MatchDevice& player = match.AddDevice("gus");
    match.SignUp(player, "gus" + tag);
    std::cout << "rifle: " << player.userName << " plays a practice match against the computer\n";
    std::optional<ResponseData<DemoGameMetadataResponse>> practice;
    // Kept apart from practice because a reply may itself be empty: the flag ends the wait, and
    // the test after it then tells an empty reply from a usable one. The callback writes to both
    // locals by reference, so they have to outlive the wait.
    bool answered = false;
    {
        engine::Device::Scope scope(player.Device());
        player.Data().StartTask(VelmoraServices::GetDemoGameMetadata(
            gameId, player.userId, [&](std::optional<ResponseData<DemoGameMetadataResponse>> reply) {
                practice = std::move(reply);
                answered = true;
            }));
    }
    if (!match.StepUntil([&] { return answered; }) || !practice || !practice->Data) {
        throw std::runtime_error("the peer gave no practice game");
    }
    {
        engine::Device::Scope scope(player.Device());
        // The practice game is handed to the data manager before Start brings up the scenes that
        // play it.
        player.Data().InitDemoGameRequest(match.GameInfo(player, gameId), *practice->Data);
    }
    Seat solo{&player, nullptr};
    Start(solo, true);
    bool bannerSeen = false;
    started = false;
    const bool back = match.StepUntil(
        [&] {
            if (!started && solo.host->Loaded().size() >= 2) {
                started = true;
                Snapshots::TakeIfActive(player.Device(), "Ravenshot-practice-start");
            }
            // Latched, because the wait ends on the menu request and not on the banner. The check
            // below needs both: a return to the menu without a result fails too.
            if (UIController* display = solo.Display(); display && display->FinishBannerShown() && !bannerSeen) {
                bannerSeen = true;
                Snapshots::TakeIfActive(player.Device(), "Ravenshot-practice-result");
            }
            return solo.host->MenuRequested();
        },
        2'000'000);
    if (!back || !bannerSeen) {
        throw std::runtime_error("the practice match did not end in its result and the menu" + Trouble(player));
    }
    std::cout << "  the result banner showed and the game asked for the platform's menu\n";
    ++steps;
}

/*
 * Drives one player's client through its interface while a match harness steps the devices. The
 * constructor loads the boot scene, and each call then works under the scope of that player's
 * device. No method of the player steps the match itself, so what a click or a typed text leads to
 * has to be awaited through WaitFor, as LogIn does before and after it sends the credentials.
 */
#include "apps/velmora/ClientPlayer.h"

#include <chrono>

#include "client/ui/account/LoginWindow.h"
#include "client/ui/lobby/MainWindow.h"
#include "scenes/SceneRegistry.h"

ClientPlayer::ClientPlayer(harness::MatchDevice& device) : _device(device) {
    engine::Device::Scope scope(Device());
    _driver = std::make_unique<engine::ui::Driver>(Device());
    scenes::RegisterAll(Device());
    Device().Scenes().LoadScene(scenes::kBootScene);
}

ClientPlayer::~ClientPlayer() {
    engine::Device::Scope scope(Device());
    // Reset by hand because members are destroyed after the body ends, when the scope has already
    // closed.
    _driver.reset();
}

void ClientPlayer::Click(const std::string& path) {
    engine::Device::Scope scope(Device());
    if (!_driver->Click(path)) throw std::runtime_error(Name() + ": nothing took the click on " + path);
}

void ClientPlayer::Type(const std::string& path, const std::string& text) {
    engine::Device::Scope scope(Device());
    _driver->Type(path, text);
}

void ClientPlayer::PressBack() {
    engine::Device::Scope scope(Device());
    _driver->PressBack();
}

std::string ClientPlayer::Read(const std::string& path) {
    engine::Device::Scope scope(Device());
    return _driver->ReadText(path, true);
}

bool ClientPlayer::IsShown(const std::string& path) {
    engine::Device::Scope scope(Device());
    return _driver->IsShown(path);
}

void WaitFor(harness::MatchHarness& match, const std::string& what, const std::function<bool()>& condition,
             double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The deadline is looked at only between batches of up to 200 steps, so a slow batch can
    // overrun it.
    while (!match.StepUntil(condition, 200)) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("timed out waiting for " + what);
    }
    // A condition that stays false makes StepUntil use up its whole allowance.
    match.StepUntil([] { return false; }, 2);
}

void LogIn(harness::MatchHarness& match, ClientPlayer& player) {
    WaitFor(match, player.Name() + "'s login window", [&] { return player.Showing<LoginWindow>(); });
    player.Type("LoginWindow/LoginInput", player.Match().userName);
    player.Type("LoginWindow/PasswordInput", player.Match().password);
    player.Click("LoginWindow/LoginButton");
    WaitFor(match, player.Name() + "'s main window", [&] { return player.Showing<MainWindow>(); });
}

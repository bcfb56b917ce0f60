#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The demo's cashier road, in a client run on the remembered session of the first road: the
// deposit tiles, the bonus package bought and its payment page loaded as the player's browser
// would, the new balance on the next poll, the registration gift claimed with the code sent to
// the phone, a withdrawal of part of the balance, and both in the transaction history.
inline constexpr int kCashierRoadSteps = 7;
inline constexpr const char* kCashierRoadSummary =
    "deposit tiles, bonus package, payment page, new balance, registration gift, withdrawal, history";

// The texts the platform sent to a phone number or mail address, oldest first. The embedded
// platform hands its outbox here; without one the gift step fails.
using OutboxReader = std::function<std::vector<std::string>(const std::string& recipient)>;
void SetCashierRoadOutbox(OutboxReader reader);

// Adds one to steps for each step that held; throws std::runtime_error at the first that did not.
void RunCashierRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir, int& steps);

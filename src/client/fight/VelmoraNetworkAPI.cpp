/*
 * Carries the fighting kit's traffic over the match's room client. Input messages gather in a
 * locked batch that Dispatch sends as one event, while other messages go straight to
 * SendNetworkMessage. Connection and role answers are read from the match manager on each call,
 * and the random seed is read from and written to the room's properties. Without a manager or
 * client the queries return neutral values, but sending throws.
 */
#include "client/fight/VelmoraNetworkAPI.h"

#include <chrono>
#include <stdexcept>

#include "client/fight/FightGameSceneManager.h"
#include "client/fight/GameManager.h"
#include "client/hosting/RealTimeClient.h"
#include "engine/Device.h"

namespace {
constexpr const char* kRandomSeed = "randomSeed";
constexpr const char* kSeedSynchronized = "seedSynchronized";
}  // namespace

// Looked up anew on each call and null without a scene manager, so callers must test it and should
// not keep the pointer.
RealTimeClient* VelmoraNetworkAPI::Client() {
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    return scene ? scene->Client.get() : nullptr;
}

int VelmoraNetworkAPI::Connections() const {
    GameManager* manager = GameManager::Manager();
    if (!manager || !manager->IsConnectedToRoom()) return 0;
    return static_cast<int>(Client()->CurrentRoom()->players.size());
}

bool VelmoraNetworkAPI::Initialize(const std::string& uuid) {
    {
        // The batch is shared under this lock; emptying it here keeps input queued before
        // initialization out of the new run. The inner scope releases the lock before the base
        // class runs.
        std::lock_guard lock(MergedInputBufferMessageLocker);
        MergedInputBufferMessage = kit::fight::MergedInputBufferMessage(-1, {});
    }
    return MultiplayerAPI::Initialize(uuid);
}

kit::fight::NetworkState VelmoraNetworkAPI::GetConnectionState() const {
    GameManager* manager = GameManager::Manager();
    // A match against the computer reports Disconnected even when the room is joined, whereas
    // IsConnected still returns true then.
    if (!manager || !manager->IsConnectedToRoom() || manager->GameSession.VSComp) {
        return kit::fight::NetworkState::Disconnected;
    }
    return manager->GameSession.IsServer() ? kit::fight::NetworkState::Server : kit::fight::NetworkState::Client;
}

int VelmoraNetworkAPI::GetLastPing() const {
    RealTimeClient* client = Client();
    if (!client || !client->IsConnected()) return 0;
    return std::max(0, client->RoundTripTime());
}

bool VelmoraNetworkAPI::SendNetworkMessage(const kit::fight::Bytes& bytes, bool reliable) {
    RealTimeClient* client = Client();
    if (!client) throw std::runtime_error("Error in SendNetworkMessage: no room client");
    realtime::RaiseOptions options;
    options.receivers = realtime::Receivers::Others;
    options.reliable = reliable;
    options.cache = false;
    // Failure reaches the caller only as an exception; the return value is true whenever there is
    // one.
    if (!client->RaiseEvent(VelmoraSyncMessage, realtime::Value(realtime::Bytes(bytes)), options)) {
        client->GetDevice().Log().Error("Error in SendNetworkMessage.");
        throw std::runtime_error("Error in SendNetworkMessage");
    }
    return true;
}

void VelmoraNetworkAPI::QueueInputMessage(kit::fight::InputBufferMessage message) {
    std::lock_guard lock(MergedInputBufferMessageLocker);
    auto& list = MergedInputBufferMessage.Data;
    // With 32 messages held, the 33rd pushes out the oldest and the size stays 32.
    if (list.size() >= MaxBatchMessages) list.erase(list.begin());
    list.push_back(std::move(message));
}

void VelmoraNetworkAPI::Dispatch() {
    GameManager* manager = GameManager::Manager();
    if (!manager || !manager->IsConnectedToRoom()) return;
    std::lock_guard lock(MergedInputBufferMessageLocker);
    if (MergedInputBufferMessage.Data.empty()) return;
    // The clear must follow the send: if the send throws, it is skipped and the batch survives.
    // The lock is held throughout and is not recursive, so nothing called from the send may queue
    // input or read BatchSize on this thread.
    MultiplayerAPI::SendNetworkMessage(MergedInputBufferMessage, false);
    MergedInputBufferMessage.Data.clear();
}

std::size_t VelmoraNetworkAPI::BatchSize() const {
    std::lock_guard lock(MergedInputBufferMessageLocker);
    return MergedInputBufferMessage.Data.size();
}

bool VelmoraNetworkAPI::IsServer() const {
    GameManager* manager = GameManager::Manager();
    return manager && manager->GameSession.IsServer();
}

bool VelmoraNetworkAPI::IsConnected() const {
    GameManager* manager = GameManager::Manager();
    return manager && manager->IsConnectedToRoom();
}

bool VelmoraNetworkAPI::GameStarted() const {
    GameManager* manager = GameManager::Manager();
    return manager && manager->GameStarted;
}

std::optional<std::int32_t> VelmoraNetworkAPI::RoomSeed() const {
    RealTimeClient* client = Client();
    if (!client || !client->CurrentRoom()) return std::nullopt;
    const auto& properties = client->CurrentRoom()->properties;
    auto it = properties.find(kRandomSeed);
    if (it == properties.end()) return std::nullopt;
    // A property of another type counts as no seed rather than being converted.
    if (const auto* seed = it->second.TryGet<std::int32_t>()) return *seed;
    return std::nullopt;
}

bool VelmoraNetworkAPI::RoomSeedSynchronized() const {
    RealTimeClient* client = Client();
    if (!client || !client->CurrentRoom()) return false;
    const auto& properties = client->CurrentRoom()->properties;
    auto it = properties.find(kSeedSynchronized);
    // An absent property and any value other than true both mean not synchronized.
    return it != properties.end() && it->second == realtime::Value(true);
}

void VelmoraNetworkAPI::PublishSeed(std::int32_t seed) {
    if (RealTimeClient* client = Client()) client->SetRoomProperties({{kRandomSeed, realtime::Value(seed)}});
}

void VelmoraNetworkAPI::PublishSeedSynchronized() {
    if (RealTimeClient* client = Client()) client->SetRoomProperties({{kSeedSynchronized, realtime::Value(true)}});
}

std::int32_t VelmoraNetworkAPI::NewSeed() const {
    // 100 ns ticks counted from the first day of year 1.
    constexpr std::int64_t kEpochTicks = 621355968000000000;
    const auto since1970 =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::int64_t ticks = kEpochTicks + since1970 / 100;
    // Going through unsigned types keeps just the low 32 bits, so the seed may be negative. At
    // 10,000,000 ticks a second the value wraps about every 429 seconds.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks)));
}

// Decoding a session-poll reply that carries four players' pictures (about 290 KB of text, every
// 5 seconds while logged in): our record reader against a bare simdjson on-demand walk of the same
// text and against a DOM parse with nlohmann::json.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/Decimal.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"

namespace {

using engine::Decimal;
using engine::json::Field;

struct Money {
    Decimal Available;
    Decimal InPlay;
    std::int32_t MoneyStatus = 0;
    static constexpr auto JsonFields() {
        using R = Money;
        return std::tuple{Field{"Available", &R::Available}, Field{"InPlay", &R::InPlay},
                          Field{"MoneyStatus", &R::MoneyStatus}};
    }
};

struct PlayerSession {
    std::optional<std::string> Country;
    std::int32_t AIDifficulty = 0;
    std::int32_t Index = 0;
    bool CurrentUser = false;
    std::optional<std::vector<std::uint8_t>> Picture;
    bool Ended = false;
    bool WinningStatusMessageShowed = false;
    std::int32_t WinningStatus = 0;
    std::optional<std::string> Id;
    std::optional<std::string> UserId;
    std::optional<std::string> GroupGameId;
    std::optional<std::string> LastUpdateTime;
    std::optional<std::string> TimeLeft;
    bool StartedToPlay = false;
    double Score = 0;
    std::optional<std::string> UserName;
    bool IsComp = false;
    bool IsRobot = false;
    std::int32_t WeakMoveInterval = 0;
    std::int32_t WeakMoveRank = 0;
    static constexpr auto JsonFields() {
        using R = PlayerSession;
        return std::tuple{Field{"Country", &R::Country},
                          Field{"AIDifficulty", &R::AIDifficulty},
                          Field{"Index", &R::Index},
                          Field{"CurrentUser", &R::CurrentUser},
                          Field{"Picture", &R::Picture},
                          Field{"Ended", &R::Ended},
                          Field{"WinningStatusMessageShowed", &R::WinningStatusMessageShowed},
                          Field{"WinningStatus", &R::WinningStatus},
                          Field{"Id", &R::Id},
                          Field{"UserId", &R::UserId},
                          Field{"GroupGameId", &R::GroupGameId},
                          Field{"LastUpdateTime", &R::LastUpdateTime},
                          Field{"TimeLeft", &R::TimeLeft},
                          Field{"StartedToPlay", &R::StartedToPlay},
                          Field{"Score", &R::Score},
                          Field{"UserName", &R::UserName},
                          Field{"IsComp", &R::IsComp},
                          Field{"IsRobot", &R::IsRobot},
                          Field{"WeakMoveInterval", &R::WeakMoveInterval},
                          Field{"WeakMoveRank", &R::WeakMoveRank}};
    }
};

struct GroupInstructions {
    std::optional<std::vector<std::int32_t>> Instructions;
    static constexpr auto JsonFields() { return std::tuple{Field{"Instructions", &GroupInstructions::Instructions}}; }
};

struct GroupGame {
    std::optional<std::string> ServerAddress;
    std::optional<std::string> Region;
    bool Ended = false;
    std::optional<GroupInstructions> GroupGameInstructions;
    Decimal Prize;
    std::optional<std::string> GameId;
    Decimal BuyIn;
    std::int32_t MaxNumberOfPlayers = 0;
    std::int32_t MoneyStatus = 0;
    bool VSComp = false;
    std::optional<std::string> GroupGameId;
    std::int32_t State = 0;
    std::int32_t Enrolled = 0;
    std::optional<std::string> PlayStartDateTime;
    std::optional<std::vector<PlayerSession>> Sessions;
    std::optional<std::string> RoomName;
    std::int32_t PlayerTtl = 0;
    std::int32_t EmptyRoomTtl = 0;
    static constexpr auto JsonFields() {
        using R = GroupGame;
        return std::tuple{Field{"ServerAddress", &R::ServerAddress},
                          Field{"Region", &R::Region},
                          Field{"Ended", &R::Ended},
                          Field{"GroupGameInstructions", &R::GroupGameInstructions},
                          Field{"Prize", &R::Prize},
                          Field{"GameId", &R::GameId},
                          Field{"BuyIn", &R::BuyIn},
                          Field{"MaxNumberOfPlayers", &R::MaxNumberOfPlayers},
                          Field{"MoneyStatus", &R::MoneyStatus},
                          Field{"VSComp", &R::VSComp},
                          Field{"GroupGameId", &R::GroupGameId},
                          Field{"State", &R::State},
                          Field{"Enrolled", &R::Enrolled},
                          Field{"PlayStartDateTime", &R::PlayStartDateTime},
                          Field{"Sessions", &R::Sessions},
                          Field{"RoomName", &R::RoomName},
                          Field{"PlayerTtl", &R::PlayerTtl},
                          Field{"EmptyRoomTtl", &R::EmptyRoomTtl}};
    }
};

struct OnlineUsersInfo {
    std::optional<std::string> GameId;
    std::int32_t OnlineUsers = 0;
    static constexpr auto JsonFields() {
        using R = OnlineUsersInfo;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"OnlineUsers", &R::OnlineUsers}};
    }
};

struct SessionReply {
    std::optional<GroupGame> GroupGameSession;
    std::optional<Money> RealMoneyStatus;
    std::optional<std::vector<OnlineUsersInfo>> GamesOnlineUsersInfo;
    bool IsDepositGiftAllowed = false;
    double RegistrationGift = 0;
    static constexpr auto JsonFields() {
        using R = SessionReply;
        return std::tuple{Field{"GroupGameSession", &R::GroupGameSession},
                          Field{"RealMoneyStatus", &R::RealMoneyStatus},
                          Field{"GamesOnlineUsersInfo", &R::GamesOnlineUsersInfo},
                          Field{"IsDepositGiftAllowed", &R::IsDepositGiftAllowed},
                          Field{"RegistrationGift", &R::RegistrationGift}};
    }
};

struct Envelope {
    std::optional<SessionReply> Data;
    std::int32_t ServerCode = 0;
    std::optional<std::string> Message;
    static constexpr auto JsonFields() {
        using R = Envelope;
        return std::tuple{Field{"Data", &R::Data}, Field{"ServerCode", &R::ServerCode}, Field{"Message", &R::Message}};
    }
};

std::string MakeReply() {
    Envelope envelope;
    envelope.ServerCode = 1;
    envelope.Message = "";
    SessionReply& reply = envelope.Data.emplace();
    reply.RealMoneyStatus = Money{Decimal::Parse("125.50").value(), Decimal::Parse("10.00").value(), 2};
    reply.GamesOnlineUsersInfo = std::vector<OnlineUsersInfo>{{"A1B2", 14}, {"C3D4", 3}, {"E5F6", 0}};
    reply.RegistrationGift = 5;
    GroupGame& game = reply.GroupGameSession.emplace();
    game.ServerAddress = "127.0.0.1:5055";
    game.Region = "eu";
    game.GroupGameInstructions = GroupInstructions{std::vector<std::int32_t>{3, 987654321}};
    game.Prize = Decimal::Parse("7.20").value();
    game.BuyIn = Decimal::Parse("2.50").value();
    game.GameId = "9F0C2D4E-1A2B-4C3D-8E9F-0A1B2C3D4E5F";
    game.GroupGameId = "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0";
    game.MaxNumberOfPlayers = 4;
    game.State = 2;
    game.Enrolled = 4;
    game.PlayStartDateTime = "2024-05-01T10:00:00";
    game.RoomName = "room-42";
    game.PlayerTtl = 10000;
    game.EmptyRoomTtl = 5000;
    std::uint32_t seed = 7;
    auto& sessions = game.Sessions.emplace();
    for (int i = 0; i < 4; ++i) {
        PlayerSession player;
        player.Country = "IL";
        player.Index = i;
        player.CurrentUser = i == 0;
        player.UserName = "player" + std::to_string(i);
        player.UserId = "00000000-0000-0000-0000-00000000000" + std::to_string(i);
        player.LastUpdateTime = "2024-05-01T10:01:00";
        player.Score = 1234.5 * i;
        std::vector<std::uint8_t>& picture = player.Picture.emplace(20 * 1024);
        for (std::uint8_t& byte : picture) {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(seed >> 24);
        }
        sessions.push_back(std::move(player));
    }
    return engine::json::Encode(envelope);
}

const std::string& Reply() {
    static const std::string text = MakeReply();
    return text;
}

void DecodeRecords(benchmark::State& state) {
    const std::string& text = Reply();
    for (auto _ : state) {
        auto result = engine::json::Decode<Envelope>(text);
        if (!result.Decoded()) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Touches every value once, knowing nothing of the records.
bool Walk(simdjson::ondemand::value value, std::uint64_t& sink) {
    simdjson::ondemand::json_type type{};
    if (value.type().get(type)) {
        return false;
    }
    switch (type) {
    case simdjson::ondemand::json_type::object: {
        simdjson::ondemand::object object;
        if (value.get_object().get(object)) {
            return false;
        }
        for (auto entry : object) {
            simdjson::ondemand::field field;
            std::string_view key;
            if (std::move(entry).get(field) || field.unescaped_key().get(key)) {
                return false;
            }
            sink += key.size();
            if (!Walk(field.value(), sink)) {
                return false;
            }
        }
        return true;
    }
    case simdjson::ondemand::json_type::array: {
        simdjson::ondemand::array array;
        if (value.get_array().get(array)) {
            return false;
        }
        for (auto element : array) {
            simdjson::ondemand::value item;
            if (element.get(item) || !Walk(item, sink)) {
                return false;
            }
        }
        return true;
    }
    case simdjson::ondemand::json_type::number: {
        simdjson::ondemand::number number;
        if (value.get_number().get(number)) {
            return false;
        }
        sink += number.is_double() ? static_cast<std::uint64_t>(number.get_double())
                                   : (number.is_uint64() ? number.get_uint64() : static_cast<std::uint64_t>(number.get_int64()));
        return true;
    }
    case simdjson::ondemand::json_type::string: {
        std::string_view text;
        if (value.get_string().get(text)) {
            return false;
        }
        sink += text.size();
        return true;
    }
    case simdjson::ondemand::json_type::boolean: {
        bool flag = false;
        if (value.get_bool().get(flag)) {
            return false;
        }
        sink += flag;
        return true;
    }
    case simdjson::ondemand::json_type::null: {
        bool isNull = false;
        return !value.is_null().get(isNull) && isNull;
    }
    }
    return false;
}

void BareSimdjsonWalk(benchmark::State& state) {
    const std::string& text = Reply();
    simdjson::padded_string padded(text);
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        simdjson::ondemand::document document;
        simdjson::ondemand::value root;
        std::uint64_t sink = 0;
        if (parser.iterate(padded).get(document) || document.get_value().get(root) || !Walk(root, sink)) {
            state.SkipWithError("walk failed");
            break;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void NlohmannParse(benchmark::State& state) {
    const std::string& text = Reply();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(DecodeRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSimdjsonWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMicrosecond);

// Decoding a session-poll reply that carries four players' pictures (about 290 KB of text, every
// 5 seconds while logged in): our record reader against a bare simdjson on-demand walk of the same
// text and against a DOM parse with nlohmann::json.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/Decimal.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "client/services/ResponseData.h"
#include "client/services/SessionDataResponse.h"

namespace {

using engine::Decimal;

std::string MakeReply() {
    ResponseData<SessionDataResponse> envelope;
    envelope.ServerCode = ErrorCodes::GENERAL_OK;
    envelope.Message = "";
    SessionDataResponse& reply = envelope.Data.emplace();
    RealMoneyStatus& money = reply.RealMoneyStatus.emplace();
    money.Available = Decimal::Parse("125.50").value();
    money.InPlay = Decimal::Parse("10.00").value();
    money.MoneyStatus = MoneyStatus::Real;
    reply.GamesOnlineUsersInfo = std::vector<GameOnlineUsersInfoMessage>{{"A1B2", 14}, {"C3D4", 3}, {"E5F6", 0}};
    reply.RegistrationGift = 5;
    GroupGameSessionMessage& game = reply.GroupGameSession.emplace();
    game.ServerAddress = "127.0.0.1:5055";
    game.Region = "eu";
    game.GroupGameInstructions = GroupGameInstructionsMessage{std::vector<std::int32_t>{3, 987654321}};
    game.Prize = Decimal::Parse("7.20").value();
    game.BuyIn = Decimal::Parse("2.50").value();
    game.GameId = "9F0C2D4E-1A2B-4C3D-8E9F-0A1B2C3D4E5F";
    game.GroupGameId = "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0";
    game.MaxNumberOfPlayers = 4;
    game.State = GroupGameState::Playing;
    game.Enrolled = 4;
    game.PlayStartDateTime = "2024-05-01T10:00:00";
    game.RoomName = "room-42";
    game.PlayerTtl = 10000;
    game.EmptyRoomTtl = 5000;
    std::uint32_t seed = 7;
    auto& sessions = game.Sessions.emplace();
    for (int i = 0; i < 4; ++i) {
        GroupGameUserSessionMessage player;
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
        auto result = engine::json::Decode<ResponseData<SessionDataResponse>>(text);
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
            sink += number.is_double()
                        ? static_cast<std::uint64_t>(number.get_double())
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

}  // namespace

BENCHMARK(DecodeRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSimdjsonWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMicrosecond);

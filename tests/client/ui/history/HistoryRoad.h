#pragma once

// The menu scene against the local peer, logged in, with the peer's history pages answered by the
// test: what the game-history and result windows' tests start from.

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "client/ui/account/MenuRoad.h"
#include "client/ui/history/GameStatisticWindow.h"
#include "support/WebTestSupport.h"

namespace historytest {

inline const std::string kWindow = "GameStatisticWindow/";
inline const std::string kRows = "GameStatisticWindow/Viewport/RootItem/";
inline const std::string kPager = "GameStatisticWindow/Paginator/";

// One player of a group game.
inline nlohmann::json Player(const std::string& name, double score, int status, bool current,
                             const std::string& country = "DE") {
    return {{"UserName", name},       {"Score", score},     {"WinningStatus", status},
            {"CurrentUser", current}, {"Country", country}, {"Ended", true}};
}

// A number written as "#1.80#" goes out as the number 1.80, its scale kept (the JSON library would
// write 1.8).
inline nlohmann::json Group(const nlohmann::json& players, const char* prize = "1.80") {
    return {{"GroupGameId", "GG-1"}, {"Prize", std::string("#") + prize + "#"}, {"Sessions", players}};
}

// A history record; n tells the records of a page apart.
inline nlohmann::json Record(int n, int status = 2) {
    return {{"GameName", "Brixel"},
            {"GameId", "G-" + std::to_string(n)},
            {"DateTime", "2026-12-29 10:" + std::to_string(10 + n)},
            {"WinningStatus", status},
            {"BuyIn", 1},
            {"TablePrize", 1.8},
            {"UserProfit", -1},
            {"RoomSize", 2},
            {"AccountStateAfter", "9.00"},
            {"GroupGameSessionMessage",
             Group({Player("me" + std::to_string(n), 120, 2, true), Player("other", 80, 1, false)})}};
}

inline sandbox::Reply Enveloped(const nlohmann::json& data, int code = 1) {
    const std::string body = nlohmann::json{{"Data", data}, {"ServerCode", code}, {"Message", ""}}.dump();
    return sandbox::Reply{200, std::regex_replace(body, std::regex("\"#([-0-9.]+)#\""), "$1")};
}

// Holds the calls that wait on it; opens when the test ends, so no server thread stays waiting.
struct Hold : support::Gate {
    ~Hold() { Open(); }
};

class HistoryRoad : public accounttest::MenuRoad {
public:
    // The peer answers each history page from a history of `total` records.
    void SetTotal(int total) {
        std::lock_guard lock(_mutex);
        _total = total;
        _reply.reset();
    }
    // Or answers every page with this reply.
    void SetReply(sandbox::Reply reply) {
        std::lock_guard lock(_mutex);
        _reply = std::move(reply);
    }
    // The StartIndex of every page asked for so far.
    std::vector<int> Starts() {
        std::lock_guard lock(_mutex);
        return _starts;
    }
    // Page requests wait on this while held.
    void HoldPages(Hold* hold) {
        std::lock_guard lock(_mutex);
        _hold = hold;
    }
    bool PageWaiting() {
        std::lock_guard lock(_mutex);
        return _waiting;
    }

    void LogInAndOpen() {
        peer.AddUser("annabel");
        requests = &Count(sandbox::kGamesMetadataService, "GetGamesSessionsHistory",
                          [this](const sandbox::Call& call, const sandbox::Handler&) { return Answer(call); });
        Start();
        LogIn("annabel", accounttest::Peer::kPassword, false);
        ASSERT_TRUE(Showing<MainWindow>());
        OpenFromMain();
    }
    void OpenFromMain() {
        Click("MainWindow/Header/AccountMenuButton");
        Click("MainWindow/AccountMenu/StatisticsButton");
        ASSERT_TRUE(Showing<GameStatisticWindow>());
    }
    // Home, then the history again.
    void Reopen() {
        Click(kWindow + "HomeButton");
        ASSERT_TRUE(Showing<MainWindow>());
        OpenFromMain();
    }

    GameStatisticWindow& History() { return Window<GameStatisticWindow>(); }
    std::size_t Rows() { return History().Items().size(); }
    bool Enabled(const std::string& button) { return Interactable(kPager + button); }
    // First, previous, next, last.
    std::vector<bool> Buttons() {
        return {Enabled("FirstPage"), Enabled("PrevPage"), Enabled("NextPage"), Enabled("LastPage")};
    }

    std::atomic<int>* requests = nullptr;

private:
    std::optional<sandbox::Reply> Answer(const sandbox::Call& call) {
        const nlohmann::json request = nlohmann::json::parse(call.body, nullptr, false);
        const int start = request.is_object() ? request["Data"].value("StartIndex", -1) : -1;
        const int size = request.is_object() ? request["Data"].value("PageSize", 0) : 0;
        Hold* hold = nullptr;
        {
            std::lock_guard lock(_mutex);
            _starts.push_back(start);
            hold = _hold;
            _waiting = hold != nullptr;
        }
        if (hold) hold->Wait();
        std::lock_guard lock(_mutex);
        _waiting = false;
        if (_reply) return *_reply;
        nlohmann::json items = nlohmann::json::array();
        for (int i = start; i < _total && i < start + size; ++i) items.push_back(Record(i));
        return Enveloped({{"GameSessionHistoryItems", items}, {"TotalNumOfRecords", _total}});
    }

    std::mutex _mutex;
    int _total = 0;
    std::optional<sandbox::Reply> _reply;
    std::vector<int> _starts;
    Hold* _hold = nullptr;
    bool _waiting = false;
};

}  // namespace historytest

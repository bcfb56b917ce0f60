/*
 * Wires the parts of the platform together and stands between them and whatever brings in
 * requests. The constructor checks the options and builds the parts on one shared context; Install
 * then turns a table of service and operation names into routes that call those parts, and
 * Uninstall takes the same routes out again. Page, PostPage, RoomQuestion and StaticMap don't go
 * through the route table: they pick an answer from the path or key they are given. The rules
 * themselves live in the parts, so little is decided here beyond who answers and what a failure
 * looks like.
 */
#include "sandbox/rules/PlatformRules.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <stdexcept>

#include "sandbox/PlatformServer.h"
#include "sandbox/Secrets.h"

namespace sandbox {

namespace {

// Runs while the argument for the context is being evaluated, so bad options throw before the
// context exists. Zero is accepted for both amounts: 0 cents passes, while -1 cent or an amount
// ToCents can't convert throws. The result is the very object passed in, not a copy.
const RulesOptions& Checked(const RulesOptions& options) {
    for (const auto* amount : {&options.registrationGift, &options.minimumWithdrawal}) {
        const auto cents = ToCents(*amount);
        if (!cents || *cents < 0) {
            throw std::runtime_error("amounts of the platform must be whole cents, not " + amount->ToString());
        }
    }
    if (!options.clock) {
        throw std::runtime_error("the platform needs a clock");
    }
    return options;
}

}  // namespace

// Members are initialized in the order the class declares them, whatever the order of this list.
// GroupGames keeps references to the context, catalogue, wallet and accounts, so those must be
// declared ahead of _games, and _games ahead of _rooms.
PlatformRules::PlatformRules(Database& db, RulesOptions options)
    : _context(db, Checked(options)),
      _catalogue(_context),
      _wallet(_context),
      _accounts(_context, _wallet),
      _cashier(_context, _catalogue, _wallet, _accounts),
      _games(_context, _catalogue, _wallet, _accounts),
      _rooms(_context, _accounts, _games),
      _mapKey(secrets::RandomToken(16)) {
    // The picture is read once, as raw bytes. A missing file doesn't throw: the stream yields
    // nothing, _mapPicture stays empty and StaticMap answers 404. A file replaced later isn't
    // picked up by this object.
    std::ifstream in(_context.Options().assetsDir / "maps" / "staticmap.png", std::ios::binary);
    _mapPicture.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Reply PlatformRules::StaticMap(std::string_view key) const {
    // The key is compared first, so a caller with a wrong key gets 403 whether or not a picture
    // was loaded. The key is drawn anew for each PlatformRules, so one handed out by an earlier
    // instance no longer matches.
    if (key != _mapKey) {
        return Reply{403, "unknown map key\n", "text/plain"};
    }
    if (_mapPicture.empty()) {
        return Reply{404, "no map picture\n", "text/plain"};
    }
    return Reply{200, _mapPicture, "image/png"};
}

// The routes hold references to the parts of this object, so it must stay alive and in place until
// Uninstall has run on the same table.
void PlatformRules::Install(RouteTable& routes) {
    struct Entry {
        const char* service;
        const char* operation;
        std::function<Reply(const Call&)> handler;
    };
    // Capturing part by reference binds to the member object passed in, not to something that ends
    // with this call. Because part is const, only const methods can be listed below.
    auto bind = [](const auto& part, auto member) {
        return [&part, member](const Call& call) { return (part.*member)(call); };
    };
    // The strings are the names requests are routed by and are independent of the method pointers
    // beside them, so renaming a method leaves its route unchanged. One service may be shared
    // between parts, as the metadata service is by _catalogue and _games.
    const Entry entries[] = {
        {kAccountsService, "Authenticate", bind(_accounts, &Accounts::Authenticate)},
        {kAccountsService, "RegisterUser", bind(_accounts, &Accounts::RegisterUser)},
        {kAccountsService, "EndSessions", bind(_accounts, &Accounts::EndSessions)},
        {kAccountsService, "IsUserNameAvailable", bind(_accounts, &Accounts::IsUserNameAvailable)},
        {kAccountsService, "IsMailAvailable", bind(_accounts, &Accounts::IsMailAvailable)},
        {kAccountsService, "SendResetPasswordMail", bind(_accounts, &Accounts::SendResetPasswordMail)},
        {kAccountsService, "UpdateShowWelcomeMessage", bind(_accounts, &Accounts::UpdateShowWelcomeMessage)},
        {kAccountsService, "UpdateUserEmail", bind(_accounts, &Accounts::UpdateUserEmail)},
        {kAccountsService, "UpdateUserImage", bind(_accounts, &Accounts::UpdateUserImage)},
        {kAccountsService, "UpdateUserPassword", bind(_accounts, &Accounts::UpdateUserPassword)},

        {kGamesMetadataService, "GetGeneralAssetInfo", bind(_catalogue, &Catalogue::GetGeneralAssetInfo)},
        {kGamesMetadataService, "GetGamesInfo", bind(_catalogue, &Catalogue::GetGamesInfo)},
        {kGamesMetadataService, "GetGameOptions", bind(_catalogue, &Catalogue::GetGameOptions)},
        {kGamesMetadataService, "GetDemoGameMetadata", bind(_games, &GroupGames::GetDemoGameMetadata)},
        {kGamesMetadataService, "GetSessionData", bind(_games, &GroupGames::GetSessionData)},
        {kGamesMetadataService, "UpdateSession", bind(_games, &GroupGames::UpdateSession)},
        {kGamesMetadataService, "AbandonGame", bind(_games, &GroupGames::AbandonGame)},
        {kGamesMetadataService, "KillGamesSessions", bind(_games, &GroupGames::KillGamesSessions)},
        {kGamesMetadataService, "GetGamesSessionsHistory", bind(_games, &GroupGames::GetGamesSessionsHistory)},
        {kGamesMetadataService, "UpdateWinningMessageShowedFlag",
         bind(_games, &GroupGames::UpdateWinningMessageShowedFlag)},

        {kGamesService, "SearchOpponents", bind(_games, &GroupGames::SearchOpponents)},
        {kGamesService, "UnregisterFromGroupGame", bind(_games, &GroupGames::UnregisterFromGroupGame)},

        {kMoneyService, "GetCashierParameters", bind(_cashier, &Cashier::GetCashierParameters)},
        {kMoneyService, "AddPendingWithdrawTransaction", bind(_cashier, &Cashier::AddPendingWithdrawTransaction)},
        {kMoneyService, "GetRealMoneyPackages", bind(_cashier, &Cashier::GetRealMoneyPackages)},
        {kMoneyService, "PreProcessTransaction", bind(_cashier, &Cashier::PreProcessTransaction)},
        {kMoneyService, "GetDepositTransactionsHistory", bind(_cashier, &Cashier::GetDepositTransactionsHistory)},
        {kMoneyService, "GetWithdrawTransactionHistory", bind(_cashier, &Cashier::GetWithdrawTransactionHistory)},
        {kMoneyService, "SendGiftVerificationCode", bind(_cashier, &Cashier::SendGiftVerificationCode)},
        {kMoneyService, "VerifyGiftCode", bind(_cashier, &Cashier::VerifyGiftCode)},
    };
    for (const Entry& entry : entries) {
        _installed.emplace_back(entry.service, entry.operation);
        // The handler and its log name are copied into the route, since the table of entries is
        // gone once Install returns.
        routes.Route(entry.service, entry.operation,
                     [handler = entry.handler,
                      name = std::string(entry.service) + "/" + entry.operation](const Call& call) -> Reply {
                         try {
                             return handler(call);
                         } catch (const std::exception& e) {
                             // The reason stays here; the caller learns only that it failed.
                             std::fprintf(stderr, "velmora-sandbox: %s failed: %s\n", name.c_str(), e.what());
                             Reply reply = Refused(codes::kGeneralError, "Internal error");
                             // Replaces whatever status Refused chose, so an exception is reported
                             // as 500 while the body still carries the general error code.
                             reply.status = 500;
                             return reply;
                         }
                     });
    }
}

// Clearing the list makes a second call do nothing.
void PlatformRules::Uninstall(RouteTable& routes) {
    for (const auto& [service, operation] : _installed) {
        routes.Remove(service, operation);
    }
    _installed.clear();
}

// Prefixes are cut off before the rest is passed on: "/images/a.png" asks the catalogue for
// "a.png". "/images" without the final slash matches no prefix and ends in the 404. The token
// matters only to the payment and password pages.
Reply PlatformRules::Page(std::string_view path, std::string_view token) const {
    constexpr std::string_view kImages = "/images/";
    constexpr std::string_view kBundles = "/bundles/";
    if (path.starts_with(kImages)) {
        return _catalogue.Picture(path.substr(kImages.size()));
    }
    if (path.starts_with(kBundles)) {
        return _bundles.Serve(path.substr(kBundles.size()));
    }
    if (path == "/pay") {
        return _cashier.PaymentPage(token);
    }
    if (path == "/reset-password") {
        return _accounts.ResetPasswordPage(token);
    }
    if (path == "/support-chat") {
        return Reply{200, "The Velmora support team answers here.\n", "text/plain; charset=utf-8"};
    }
    if (path == "/update") {
        return Reply{200, "The latest Velmora client is " + _context.Options().mobileVersion + ".\n",
                     "text/plain; charset=utf-8"};
    }
    if (path == "/withdrawals") {
        return Reply{200,
                     "Withdrawals are paid to the mail address of the request once they have been checked. "
                     "Until then the amount is held and shows as a pending withdrawal.\n",
                     "text/plain; charset=utf-8"};
    }
    return Reply{404, "no such page\n", "text/plain"};
}

// Takes the submitted form of the page that Page shows under the same path; other paths get 404.
Reply PlatformRules::PostPage(std::string_view path, std::string_view token, std::string_view password) const {
    if (path == "/reset-password") {
        return _accounts.ResetPassword(token, password);
    }
    return Reply{404, "no such page\n", "text/plain"};
}

// An unknown path is a 404 and an exception a 500, so the two can be told apart. The log prints
// the path with an explicit length because a string_view needn't end in a null character.
Reply PlatformRules::RoomQuestion(std::string_view path, std::string_view body) const {
    try {
        if (path == "/room/authenticate") {
            return _rooms.Authenticate(body);
        }
        if (path == "/room/admit") {
            return _rooms.Admit(body);
        }
        return Reply{404, "no such question\n", "text/plain"};
    } catch (const std::exception& e) {
        // The body carries a session id: only the reason is written, never the request.
        std::fprintf(stderr, "velmora-sandbox: %.*s failed: %s\n", static_cast<int>(path.size()), path.data(),
                     e.what());
        return Reply{500, "the question failed\n", "text/plain"};
    }
}

}  // namespace sandbox

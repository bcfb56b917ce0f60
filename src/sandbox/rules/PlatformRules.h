#pragma once

// The rules of the local platform, in short. They are ours, kept small, but they behave as a
// real platform would:
//
// Accounts
// - Registration needs a free name and a free mail address (both kept as typed), a password
//   of 6 to 256 characters (characters, not bytes), and logs the user in. Names are compared
//   under Unicode's simple case folding ("Ärger" is "ärger", the Kelvin sign is "k"), mail
//   addresses without regard to ASCII case. A name may not start or end with white space, so
//   "alice " cannot pass for "alice". A picture is at most 256 KiB.
// - Passwords are kept as salted PBKDF2-SHA256 hashes; session ids, payment and reset tokens
//   and gift codes only as SHA-256 digests.
// - Login by name and password or by an earlier session id; each login opens a new session,
//   "EndSessions" (logout) ends one. A changed password ends the user's other sessions, a
//   reset ends all of them. A session lives for the session lifetime (a day unless set).
// - Logins by name and password are counted per account: five go ahead at once, then each
//   must wait 1 s, 2 s, 4 s ... up to 15 minutes after the one before (code 6, saying how long),
//   whether its password is right or not. A login that succeeds, or a quiet day, forgets them.
// - Every operation that acts for a user needs the id headers of one of that user's live
//   sessions, and the user the request names must be that user; otherwise code 5. The
//   default ids are no session at all.
// - The profile changes (picture, mail address, password) each need the current password (code
//   601 otherwise); a new address must be free and valid, a new password follows the rule above,
//   a picture is not empty and at most the largest picture. The country is never changed.
// - Password-reset mails and gift codes are written to the outbox table instead of being sent.
//
// Catalogue (assets/sandbox/catalogue.json)
// - Four games with their tables (buy-in, room size, prize), time limits, realtime application
//   id and room lifetimes; pictures served from /images/ on the plain-HTTP port.
// - The announced mobile version and the room server's address are settings of the peer.
//
// Money (whole cents in the database, decimals of scale 2 on the wire)
// - A deposit: "PreProcessTransaction" returns the address of the peer's payment page, served
//   over TLS on the money service's port, with a one-time token; loading it credits the package's price, plus its bonus while the deposit
//   bonus is offered: until the first deposit has gone through. The packages show the bonus
//   only to a player to whom it is offered.
// - A withdrawal request of at least the minimum takes the amount from the available money at
//   once, in one transaction (two requests for the whole balance at once: one is refused), and
//   stays pending.
// - The registration gift (once per user) is credited when the code sent to the phone is
//   entered; five wrong entries use a code up. Three codes may be asked for at once, then each
//   request waits 1, 2, 4 ... minutes, up to a day, after the one before (code 2).
//
// Group games
// - "SearchOpponents" seats the player at the oldest open group of that game, buy-in and room
//   size (or opens one) and moves the buy-in from available to in-play. Searching again for
//   the same table keeps the seat and the charge; a player seated elsewhere is refused.
// - The group starts ("Playing", a room name, the room server's address) when it is full.
//   Before that "UnregisterFromGroupGame" gives the seat and the buy-in back.
// - The session poll carries the group the user is registered for or playing: its players in
//   seat order, the asking user's entry flagged current, each marked as started once its first
//   score report has come.
// - "UpdateSession" records a player's score; the game ends when every player has finished
//   or abandoned, or when its start and play time limits have passed. Then the highest score
//   among the players who played and did not abandon takes the prize (a tie shares it, odd
//   cents to the lower indices), the others lose, and each player gets a history row. When
//   nobody played, the game is cancelled and every buy-in is refunded.
// - "GetGamesSessionsHistory" pages the history, newest first, up to 100 games a page; each
//   game names its players with their pictures, but a page carries at most 1 MiB of pictures
//   (the newest games' first; the players after that go without).
// - "UpdateWinningMessageShowedFlag" marks a player's game session (its id in the group game's
//   players) as one whose result was shown; only that player may mark it.
// - "AbandonGame" ends that player's part as a loss; "KillGamesSessions" (after each login)
//   gives back a waiting seat and abandons a running game.
// - A practice game ("GetDemoGameMetadata") is a room of its own for the player (and the
//   computer in the two-player games), on the room server the group games use; it is never
//   settled and moves no money.
// - Robot accounts (rules/Robots.h) are marked with a computer-control level of 0 to 5; their
//   sessions in a group carry IsRobot and that level. A robot is seated only at a table without
//   money at stake (buy-in 0, prize 0: the fighting game offers one), never at one with a buy-in.
//
// Scene bundles (rules/Bundles.h)
// - "/bundles/Android" is the manifest (each bundle's SHA-256); "/bundles/Brixel/brixel" and
//   "/bundles/Brixel/brixelscene" are Brixel's content and scene bundles, the scene being the
//   client's bundle arcade. A new version is published by changing the content bundle.
//
// Pages
// - "/maps/api/staticmap" serves one map picture (assets/sandbox/maps/staticmap.png) to whoever
//   sends the map key of this run, which the client settings carry; "/support-chat" is the
//   support chat's page. The support mail address is the peer's own.
//
// Rooms (asked by the room server on the plain-HTTP port)
// - "/room/authenticate": whether a session id is a live session of the user id; the answer
//   may be kept for the session's remaining life, at most an hour.
// - "/room/admit": a room the platform named (a group game's, a practice game's) admits only
//   the users seated in it; a room of any other name admits everyone.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sandbox/RouteTable.h"
#include "sandbox/rules/Accounts.h"
#include "sandbox/rules/Bundles.h"
#include "sandbox/rules/Cashier.h"
#include "sandbox/rules/Catalogue.h"
#include "sandbox/rules/GroupGames.h"
#include "sandbox/rules/RoomAccess.h"
#include "sandbox/rules/RulesContext.h"
#include "sandbox/rules/Wallet.h"

namespace sandbox {

class PlatformRules {
public:
    // Reads the catalogue; throws std::runtime_error when it cannot.
    PlatformRules(Database& db, RulesOptions options);

    // "http://127.0.0.1:<port>" of the plain-HTTP pages; set before serving.
    void SetPageBase(std::string base) { _context.SetPageBase(std::move(base)); }

    // Every operation of the four services; Uninstall takes them out again before the rules go.
    void Install(RouteTable& routes);
    void Uninstall(RouteTable& routes);

    Accounts& Users() { return _accounts; }
    Cashier& Money() { return _cashier; }
    GroupGames& Groups() { return _games; }
    const Catalogue& Catalog() const { return _catalogue; }
    sandbox::Bundles& SceneBundles() { return _bundles; }

    // The pages of the plain-HTTP port: GET with the "token" of the address, POST with the
    // "token" and "password" of the form. The reply's status says whether there is such a page.
    Reply Page(std::string_view path, std::string_view token) const;
    Reply PostPage(std::string_view path, std::string_view token, std::string_view password) const;
    // GET "/maps/api/staticmap": the peer's one map picture, for the map key it wrote into the
    // client settings (403 for any other key).
    Reply StaticMap(std::string_view key) const;
    const std::string& MapKey() const { return _mapKey; }
    // The room server's questions: POST "/room/authenticate" and "/room/admit" with a JSON body.
    Reply RoomQuestion(std::string_view path, std::string_view body) const;

private:
    RulesContext _context;
    Catalogue _catalogue;
    Wallet _wallet;
    Accounts _accounts;
    Cashier _cashier;
    GroupGames _games;
    RoomAccess _rooms;
    std::vector<std::pair<std::string, std::string>> _installed;
    Bundles _bundles;
    std::string _mapKey;
    std::string _mapPicture;
};

}  // namespace sandbox

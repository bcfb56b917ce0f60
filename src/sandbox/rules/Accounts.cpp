/*
 * Keeps the users, sessions, password_resets and outbox tables behind registration, login, profile
 * changes and password resets. Requests that act for a user pass through ForUser, which runs
 * ActingUser against the sessions table, and the mail, picture and password updates add a check of
 * the old password through ProfileUpdate. Registration and password reset check the input, then
 * compute the slow hash, and only then open the transaction that looks for conflicts and writes.
 * The sessions and password_resets tables hold digests of the ids and tokens, so a lookup first
 * digests the value it was given. Throttle counts login tries in memory of the user they aim at.
 */
#include "sandbox/rules/Accounts.h"

#include <algorithm>
#include <stdexcept>

#include "sandbox/Guid.h"
#include "sandbox/Secrets.h"
#include "sandbox/rules/UnicodeText.h"
#include "sandbox/wire/AccountMessages.h"

namespace sandbox {

namespace {

// Counted in bytes, since ValidName compares name.size(): 64 ASCII letters fit, but only 32
// letters that take two bytes in UTF-8, such as "é".
constexpr std::size_t kLongestName = 64;
constexpr std::size_t kLongestMail = 254;
// The password limits count code points, not bytes. The number 6 is also spelt out in the message
// of PasswordProblem, so the two change together.
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 256;

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there, count
// as less than 0x20 and make any non-ASCII text look like control characters.
bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// White space around a name would let "alice " pass for "alice", so it is refused, not trimmed:
// the name stays as typed.
bool ValidName(std::string_view name) {
    // CodePoints has no value for text it cannot decode, so such a name stops here, before the two
    // checks that follow look at its characters.
    return !name.empty() && name.size() <= kLongestName && unicode::CodePoints(name).has_value() &&
           !unicode::HasControlCharacter(name) && !unicode::HasOuterWhiteSpace(name);
}

// Something before one "@", and a domain with a dot that neither starts nor ends it.
bool ValidMail(std::string_view mail) {
    const auto at = mail.find('@');
    // The test for a missing "@" has to come before the second find: npos + 1 wraps to 0 and would
    // search from the start again. With "a@b@c" the first "@" is at 1, the search from 2 finds
    // another at 3, and the address is refused.
    if (mail.size() > kLongestMail || at == 0 || at == std::string_view::npos ||
        mail.find('@', at + 1) != std::string_view::npos || HasControlCharacter(mail) ||
        mail.find(' ') != std::string_view::npos) {
        return false;
    }
    const std::string_view domain = mail.substr(at + 1);
    const auto dot = domain.find('.');
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

// Lengths count characters: "ééé" is three, not six.
std::optional<std::string> PasswordProblem(std::string_view password) {
    const auto length = unicode::CodePoints(password);
    // The returned text goes to the client as it stands, and ResetPassword also puts it into a
    // page, so these messages must stay free of HTML markup.
    if (!length) {
        return "Password must be text";
    }
    if (*length < kShortestPassword) {
        return "Password must contain at least 6 characters";
    }
    if (*length > kLongestPassword) {
        return "Password is too long";
    }
    // Callers use the result as a condition: a value means refusal, so no value is the good
    // outcome.
    return std::nullopt;
}

// The country is optional, and only its form is checked: "" and "ZZ" pass, "us" and "USA" do not.
bool ValidCountry(std::string_view country) {
    return country.empty() ||
           (country.size() == 2 && std::ranges::all_of(country, [](char c) { return c >= 'A' && c <= 'Z'; }));
}

// NULL marks a field that was not given. LoggedIn leaves such a field out of its reply, and in SQL
// a NULL mail equals no address, so several users without mail do not clash.
Value TextOrNull(const std::string& text) { return text.empty() ? Value(nullptr) : Value(text); }

// Title and body go in without escaping, so they must already be valid HTML. The title appears
// twice, in the head and as the heading.
std::string Page(std::string_view title, std::string_view body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head><body><h1>" + std::string(title) + "</h1>" + std::string(body) + "</body></html>";
}

// Accepts 64 upper-case hex digits and nothing else. secrets::RandomToken has to produce this
// form, or the links SendResetLink makes would not open. Lower case is refused, because the digest
// is taken over the text and would differ.
bool IsToken(std::string_view token) {
    return token.size() == 64 &&
           std::ranges::all_of(token, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// A default response that goes along with refusals of login and registration, so that the client
// decodes the same type of data whether it got in or not.
wire::AuthenticationResponse NotAuthenticated() { return {}; }

}  // namespace

// One answer for missing id headers, a session that is over and a request naming another user, so
// the reply does not tell which of them it was.
Reply Accounts::NotAuthorized() { return Refused(codes::kNotAuthorized, "Not authorized"); }

// Runs none of the form checks that RegisterUser makes: the caller answers for a usable name,
// password, mail address and country. Only duplicates are refused here, by exception.
std::string Accounts::AddUser(const std::string& name, const std::string& password, const std::string& email,
                              const std::string& country) {
    const Blob salt = secrets::NewSalt();
    const Blob hash = secrets::HashPassword(password, salt);
    Database& db = _context.Db();
    // Opened after the hash, so the slow work does not hold it, and before the duplicate checks,
    // so that they and the insert belong to the same transaction.
    Database::Transaction transaction(db);
    const std::string nameKey = unicode::Folded(name);
    // A name is taken when its folded form or its exact text is already there. The folded form is
    // stored in name_key, which FindByName uses for its second lookup.
    if (!db.Query("SELECT 1 FROM users WHERE name_key = ? OR name = ?", {nameKey, name}).empty()) {
        throw std::runtime_error("the user name " + name + " is taken");
    }
    // An empty address is not looked up, since it is stored as NULL and any number of users may
    // have none.
    if (!email.empty() && !db.Query("SELECT 1 FROM users WHERE email = ?", {email}).empty()) {
        throw std::runtime_error("the mail address " + email + " is in use");
    }
    const std::string id = NewGuid();
    db.Execute(
        "INSERT INTO users (id, name, name_key, email, country, salt, password_hash, created) VALUES (?, ?, "
        "?, ?, ?, ?, ?, ?)",
        {id, name, nameKey, TextOrNull(email), TextOrNull(country), salt, hash, _context.Now()});
    transaction.Commit();
    return id;
}

std::optional<std::string> Accounts::ActingUser(const Call& call, std::string_view namedUser) const {
    // The cheap comparisons come first, so the database is asked only when the headers and the
    // request already agree on the user.
    if (call.sessionId.empty() || call.userId.empty() || namedUser != call.userId) {
        return std::nullopt;
    }
    const auto session = FindLiveSession(call.sessionId);
    // A live session is not enough, it must belong to the user in the header: with user A in the
    // header and a session of user B, the result is empty.
    if (!session || session->userId != call.userId) {
        return std::nullopt;
    }
    return call.userId;
}

std::optional<Accounts::LiveSession> Accounts::FindLiveSession(std::string_view sessionId) const {
    if (sessionId.empty()) {
        return std::nullopt;
    }
    const std::int64_t lifetime = _context.Options().sessionLifetimeSeconds;
    // The condition is the same as "created + lifetime is later than now". With a lifetime of 3600
    // and the clock at 10000, a session created at 6400 is over, while one created at 6401 is
    // found and expires at 10001. Looking a session up does not prolong it.
    const auto rows =
        _context.Db().Query("SELECT user_id, created FROM sessions WHERE token_hash = ? AND ended = 0 AND created > ?",
                            {secrets::Digest(sessionId), _context.Now() - lifetime});
    if (rows.empty()) {
        return std::nullopt;
    }
    // The expiry is not stored but worked out from the current option, so a changed lifetime also
    // applies to sessions opened before.
    return LiveSession{AsText(rows[0][0]), AsInt(rows[0][1]) + lifetime};
}

// Sending means adding a row to the outbox. SendResetLink calls this before its Commit, so the
// message and the token it carries are saved together.
void Accounts::Send(std::string_view kind, std::string_view recipient, std::string_view userId,
                    std::string_view subject, std::string_view body) const {
    _context.Db().Execute(
        "INSERT INTO outbox (kind, recipient, user_id, subject, body, created) VALUES (?, ?, ?, ?, ?, ?)",
        {std::string(kind), std::string(recipient), std::string(userId), std::string(subject), std::string(body),
         _context.Now()});
}

std::vector<OutboxMessage> Accounts::Outbox(std::string_view recipient) const {
    // The recipient is bound twice, once for each placeholder. When it is empty, the first test
    // holds for every row and the second no longer matters.
    const auto rows = _context.Db().Query(
        "SELECT id, kind, recipient, user_id, subject, body, created FROM outbox "
        "WHERE ? = '' OR recipient = ? ORDER BY id",
        {std::string(recipient), std::string(recipient)});
    std::vector<OutboxMessage> messages;
    for (const auto& row : rows) {
        // Filled by position: the select list above and the members of OutboxMessage must keep the
        // same order.
        messages.push_back({AsInt(row[0]), AsText(row[1]), AsText(row[2]), AsText(row[3]), AsText(row[4]),
                            AsText(row[5]), AsInt(row[6])});
    }
    return messages;
}

Accounts::Profile Accounts::ProfileOf(const std::string& userId) const {
    const auto rows = _context.Db().Query("SELECT name, country, picture FROM users WHERE id = ?", {userId});
    // An unknown id is an error of the calling code here, not an answer for a client, so it throws
    // and callers must pass the id of an existing user.
    if (rows.empty()) {
        throw std::runtime_error("no user " + userId);
    }
    return {AsText(rows[0][0]), AsText(rows[0][1]), AsBlob(rows[0][2])};
}

// The caller has to pass the returned id on, because the table gets only its digest and the id
// cannot be read back from there.
std::string Accounts::NewSession(const std::string& userId) const {
    const std::string sessionId = NewGuid();
    _context.Db().Execute("INSERT INTO sessions (token_hash, user_id, created) VALUES (?, ?, ?)",
                          {secrets::Digest(sessionId), userId, _context.Now()});
    return sessionId;
}

bool Accounts::PasswordMatches(const std::string& userId, std::string_view password) const {
    const auto rows = _context.Db().Query("SELECT salt, password_hash FROM users WHERE id = ?", {userId});
    // The hash is computed with the stored salt, as another salt would give another hash for the
    // same password. An unknown user gives false without any hashing.
    return !rows.empty() && secrets::SameBytes(secrets::HashPassword(password, AsBlob(rows[0][0])), AsBlob(rows[0][1]));
}

// Takes a fresh salt for each change and writes salt and hash in one statement, so the two stay in
// step. It neither checks the password nor ends sessions; the caller does both.
void Accounts::SetPassword(const std::string& userId, std::string_view password) const {
    const Blob salt = secrets::NewSalt();
    const Blob hash = secrets::HashPassword(password, salt);
    _context.Db().Execute("UPDATE users SET salt = ?, password_hash = ? WHERE id = ?", {salt, hash, userId});
}

// Expects that the caller has already proved who the user is, by password, live session or fresh
// registration, and checks nothing of that itself. RegisterUser calls it with its own transaction
// open, so Database::Transaction has to allow nesting.
Reply Accounts::LoggedIn(const std::string& userId) const {
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    const auto rows = db.Query("SELECT name, email, country, picture FROM users WHERE id = ?", {userId});
    // Checked before NewSession, so that no session is opened for an id without a user.
    if (rows.empty()) {
        return Enveloped(NotAuthenticated(), codes::kInvalidUserNameOrPassword, "Invalid user name or password");
    }
    wire::AuthenticationResponse reply;
    reply.Authenticated = true;
    // A new session for each login, also when the client came in with a session id: the reply
    // carries the new id, and the earlier session is not ended here.
    reply.SessionId = NewSession(userId);
    wire::UserData& user = reply.UserData.emplace();
    user.Id = userId;
    user.Name = AsText(rows[0][0]);
    // NULL columns leave the optional members unset, so the client can tell "not given" from an
    // empty value.
    if (!IsNull(rows[0][1])) {
        user.Email = AsText(rows[0][1]);
    }
    if (!IsNull(rows[0][2])) {
        user.CountryOfResidence = AsText(rows[0][2]);
    }
    if (!IsNull(rows[0][3])) {
        user.Picture = AsBlob(rows[0][3]);
    }
    reply.RealMoneyStatus = _wallet.Status(userId);
    reply.PlayMoneyStatus.emplace();
    reply.IsValidForRealMoney = true;
    reply.RegistrationGift = CentsAsDouble(_wallet.RemainingGift(userId));
    reply.DepositGiftAllowed = _wallet.DepositGiftAllowed(userId);
    // True while the user has a seat that has not ended in a group that has not ended. One row is
    // enough to know, hence the LIMIT.
    reply.RegisteredToARealMoneyGame = !db.Query(
                                              "SELECT 1 FROM players p JOIN groups g ON g.id = p.group_id "
                                              "WHERE p.user_id = ? AND p.ended = 0 AND g.ended = 0 LIMIT 1",
                                              {userId})
                                            .empty();
    transaction.Commit();
    return Enveloped(reply);
}

Reply Accounts::Authenticate(const Call& call) const {
    std::string error;
    const auto request = RequestData<wire::AuthenticationRequest>(call, error);
    if (!request) {
        return Enveloped(NotAuthenticated(), codes::kInvalidInput, "Invalid request: " + error);
    }
    // A session id takes precedence over name and password. If it is no longer live the login
    // fails at once, even when the request also holds a right password.
    if (!request->SessionId.empty()) {
        const auto session = FindLiveSession(request->SessionId);
        if (!session) {
            return Enveloped(NotAuthenticated(), codes::kSessionNotActive, "Session is not active");
        }
        return LoggedIn(session->userId);
    }
    const auto userId = FindByName(request->UserName);
    // Same code and text as for a wrong password. An unknown name has no user id to count under,
    // so it leaves before the throttle.
    if (!userId) {
        return Enveloped(NotAuthenticated(), codes::kInvalidUserNameOrPassword, "Invalid user name or password");
    }
    // Counted before the slow check, so that tries sent side by side wait their turn too.
    const std::string throttleKey = "login:" + *userId;
    // Try gives the seconds still to wait, and 0 lets the attempt go on. The key holds the user id
    // rather than the typed name, so spellings that lead to the same user share one count.
    if (const std::int64_t wait = _loginTries.Try(throttleKey); wait > 0) {
        return Enveloped(
            NotAuthenticated(), codes::kInvalidUserNameOrPassword,
            "Too many failed logins. Try again in " + std::to_string(wait) + (wait == 1 ? " second" : " seconds"));
    }
    if (!PasswordMatches(*userId, request->Password)) {
        return Enveloped(NotAuthenticated(), codes::kInvalidUserNameOrPassword, "Invalid user name or password");
    }
    // A right password clears the count, so misses from before this login do not add to later
    // ones.
    _loginTries.Forget(throttleKey);
    return LoggedIn(*userId);
}

std::optional<std::string> Accounts::FindByName(std::string_view name) const {
    Database& db = _context.Db();
    // COLLATE BINARY compares byte by byte whatever collation the column has. The exact name goes
    // first so that it wins over another user whose name merely folds alike.
    auto rows = db.Query("SELECT id FROM users WHERE name = ? COLLATE BINARY", {std::string(name)});
    if (rows.empty()) {
        rows = db.Query("SELECT id FROM users WHERE name_key = ?", {unicode::Folded(name)});
    }
    return rows.empty() ? std::nullopt : std::optional(AsText(rows[0][0]));
}

Reply Accounts::RegisterUser(const Call& call) const {
    std::string error;
    const auto request = RequestData<wire::RegistrationRquestData>(call, error);
    // The error text is filled when decoding fails. A request that decodes but lacks UserData
    // needs its own words.
    if (!request || !request->UserData) {
        return Enveloped(NotAuthenticated(), codes::kInvalidInput,
                         "Invalid request: " + (request ? std::string("no UserData") : error));
    }
    const wire::UserData& user = *request->UserData;
    const std::string name = user.Name.value_or("");
    const std::string userMail = user.Email.value_or("");
    // The address can arrive in two places, and EmailAddress leads. When only UserData.Email is
    // filled, mail equals userMail and the comparison below passes; when both are filled they must
    // be the same text.
    const std::string mail = request->EmailAddress.empty() ? userMail : request->EmailAddress;
    const std::string country = user.CountryOfResidence.value_or("");
    if (!ValidName(name)) {
        return Enveloped(NotAuthenticated(), codes::kInvalidUserName, "Invalid user name");
    }
    if (!ValidMail(mail) || (!userMail.empty() && userMail != mail)) {
        return Enveloped(NotAuthenticated(), codes::kInvalidMailAddress, "Invalid mail address");
    }
    if (const auto problem = PasswordProblem(request->Password)) {
        return Enveloped(NotAuthenticated(), codes::kInvalidPassword, *problem);
    }
    if (!ValidCountry(country)) {
        return Enveloped(NotAuthenticated(), codes::kInvalidInput, "Invalid country code");
    }
    // The limit itself is allowed: a picture of exactly largestPicture bytes passes, one byte more
    // does not.
    if (user.Picture && user.Picture->size() > _context.Options().largestPicture) {
        return Enveloped(NotAuthenticated(), codes::kInvalidInput, "Picture is too big");
    }

    // Hashed before it is known whether the name is free. That may waste a hash, but it keeps the
    // slow work out of the transaction.
    const Blob salt = secrets::NewSalt();
    const Blob hash = secrets::HashPassword(request->Password, salt);
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    const std::string nameKey = unicode::Folded(name);
    // IsUserNameAvailable may have said yes a moment ago, but only this check, made in the same
    // transaction as the insert, decides.
    if (!db.Query("SELECT 1 FROM users WHERE name_key = ? OR name = ?", {nameKey, name}).empty()) {
        return Enveloped(NotAuthenticated(), codes::kUserAlreadyExists, "User name already taken");
    }
    if (!db.Query("SELECT 1 FROM users WHERE email = ?", {mail}).empty()) {
        return Enveloped(NotAuthenticated(), codes::kUserAlreadyExists, "Mail address already taken");
    }
    const std::string id = NewGuid();
    db.Execute(
        "INSERT INTO users (id, name, name_key, email, country, picture, salt, password_hash, created) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, name, nameKey, mail, TextOrNull(country), user.Picture ? Value(*user.Picture) : Value(nullptr), salt, hash,
         _context.Now()});
    // Called before Commit, so the new user and the first session are saved together. The reply is
    // returned only after Commit has gone through.
    Reply reply = LoggedIn(id);
    transaction.Commit();
    return reply;
}

Reply Accounts::EndSessions(const Call& call) const {
    return ForUser<wire::IdentificationData>(
        call, &wire::IdentificationData::UserId,
        [&](const std::string& userId, const wire::IdentificationData& request) {
            // The session the request names, when it is one of this user's; else the caller's own.
            const std::string& sessionId = request.SessionId.empty() ? call.sessionId : request.SessionId;
            // The user_id condition keeps a caller from ending someone else's session. An id that
            // matches no row changes nothing, and the answer is still true, so ending a session
            // twice does no harm.
            _context.Db().Execute("UPDATE sessions SET ended = 1 WHERE token_hash = ? AND user_id = ?",
                                  {secrets::Digest(sessionId), userId});
            return Enveloped(true);
        });
}

Reply Accounts::IsUserNameAvailable(const Call& call) const {
    return WithRequest<wire::IsUserNameAvailableRequest>(call, [&](const wire::IsUserNameAvailableRequest& request) {
        // Mirrors the checks of RegisterUser: a name that would be refused for its form counts as
        // not available. The answer holds only for this moment and reserves nothing.
        const bool available =
            ValidName(request.UserName) && _context.Db()
                                               .Query("SELECT 1 FROM users WHERE name_key = ? OR name = ?",
                                                      {unicode::Folded(request.UserName), request.UserName})
                                               .empty();
        return Enveloped(wire::IsAvailableResponse{available});
    });
}

Reply Accounts::IsMailAvailable(const Call& call) const {
    return WithRequest<wire::IsMailAvailableRequest>(call, [&](const wire::IsMailAvailableRequest& request) {
        // A malformed or empty address is reported as not available, and the database is not asked
        // for it.
        const bool available = ValidMail(request.Mail) &&
                               _context.Db().Query("SELECT 1 FROM users WHERE email = ?", {request.Mail}).empty();
        return Enveloped(wire::IsAvailableResponse{available});
    });
}

Reply Accounts::SendResetPasswordMail(const Call& call) const {
    // Uses WithRequest rather than ForUser, because someone who forgot the password has no session
    // to show.
    return WithRequest<wire::SendForgotPasswordRequest>(
        call, [&](const wire::SendForgotPasswordRequest& request) { return SendResetLink(request.Email); });
}

Reply Accounts::SendResetLink(const std::string& email) const {
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    const auto rows = db.Query("SELECT id, email FROM users WHERE email = ?", {email});
    // An empty address is refused on its own account, whatever the query found.
    if (email.empty() || rows.empty()) {
        return Refused(codes::kResetInvalidMail, "No account uses this mail address");
    }
    const std::string userId = AsText(rows[0][0]);
    // The message goes to the address as stored, not as typed in the request.
    const std::string mail = AsText(rows[0][1]);
    const std::string token = secrets::RandomToken();
    // Only the digest is kept with the expiry time, while the token itself travels in the link.
    // FindResetUser digests the token it gets back to find this row.
    db.Execute("INSERT INTO password_resets (token_hash, user_id, expires) VALUES (?, ?, ?)",
               {secrets::Digest(token), userId, _context.Now() + _context.Options().resetLinkSeconds});
    const std::string link = _context.PageUrl("/reset-password?token=" + token);
    // Whole minutes, with the rest dropped: 3600 seconds read as 60 minutes, 90 seconds as 1.
    Send("password-reset", mail, userId, "Choose a new Velmora password",
         "Open " + link + " to choose a new password. The link works once, for " +
             std::to_string(_context.Options().resetLinkSeconds / 60) + " minutes.");
    transaction.Commit();
    return Enveloped(std::string("A link to choose a new password was sent to ") + mail);
}

Reply Accounts::UpdateShowWelcomeMessage(const Call& call) const {
    return ForUser<wire::GetByIdRequestMessage>(
        call, &wire::GetByIdRequestMessage::Id, [&](const std::string& userId, const wire::GetByIdRequestMessage&) {
            // Setting the flag again changes nothing, so the client may repeat the call.
            _context.Db().Execute("UPDATE users SET welcome_shown = 1 WHERE id = ?", {userId});
            return Enveloped(std::string("OK"));
        });
}

template <class F>
Reply Accounts::ProfileUpdate(const Call& call, F&& fn) const {
    using Request = wire::UpdateUserDetailsRequest;
    // The order matters: ForUser first makes sure the caller is logged in as the named user, and
    // only then is the slow hash of OldPassword computed. fn runs only after both, and it must
    // return a Reply.
    return ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        return PasswordMatches(userId, request.OldPassword) ? fn(userId, request)
                                                            : Refused(codes::kWrongPassword, "Wrong password");
    });
}

Reply Accounts::UpdateUserEmail(const Call& call) const {
    return ProfileUpdate(call, [&](const std::string& userId, const wire::UpdateUserDetailsRequest& request) {
        if (!ValidMail(request.NewMail)) {
            return Refused(codes::kInvalidMailAddress, "Invalid mail address");
        }
        Database& db = _context.Db();
        Database::Transaction transaction(db);
        // The user's own row is left out, so sending the address already in use succeeds instead
        // of clashing with itself.
        if (!db.Query("SELECT 1 FROM users WHERE email = ? AND id <> ?", {request.NewMail, userId}).empty()) {
            return Refused(codes::kUserAlreadyExists, "Mail address already taken");
        }
        db.Execute("UPDATE users SET email = ? WHERE id = ?", {request.NewMail, userId});
        transaction.Commit();
        return Enveloped(std::string("Mail address updated"));
    });
}

Reply Accounts::UpdateUserImage(const Call& call) const {
    return ProfileUpdate(call, [&](const std::string& userId, const wire::UpdateUserDetailsRequest& request) {
        if (!request.Picture || request.Picture->empty() ||
            request.Picture->size() > _context.Options().largestPicture) {
            // Both failures end here: a picture that is present and not empty can only have failed
            // on its size.
            return Refused(codes::kInvalidInput,
                           request.Picture && !request.Picture->empty() ? "Picture is too big" : "No picture");
        }
        _context.Db().Execute("UPDATE users SET picture = ? WHERE id = ?", {*request.Picture, userId});
        return Enveloped(std::string("Picture updated"));
    });
}

Reply Accounts::UpdateUserPassword(const Call& call) const {
    return ProfileUpdate(call, [&](const std::string& userId, const wire::UpdateUserDetailsRequest& request) {
        if (const auto problem = PasswordProblem(request.NewPassword)) {
            return Refused(codes::kInvalidPassword, *problem);
        }
        // The session condition below needs no change here: SetPassword touches the users row
        // alone, so the sessions are ended in a statement of their own.
        SetPassword(userId, request.NewPassword);
        // Whoever learnt the old password loses the sessions it opened; this one stays.
        _context.Db().Execute("UPDATE sessions SET ended = 1 WHERE user_id = ? AND token_hash <> ?",
                              {userId, secrets::Digest(call.sessionId)});
        return Enveloped(std::string("Password updated"));
    });
}

std::optional<std::string> Accounts::FindResetUser(std::string_view token) const {
    // Stops malformed tokens before the database, and gives ResetPasswordPage its guarantee that
    // the token holds hex digits only.
    if (!IsToken(token)) {
        return std::nullopt;
    }
    // A link counts until just before its expiry: with expires at 5000 it is found at 4999 and no
    // longer at 5000.
    const auto rows =
        _context.Db().Query("SELECT user_id FROM password_resets WHERE token_hash = ? AND used = 0 AND expires > ?",
                            {secrets::Digest(token), _context.Now()});
    return rows.empty() ? std::nullopt : std::optional(AsText(rows[0][0]));
}

Reply Accounts::ResetPasswordPage(std::string_view token) const {
    // Only looks the link up. The row is marked used in ResetPassword, so opening or reloading the
    // page does not spend it.
    if (!FindResetUser(token)) {
        return Reply{404, Page("Link no longer available", "<p>Ask for a new password reset link.</p>"),
                     "text/html; charset=utf-8"};
    }
    // The token is plain hex, checked above, so it goes into the form as it is.
    return Reply{200,
                 Page("Choose a new password",
                      "<form method=\"post\" action=\"/reset-password\"><input type=\"hidden\" name=\"token\" "
                      "value=\"" +
                          std::string(token) +
                          "\"><input type=\"password\" name=\"password\"><button type=\"submit\">Save</button></form>"),
                 "text/html; charset=utf-8"};
}

Reply Accounts::ResetPassword(std::string_view token, std::string_view password) const {
    const Reply gone{404, Page("Link no longer available", "<p>Ask for a new password reset link.</p>"),
                     "text/html; charset=utf-8"};
    // This first check spares the slow hash for links that are already dead.
    if (!FindResetUser(token)) {
        return gone;
    }
    // Returns before anything is written, so the link stays good and the user can try another
    // password.
    if (const auto problem = PasswordProblem(password)) {
        return Reply{400, Page("Choose a new password", "<p>" + *problem + "</p>"), "text/html; charset=utf-8"};
    }
    // Written out instead of calling SetPassword, which would compute the hash inside the
    // transaction.
    const Blob salt = secrets::NewSalt();
    const Blob hash = secrets::HashPassword(password, salt);
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    // Checked again: the same link may have been used while the password was hashed.
    const auto userId = FindResetUser(token);
    // With two posts of one link, both can pass the first check; the one whose transaction comes
    // second finds used = 1, and its hash is thrown away.
    if (!userId) {
        return gone;
    }
    // The new password, the spent link and the ended sessions share one Commit, so the link is not
    // marked used without the password having changed.
    db.Execute("UPDATE users SET salt = ?, password_hash = ? WHERE id = ?", {salt, hash, *userId});
    db.Execute("UPDATE password_resets SET used = 1 WHERE token_hash = ?", {secrets::Digest(token)});
    // Ends all sessions of the user, while UpdateUserPassword spares the caller's: a reset comes
    // without a session, so there is none to keep.
    db.Execute("UPDATE sessions SET ended = 1 WHERE user_id = ?", {*userId});
    transaction.Commit();
    return Reply{200, Page("Password changed", "<p>Log in with your new password.</p>"), "text/html; charset=utf-8"};
}

}  // namespace sandbox

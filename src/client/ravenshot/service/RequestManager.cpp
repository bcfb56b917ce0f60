/*
 * Turns bus events into score-service calls and links their replies into sequences. The handler
 * subscribed in Start passes the request type and argument to StartRequest, which lets
 * BuildRequest make the JSON and the reply object, then runs ProcessRequest as a task on the
 * current instance. Reply callbacks dispatch the next event, so a profile reply can lead on
 * through the quest, the tournaments and the ratings. Session, country and social id are shared
 * through per-device state, and nothing is sent until Start has set the instance.
 */
#include "client/ravenshot/service/RequestManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <vector>

#include "client/core/ClientConfig.h"
#include "client/ravenshot/app/MenuShell.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/data/QuestGoal.h"
#include "client/ravenshot/service/AddExpResponse.h"
#include "client/ravenshot/service/AddIdResponse.h"
#include "client/ravenshot/service/AddWeaponResponse.h"
#include "client/ravenshot/service/GetBannerResponse.h"
#include "client/ravenshot/service/GetCurrentTournamentResponse.h"
#include "client/ravenshot/service/GetFinishedCountryRatingResponse.h"
#include "client/ravenshot/service/GetFinishedGlobalRatingResponse.h"
#include "client/ravenshot/service/GetFinishedTournamentResponse.h"
#include "client/ravenshot/service/GetPlayerExpByFacebookIdResponse.h"
#include "client/ravenshot/service/GetPlayerInfoResponse.h"
#include "client/ravenshot/service/GetQuestResponse.h"
#include "client/ravenshot/service/GetRatingCountryResponse.h"
#include "client/ravenshot/service/GetRatingGlobalResponse.h"
#include "client/ravenshot/service/GetVersionResponse.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/ravenshot/service/SetQuestCompleteResponse.h"
#include "client/ravenshot/service/UpdateBalanceResponse.h"
#include "client/services/CustomCertificateHandler.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/Waits.h"
#include "engine/web/RequestOperation.h"

namespace {

// The state behind the static methods, one per device. It is separate from the instance, so the
// session and country outlive a destroyed manager.
struct Shared {
    engine::Ref<RequestManager> instance;
    // Empty means no session of its own; SessionID then falls back to the other service.
    std::string sessionId;
    std::int32_t country = 0;
    // Set while an AddID request is built, not when its reply comes.
    std::string facebookId;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

// The wire name of a request and whether its delivery is retried until it succeeds.
struct Kind {
    const char* call;
    bool critical;
};

// The wire name is not always the enum's name: GetCrossPromo is sent as "GetBanner" and
// GetFinishedGlobalRating as "GetFinishedGlobal". The names must therefore stay spelled out. The
// critical ones are the version and the profile.
Kind KindOf(RequestType type) {
    switch (type) {
        case RequestType::GetVersion:
            return {"GetVersion", true};
        case RequestType::AddID:
            return {"AddID", false};
        case RequestType::RemoveFB:
            return {"RemoveFB", false};
        case RequestType::ChangeCountry:
            return {"ChangeCountry", false};
        case RequestType::ChangeName:
            return {"ChangeName", false};
        case RequestType::UpdateBalance:
            return {"UpdateBalance", false};
        case RequestType::AddWeapon:
            return {"AddWeapon", false};
        case RequestType::AddExp:
            return {"AddExp", false};
        case RequestType::SetQuestComplete:
            return {"SetQuestComplete", false};
        case RequestType::GetPlayerInfo:
            return {"GetPlayerInfo", true};
        case RequestType::GetQuest:
            return {"GetQuest", false};
        case RequestType::GetRatingGlobal:
            return {"GetRatingGlobal", false};
        case RequestType::GetRatingCountry:
            return {"GetRatingCountry", false};
        case RequestType::GetCurrentTournament:
            return {"GetCurrentTournament", false};
        case RequestType::GetFinishedTournament:
            return {"GetFinishedTournament", false};
        case RequestType::RegInTournament:
            return {"RegInTournament", false};
        case RequestType::GetCrossPromo:
            return {"GetBanner", false};
        case RequestType::GetPlayerExpByFacebookID:
            return {"GetPlayerExp", false};
        case RequestType::GetFinishedGlobalRating:
            return {"GetFinishedGlobal", false};
        case RequestType::GetFinishedCountryRating:
            return {"GetFinishedCountry", false};
        case RequestType::ResetExp:
            return {"ResetExp", false};
        // Neither has a wire name; BuildRequest returns for both before it asks for one.
        case RequestType::RegistrationOrAuth:
        case RequestType::None:
            break;
    }
    return {"", false};
}

// any_cast wants the exact type: a string literal is not a std::string and a 64-bit number is not
// an std::int32_t. The pointer form returns null on a mismatch or an empty argument, which becomes
// an exception that StartRequest logs. The reference points into the argument and lives no longer
// than it.
template <class T>
const T& Arg(const NetArg& extra, const char* what) {
    const T* value = std::any_cast<T>(&extra);
    if (value == nullptr) throw std::invalid_argument(std::string("the request needs ") + what);
    return *value;
}

// The length is checked first, so a short list gives the same kind of error as a wrong type.
template <class T>
const T& Element(const std::vector<std::any>& list, std::size_t index, const char* what) {
    if (index >= list.size()) throw std::invalid_argument(std::string("the request needs ") + what);
    return Arg<T>(list[index], what);
}

// Hangs the next request on OnComplete rather than OnCompleteNoError. ProcessRequest calls
// OnComplete for a failed delivery as well, so one missing table does not stop the tables after
// it.
void Chain(BaseResponse& response, NetworkingEvent event, RequestType next) {
    response.OnComplete = [event, next] { NetworkingObserver::Dispatch(event, next, {}); };
}

}  // namespace

// The id is kept in the preferences, unlike the session and country; -1 means none has been
// stored.
std::int32_t RequestManager::UserID() { return engine::Device::Current().Prefs().GetInt(UserIDKey, -1); }
void RequestManager::SetUserID(std::int32_t id) { engine::Device::Current().Prefs().SetInt(UserIDKey, id); }

// A session from the score service's own registration wins over the one from the other service.
std::string RequestManager::SessionID() {
    const std::string& own = State().sessionId;
    return own.empty() ? VelmoraServices::GetUserSessionId() : own;
}

void RequestManager::SetSessionID(std::string sessionId) { State().sessionId = std::move(sessionId); }
std::int32_t RequestManager::Country() { return State().country; }
void RequestManager::SetCountry(std::int32_t country) { State().country = country; }
std::string RequestManager::FacebookID() { return State().facebookId; }
RequestManager* RequestManager::Instance() { return State().instance.Get(); }

void RequestManager::Start() {
    // Set before subscribing, so an event that arrives right after finds a manager to run its
    // task.
    State().instance = this;
    for (int e = 0; e < NetworkingEventCount; ++e) {
        // The same handler serves all events, since the request type alone decides what is sent.
        // It captures no manager: StartRequest looks up the current instance when it runs.
        NetworkingObserver::Subscribe(static_cast<NetworkingEvent>(e), {this, 0},
                                      [](RequestType type, const NetArg& extra) { StartRequest(type, extra); });
    }
}

void RequestManager::OnDestroy() {
    for (int e = 0; e < NetworkingEventCount; ++e) NetworkingObserver::Unsubscribe({this, 0});
    // A newer manager may already have taken the place; clearing it blindly would cut that one
    // off.
    if (State().instance.Get() == this) State().instance = nullptr;
}

// Lets through three request types, and those only with the developer setting on. True means the
// event was dispatched, not that the service accepted the request.
bool RequestManager::DeveloperRequest(RequestType type, const NetArg& extra) {
    engine::Device& device = engine::Device::Current();
    const bool testControl =
        type == RequestType::AddExp || type == RequestType::ResetExp || type == RequestType::ChangeCountry;
    if (!testControl || !ClientConfig(device).DeveloperControls()) {
        device.Log().Warning(std::string("test control ") + KindOf(type).call +
                             " refused: the developer setting is off");
        return false;
    }
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, type, extra);
    return true;
}

// Makes the form data and the reply object with its follow-up callbacks. Returns nullopt when
// there is nothing to send and throws when the argument does not fit the type. Callbacks capture
// values, not references, because they run long after this call has returned.
std::optional<Request> RequestManager::BuildRequest(RequestType type, const NetArg& extra) {
    if (type == RequestType::None) return std::nullopt;
    Request request;
    request.Type = type;
    // The ordered form keeps members as inserted: ChangeCountry with 7 gives "sessionId", "call",
    // then "countryId": 7.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (type == RequestType::RegistrationOrAuth) {
        request.Data = json.dump(2);
        return request;
    }
    const Kind kind = KindOf(type);
    request.IsCritical = kind.critical;
    // The version is asked before registration, so that request carries no session.
    if (type != RequestType::GetVersion) {
        const std::string session = SessionID();
        // A missing session goes out as JSON null, not as an empty text.
        json["sessionId"] = session.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(session);
    }
    json["call"] = kind.call;

    std::shared_ptr<BaseResponse> response;
    switch (type) {
        case RequestType::GetVersion: {
            response = std::make_shared<GetVersionResponse>();
            // Registration follows only a version reply that passed; a critical update stops the
            // sequence here.
            response->OnCompleteNoError = [] {
                NetworkingObserver::Dispatch(NetworkingEvent::VersionVerified, RequestType::RegistrationOrAuth, {});
            };
            break;
        }
        case RequestType::AddID: {
            const auto& list = Arg<std::vector<std::any>>(extra, "[social (bool), id (text)]");
            const bool social = Element<bool>(list, 0, "[social (bool), id (text)]");
            const std::string& id = Element<std::string>(list, 1, "[social (bool), id (text)]");
            // Recorded at once, so local table rows built before the reply already carry it. Both
            // elements have been checked by now, so a bad argument changes nothing.
            if (social) State().facebookId = id;
            json["type"] = social ? "facebook" : "mobile";
            json["value"] = id;
            response = std::make_shared<AddIdResponse>();
            break;
        }
        case RequestType::RemoveFB:
        case RequestType::RegInTournament:
        case RequestType::ResetExp: {
            response = std::make_shared<BaseResponse>();
            if (type == RequestType::RegInTournament) {
                // Cleared again by GetFinishedTournamentResponse once the result is shown.
                response->OnCompleteNoError = [] {
                    engine::Device::Current().Prefs().SetInt(std::string(Misc::Globals::RegInTournamentKey), 1);
                };
            } else if (type == RequestType::ResetExp) {
                // Fetches the profile anew after the reset. The false keeps it from starting the
                // quest and rating sequence again; the mode window opens instead.
                response->OnCompleteNoError = [] { StartRequest(RequestType::GetPlayerInfo, false); };
            }
            break;
        }
        case RequestType::ChangeCountry: {
            const std::int32_t country = Arg<std::int32_t>(extra, "a country id (int)");
            json["countryId"] = country;
            response = std::make_shared<BaseResponse>();
            // The country lives in two places, and both must change: the held player is what the
            // menu has now, while the next profile reply builds its player from
            // RequestManager::Country.
            response->OnCompleteNoError = [country] {
                SetCountry(country);
                if (PlayerData* p = DataHolder::Player()) p->Country = country;
                MenuShell::OnPlayerUpdated();
            };
            break;
        }
        case RequestType::ChangeName: {
            const std::string name = Arg<std::string>(extra, "a name (text)");
            json["name"] = name;
            response = std::make_shared<BaseResponse>();
            response->OnCompleteNoError = [name] {
                // No player may be held yet; the name then comes with the next profile reply.
                if (PlayerData* p = DataHolder::Player()) p->Name = name;
                MenuShell::OnPlayerUpdated();
            };
            break;
        }
        case RequestType::UpdateBalance: {
            const auto& list = Arg<std::vector<std::any>>(extra, "[type, value, add, countsForTables]");
            json["type"] = Element<std::int32_t>(list, 0, "a currency type (int)");
            json["value"] = Element<std::int32_t>(list, 1, "a value (int)");
            json["add"] = Element<bool>(list, 2, "add (bool)");
            json["countsForTables"] = Element<bool>(list, 3, "countsForTables (bool)");
            response = std::make_shared<UpdateBalanceResponse>();
            // The fifth element is an optional callback. Unlike the first four, one of another
            // type is ignored without an error.
            if (list.size() > 4) {
                if (const auto* done = std::any_cast<std::function<void()>>(&list[4])) response->OnComplete = *done;
            }
            break;
        }
        case RequestType::AddWeapon: {
            const std::int32_t weapon = Arg<std::int32_t>(extra, "a weapon id (int)");
            json["weaponId"] = weapon;
            response = std::make_shared<AddWeaponResponse>(weapon);
            break;
        }
        case RequestType::AddExp: {
            const std::int32_t amount = Arg<std::int32_t>(extra, "experience points (int)");
            json["value"] = amount;
            response = std::make_shared<AddExpResponse>();
            // Shown at once; the reply's total replaces it, a failure takes the raise back.
            auto succeeded = std::make_shared<bool>(false);
            // Both callbacks share this flag, so OnCompleteNoError has to run before OnComplete.
            // With 500 points and an amount of 40, the player sees 540 at once; if the request
            // fails, the flag is still false and OnComplete goes back to 500.
            response->OnCompleteNoError = [succeeded] { *succeeded = true; };
            response->OnComplete = [succeeded, amount] {
                if (*succeeded) return;
                if (const PlayerData* p = DataHolder::Player()) {
                    // Subtracted from the present value, not restored from a saved one, so changes
                    // made meanwhile are kept. The 64-bit step avoids overflow before the clamp.
                    const std::int64_t back = static_cast<std::int64_t>(p->Experience) - amount;
                    DataHolder::UpdatePlayerExp(static_cast<std::int32_t>(
                        std::clamp<std::int64_t>(back, 0, std::numeric_limits<std::int32_t>::max())));
                }
            };
            break;
        }
        case RequestType::SetQuestComplete:
            response = std::make_shared<SetQuestCompleteResponse>();
            // On OnComplete, so a failed report ends too and does not stay pending.
            response->OnComplete = [] { QuestGoal::CompletionReportEnded(); };
            break;
        case RequestType::GetPlayerInfo: {
            // A missing argument or one that is not a bool counts as false, without an error.
            const bool* next = std::any_cast<bool>(&extra);
            const bool goOn = next != nullptr && *next;
            response = std::make_shared<GetPlayerInfoResponse>();
            response->OnCompleteNoError = [goOn] {
                // True goes on with the quest and the tables; false just opens the mode window.
                if (goOn) {
                    NetworkingObserver::Dispatch(NetworkingEvent::PlayerInfoReceived, RequestType::GetQuest, {});
                } else {
                    MenuShell::ShowWindow(MenuShell::WindowType::Modes, MenuShell::WindowShowMode::HidePrevious, {});
                }
            };
            break;
        }
        case RequestType::GetQuest:
            response = std::make_shared<GetQuestResponse>();
            // The tournament request starts the chain of tables, while the banner is fetched
            // beside it and nothing waits for it.
            response->OnComplete = [] {
                NetworkingObserver::Dispatch(NetworkingEvent::QuestRequestCompleted, RequestType::GetCurrentTournament,
                                             {});
                NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::GetCrossPromo, {});
            };
            break;
        // From here the tables load one after another: current and finished tournament, global and
        // finished global rating, country and finished country rating.
        case RequestType::GetCurrentTournament:
            response = std::make_shared<GetCurrentTournamentResponse>();
            Chain(*response, NetworkingEvent::CurrentTournamentRequestCompleted, RequestType::GetFinishedTournament);
            break;
        case RequestType::GetFinishedTournament:
            response = std::make_shared<GetFinishedTournamentResponse>();
            Chain(*response, NetworkingEvent::FinishedTournamentRequestCompleted, RequestType::GetRatingGlobal);
            break;
        case RequestType::GetRatingGlobal:
            response = std::make_shared<GetRatingGlobalResponse>();
            Chain(*response, NetworkingEvent::GlobalRatingRequestCompleted, RequestType::GetFinishedGlobalRating);
            break;
        case RequestType::GetFinishedGlobalRating:
            response = std::make_shared<GetFinishedGlobalRatingResponse>();
            Chain(*response, NetworkingEvent::FinishedGlobalRatingRequestCompleted, RequestType::GetRatingCountry);
            break;
        case RequestType::GetRatingCountry:
            response = std::make_shared<GetRatingCountryResponse>();
            Chain(*response, NetworkingEvent::CountryRatingRequestCompleted, RequestType::GetFinishedCountryRating);
            break;
        case RequestType::GetFinishedCountryRating:
            response = std::make_shared<GetFinishedCountryRatingResponse>();
            // None ends the chain: the event is still dispatched, but BuildRequest returns nullopt
            // for it.
            Chain(*response, NetworkingEvent::FinishedCountryRatingRequestCompleted, RequestType::None);
            break;
        case RequestType::GetCrossPromo:
            response = std::make_shared<GetBannerResponse>();
            break;
        case RequestType::GetPlayerExpByFacebookID: {
            const std::string id = Arg<std::string>(extra, "a social id (text)");
            json["facebookId"] = id;
            // The reply object keeps the id to know which friend the score belongs to.
            response = std::make_shared<GetPlayerExpByFacebookIdResponse>(id);
            break;
        }
        case RequestType::RegistrationOrAuth:
        case RequestType::None:
            return std::nullopt;
    }
    request.Response = std::move(response);
    // Written last, when the case above has added its members.
    request.Data = json.dump(2);
    return request;
}

// Builds the request, shows an experience raise early and hands the request to the current
// manager. Being static, it can also be called when there is no manager.
void RequestManager::StartRequest(RequestType type, const NetArg& extra) {
    engine::Device& device = engine::Device::Current();
    std::optional<Request> request;
    try {
        // Catches a wrong argument as well as text that is not valid UTF-8, which dump refuses. No
        // callback runs in that case, as no reply object came back.
        request = BuildRequest(type, extra);
    } catch (const std::exception& e) {
        device.Log().Error(std::string("score request ") + KindOf(type).call + " not sent: " + e.what());
        return;
    }
    if (!request) return;
    // Shown before the reply: the reply's total replaces it.
    if (type == RequestType::AddExp) {
        if (const PlayerData* p = DataHolder::Player()) {
            // The cast cannot fail here, since BuildRequest has already required an std::int32_t.
            // The sum is made in 64 bits: 2147483600 plus 100 would overflow 32 bits and is
            // clamped to 2147483647.
            const std::int64_t raised = static_cast<std::int64_t>(p->Experience) + std::any_cast<std::int32_t>(extra);
            DataHolder::UpdatePlayerExp(static_cast<std::int32_t>(
                std::clamp<std::int64_t>(raised, 0, std::numeric_limits<std::int32_t>::max())));
        }
    }
    RequestManager* manager = Instance();
    if (manager == nullptr) {
        device.Log().Warning(std::string("score request ") + KindOf(type).call + " dropped: no score-service client");
        // Ends the request as a failed one, so waiting code goes on and an early experience raise
        // is taken back.
        if (request->Response && request->Response->OnComplete) request->Response->OnComplete();
        return;
    }
    // The request is moved into the task and must not be used after this.
    manager->StartTask(manager->ProcessRequest(std::move(*request)));
}

// Sends one request and, if it is critical, repeats it until the service answers with status 200.
// The request is taken by value because the coroutine must own it across its waits.
engine::Task RequestManager::ProcessRequest(Request request) {
    for (;;) {
        // Address, timeout and validator are looked up again for each attempt.
        engine::Device& device = GetDevice();
        const ClientConfig config(device);
        const std::string url = config.RavenshotScoreUrl();
        engine::web::Request post =
            engine::web::Request::PostForm(url, {{FieldName, request.Data}}, {}, config.WebTimeoutSeconds());
        post.validator = CustomCertificateHandler(CustomCertificateHandler::PUB_KEY(device)).Validator();
        auto operation = engine::web::Send(std::move(post));
        const engine::web::Response reply = co_await operation;
        // The reply is handled after the end of the frame, not at the moment the operation
        // resumes.
        co_await engine::EndOfFrame();
        // Only 200 counts; another success status such as 204 goes the way of a failure.
        if (!reply.Failed() && reply.status == 200) {
            // The reply object can be null, as for RegistrationOrAuth. Content that Process
            // rejects is not sent again, even for a critical request, since the task ends here.
            if (request.Response) request.Response->Process(reply.body);
            co_return;
        }
        device.Log().Error(std::string("score request ") + KindOf(request.Type).call + " failed: " +
                           (reply.Failed() ? reply.error : "HTTP status " + std::to_string(reply.status)));
        // OnComplete runs without OnCompleteNoError, which is how callbacks recognise a failure:
        // the chain of tables moves on and AddExp takes its raise back.
        if (!request.IsCritical) {
            if (request.Response && request.Response->OnComplete) request.Response->OnComplete();
            co_return;
        }
        // A critical request calls nothing back between attempts, so the steps that depend on it
        // wait until one succeeds.
        co_await engine::Seconds(CriticalRetrySeconds);
    }
}

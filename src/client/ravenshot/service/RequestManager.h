#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/ravenshot/service/NetworkingEvent.h"
#include "client/ravenshot/service/Request.h"
#include "engine/Behaviour.h"
#include "engine/Task.h"

// The client of the rifle score service. It listens to every event of the service bus and
// starts the request each one names: one JSON object per request, posted as the form field
// "data" to the service's address (the setting "ravenshotScoreUrl", over HTTPS with the pinned
// key). Requests carry the platform's session id, by which the service knows the player.
class RequestManager : public engine::Behaviour {
public:
    static constexpr const char* FieldName = "data";
    static constexpr const char* UserIDKey = "userID";
    static constexpr double CriticalRetrySeconds = 3.0;

    // The service's id of the player ("userID"), -1 when never stored.
    static std::int32_t UserID();
    static void SetUserID(std::int32_t id);
    // The session sent in "sessionId": one the service handed out, else the platform's own.
    static std::string SessionID();
    static void SetSessionID(std::string sessionId);
    static std::int32_t Country();
    static void SetCountry(std::int32_t country);
    static std::string FacebookID();

    // The request for type and its argument, with its completions attached; none for None, for
    // an argument of the wrong shape (logged) and for kinds that send nothing back.
    static std::optional<Request> BuildRequest(RequestType type, const NetArg& extra);
    // The bus handler: builds the request and runs it on the started client.
    static void StartRequest(RequestType type, const NetArg& extra);
    static RequestManager* Instance();
    // The test controls (give or reset experience, change country) go through here: they change
    // the live service, so they run only with the developer setting on. False (logged) otherwise.
    static bool DeveloperRequest(RequestType type, const NetArg& extra);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task ProcessRequest(Request request);
};

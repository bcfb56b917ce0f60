/*
 * Probes a configured address and keeps one availability flag that the rest of the client reads.
 * The periodic loop needs several failures in a row to report offline, while a forced check sets
 * the flag from a single probe. Both run as tasks on the registered instance and share the flag.
 */
#include "client/ravenshot/service/ConnectionChecker.h"

#include "client/core/ClientConfig.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Ref.h"
#include "engine/Waits.h"
#include "engine/web/RequestOperation.h"

namespace {
struct Shared {
    engine::Ref<ConnectionChecker> instance;
    bool available = true;
};
// One state per device, so static calls need no checker at hand.
Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

engine::web::RequestOperation Probe(engine::Device& device) {
    const ClientConfig config(device);
    return engine::web::Get(config.ProbeUrl(), {}, config.WebTimeoutSeconds());
}
}  // namespace

bool ConnectionChecker::InternetAvailable() { return State().available; }

void ConnectionChecker::Start() {
    State().instance = this;
    State().available = true;
    if (ProbeOnStart) StartChecking();
}

void ConnectionChecker::OnDestroy() {
    // A checker started later may have taken the slot; it must stay registered.
    if (State().instance.Get() == this) State().instance = nullptr;
}

void ConnectionChecker::ForceInternetConnectionCheck(std::function<void(bool)> onComplete) {
    // Counts as online until the probe answers.
    State().available = true;
    ConnectionChecker* checker = State().instance.Get();
    if (checker == nullptr) {
        // With no checker registered nothing is probed and the answer is true.
        if (onComplete) onComplete(true);
        return;
    }
    checker->StartTask(checker->ForcedCheck(std::move(onComplete)));
}

engine::Task ConnectionChecker::ForcedCheck(std::function<void(bool)> onComplete) {
    auto probe = Probe(GetDevice());
    const engine::web::Response reply = co_await probe;
    // Leaves _failures alone, so the loop's next probe may overrule this result.
    State().available = !reply.Failed();
    if (onComplete) onComplete(State().available);
}

void ConnectionChecker::StartChecking() { StartTask(CheckConnection()); }

engine::Task ConnectionChecker::CheckConnection() {
    for (;;) {
        auto probe = Probe(GetDevice());
        const engine::web::Response reply = co_await probe;
        // One success clears the count. With a limit of 3, two failures keep the flag true and the
        // third turns it false.
        _failures = reply.Failed() ? _failures + 1 : 0;
        State().available = _failures < FailuresBeforeOffline;
        co_await engine::RealSeconds(1.0);
        // Reads the flag after the wait, so a forced check made meanwhile counts. The event
        // repeats each round while offline.
        if (!State().available) NetworkingObserver::Dispatch(NetworkingEvent::Disconnect, RequestType::None, {});
    }
}

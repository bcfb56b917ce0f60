/*
 * Exercises the networking bus: who is called, in which order, and what changes when handlers come
 * and go. Handlers are filed under an event together with an id made of an address and a number,
 * and Unsubscribe finds them by that id. The last test looks at the bus from the sending side,
 * using its Mock event to see which developer requests get through.
 */
#include <gtest/gtest.h>

#include "client/ravenshot/RifleDevice.h"
#include "client/core/ClientConfig.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/ravenshot/service/RequestManager.h"
#include "engine/Settings.h"

namespace {

class NetworkingObserverTest : public rifle_test::RifleDevice {};

TEST_F(NetworkingObserverTest, DispatchesReachTheHandlersInOrderAndAreLogged) {
    std::vector<std::string> calls;
    // Only the addresses matter; they make the two handler ids differ.
    int a = 0, b = 0;
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, {&a, 0}, [&](RequestType t, const NetArg& arg) {
        // The argument travels as std::any, so the cast must name the exact type that was
        // dispatched, std::int32_t here. Any other type would throw.
        calls.push_back("a" + std::to_string(static_cast<int>(t)) + ":" +
                        std::to_string(std::any_cast<std::int32_t>(arg)));
    });
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, {&b, 0}, [&](RequestType t, const NetArg&) {
        calls.push_back("b" + std::to_string(static_cast<int>(t)));
    });
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::AddExp, std::int32_t{50});
    // 8 is the number of AddExp. Handler a comes first because it subscribed first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a8:50", "b8"}));
    EXPECT_TRUE(device.Log().Contains("networking event Mock"));

    calls.clear();
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, {{RequestType::AddWeapon, std::int32_t{1}},
                                                         {RequestType::AddExp, std::int32_t{2}},
                                                         {RequestType::ChangeCountry, std::int32_t{3}}});
    // A list is delivered request by request to every handler: three requests times two handlers.
    EXPECT_EQ(calls.size(), 6u);

    device.Log().Clear();
    // No handler is subscribed to this event, and it is still logged.
    NetworkingObserver::Dispatch(NetworkingEvent::InMainMenu, RequestType::None, {});
    EXPECT_TRUE(device.Log().Contains("networking event InMainMenu"));
}

TEST_F(NetworkingObserverTest, UnsubscribeRemovesOneOccurrenceFromEveryEvent) {
    int runs = 0;
    const NetworkingObserver::HandlerId id{&runs, 0};
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, id, [&](RequestType, const NetArg&) { ++runs; });
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, id, [&](RequestType, const NetArg&) { ++runs; });
    NetworkingObserver::Subscribe(NetworkingEvent::Disconnect, id, [&](RequestType, const NetArg&) { ++runs; });
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::None, {});
    EXPECT_EQ(runs, 2);
    NetworkingObserver::Unsubscribe(id);
    // Two handlers shared the id under Mock and one of them is left, while the single one under
    // Disconnect is gone.
    EXPECT_EQ(NetworkingObserver::HandlerCount(NetworkingEvent::Mock), 1);
    EXPECT_EQ(NetworkingObserver::HandlerCount(NetworkingEvent::Disconnect), 0);
}

TEST_F(NetworkingObserverTest, AHandlerThatUnsubscribesDuringADispatchIsSafe) {
    int runs = 0;
    const NetworkingObserver::HandlerId id{&runs, 0};
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, id, [&](RequestType, const NetArg&) {
        ++runs;
        // The handler takes itself off and adds another while the bus is still calling handlers.
        // The new one must wait for the next dispatch, so runs is 1 after the first and 1 + 10 =
        // 11 after the second.
        NetworkingObserver::Unsubscribe(id);
        NetworkingObserver::Subscribe(NetworkingEvent::Mock, {&runs, 1},
                                      [&](RequestType, const NetArg&) { runs += 10; });
    });
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::None, {});
    EXPECT_EQ(runs, 1);
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::None, {});
    EXPECT_EQ(runs, 11);
}

TEST_F(NetworkingObserverTest, TestControlsChangeTheServiceOnlyWithTheDeveloperSetting) {
    std::vector<RequestType> sent;
    // A request that is let through shows up as a Mock event, so this list holds exactly what was
    // sent.
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, {this, 0},
                                  [&](RequestType type, const NetArg&) { sent.push_back(type); });
    EXPECT_FALSE(RequestManager::DeveloperRequest(RequestType::AddExp, std::int32_t{1000}));
    EXPECT_FALSE(RequestManager::DeveloperRequest(RequestType::ResetExp, {}));
    EXPECT_TRUE(sent.empty());
    device.Settings().Set(ClientConfig::Keys::DeveloperControls, true);
    EXPECT_TRUE(RequestManager::DeveloperRequest(RequestType::ChangeCountry, std::int32_t{24}));
    // The developer setting opens only the test controls, so this request is refused although the
    // setting is on.
    EXPECT_FALSE(RequestManager::DeveloperRequest(RequestType::AddWeapon, std::int32_t{305}));  // not a test control
    EXPECT_EQ(sent, (std::vector<RequestType>{RequestType::ChangeCountry}));
}

}  // namespace

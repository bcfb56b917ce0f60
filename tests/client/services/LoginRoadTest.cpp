/*
 * Drives the login window through MenuRoad's steps and checks which window, message and button
 * state the player ends up with when one backend call goes wrong. Each test prepares the fault,
 * calls Start and logs in as the user that the fixture added to the peer. Two faults come from a
 * hook on KillGamesSessions, which leaves the login valid, and one from an unreachable address
 * service, which stops it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "client/catalogue/NetworkManager.h"
#include "client/core/ClientConfig.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Settings.h"

// The login window against the local peer, where the transport decides what the player sees.
namespace {

using accounttest::MenuRoad;
using accounttest::Peer;

constexpr const char* kButton = "LoginWindow/LoginButton";
constexpr const char* kStatus = "LoginWindow/LoginInputStatus";

class LoginRoadTest : public MenuRoad {
public:
    // Runs before each test body, so the account exists on the peer by the time LogIn sends its
    // name.
    LoginRoadTest() { peer.AddUser("annabel"); }
};

TEST_F(LoginRoadTest, ARefusedEndOfTheOldGameSessionsOpensTheMainWindowAndShowsTheServersMessage) {
    // The refusal comes with HTTP status 200, so the failure is visible in ServerCode and Message
    // alone. The login must survive it, with the message shown over the main window.
    Count(sandbox::kGamesMetadataService, "KillGamesSessions", [](const sandbox::Call&, const sandbox::Handler&) {
        return std::optional<sandbox::Reply>(
            sandbox::Reply{200, R"({"Data":null,"ServerCode":5,"Message":"Session is not authorized"})"});
    });
    Start();
    LogIn("annabel", Peer::kPassword, false);
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_TRUE(Session().IsLogged());
    EXPECT_TRUE(Interactable(kButton));
    engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->GetGameObject().ActiveSelf());
    EXPECT_EQ(box->Message->GetText(), "Session is not authorized");
}

TEST_F(LoginRoadTest, TheAutomaticLoginShowsARefusedEndOfTheOldGameSessionsToo) {
    // The hook reads this flag through a reference at every call, so setting it later changes the
    // answer without a second registration.
    std::atomic<bool> refuse{false};
    Count(sandbox::kGamesMetadataService, "KillGamesSessions",
          [&refuse](const sandbox::Call&, const sandbox::Handler&) {
              return refuse ? std::optional<sandbox::Reply>(sandbox::Reply{
                                  200, R"({"Data":null,"ServerCode":3,"Message":"Session is not active"})"})
                            : std::nullopt;
          });
    Start();
    LogIn("annabel", Peer::kPassword, true);
    ASSERT_TRUE(Showing<MainWindow>());

    // The first login passed true as its last argument, so this second Start must reach the main
    // window with no LogIn call, and now meets the refusal on the way.
    refuse = true;
    Start();
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_TRUE(Session().IsLogged());
    engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->GetGameObject().ActiveSelf());
    EXPECT_EQ(box->Message->GetText(), "Session is not active");
}

TEST_F(LoginRoadTest, WithoutTheClientAddressTheFormSaysSoAndTheButtonComesBack) {
    Start();
    engine::Settings& settings = client->device.Settings();
    // Kept so that the retry at the end can restore the working address.
    const std::string echo = settings.GetString(ClientConfig::Keys::AddressEchoUrl);
    settings.Set(ClientConfig::Keys::AddressEchoUrl, "http://127.0.0.1:1/ip");
    LogIn("annabel", Peer::kPassword, false);
    EXPECT_TRUE(Showing<LoginWindow>());
    EXPECT_EQ(Read(kStatus), NetworkManager::NetworkErrorText);
    EXPECT_TRUE(Interactable(kButton));
    EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Session().IsLogged());

    // Once the address is found again the same click logs in.
    settings.Set(ClientConfig::Keys::AddressEchoUrl, echo);
    Click(kButton);
    EXPECT_TRUE(Showing<MainWindow>());
}

}  // namespace

#pragma once

// The rifle menu scene on a client device logged in to the local peer, whose score service the
// menu loads from: one peer per test suite, one user per test.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/services/VelmoraServices.h"
#include "engine/Scenes.h"
#include "scenes/RavenshotMenuScene.h"
#include "support/ClientDevice.h"
#include "support/LocalPeer.h"

namespace menu_test {

class MenuSceneFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peer = new support::LocalPeer(); }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
    }

    // Users are named by `prefix` and the test's name.
    explicit MenuSceneFixture(const std::string& prefix) : client(*peer, UserName(prefix)) {
        const std::string name = UserName(prefix);
        peer->AddUser(name);
        const auto reply = client.Login(name);
        EXPECT_TRUE(reply && reply->Data);
        client.MakeCurrent();
        VelmoraServices::Inititate(*reply->Data->UserData->Id, *reply->Data->SessionId);
        client.device.Scenes().Register(scenes::kRavenshotMenuScene, scenes::BuildRavenshotMenu);
    }

    static std::string UserName(const std::string& prefix) {
        return prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    bool Settled(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            client.Frame(0.05);
            client.Settle();
        }
        return done();
    }

    static inline support::LocalPeer* peer = nullptr;
    support::ClientDevice client;
};

}  // namespace menu_test

#include <gtest/gtest.h>

#include <string>

#include "client/ui/account/AboutUsWindow.h"
#include "client/ui/account/ContactWindow.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/account/WhatsUpController.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/image/Texture.h"
#include "engine/ui/Application.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

using accounttest::MenuRoad;
using accounttest::Peer;

const std::string kWindow = "ContactWindow/";

TEST(ContactWindowEscape, SpacesTravelAsPercentTwentyAndAPlusSignStaysAPlusSign) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"Hello there", "Hello%20there"},
        {"1+1=2", "1%2B1%3D2"},
        {"a%20b", "a%2520b"},
        {"line\nnext", "line%0Anext"},
        {"\xC3\xA9t\xC3\xA9 & co?", "%C3%A9t%C3%A9%20%26%20co%3F"},
        {"keep-_.~", "keep-_.~"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContactWindow::MyEscapeURL(c.text), c.escaped) << c.text;
}

class ContactWindowTest : public MenuRoad {
public:
    ContactWindowTest() { peer.AddUser("annabel"); }

    void Open() {
        Start();
        LogIn("annabel", Peer::kPassword, false);
        ASSERT_TRUE(Showing<MainWindow>());
        Click("MainWindow/Header/AccountMenuButton");
        Click("MainWindow/AccountMenu/ContactUsButton");
        ASSERT_TRUE(Showing<ContactWindow>());
    }
    engine::Application& App() { return engine::Application::Of(client->device); }
};

TEST_F(ContactWindowTest, TheMailGoesToTheMailApplicationAsAMailtoAddress) {
    Open();
    Type(kWindow + "UserNameInput", "Annabel");
    Type(kWindow + "EmailInput", "annabel@example.com");
    Type(kWindow + "SubjectInput", "Hello there");
    Type(kWindow + "MessageInput", "1+1 is two");
    Click(kWindow + "SendButton");
    ASSERT_FALSE(App().OpenedUrls().empty());
    EXPECT_EQ(App().OpenedUrls().back(),
              "mailto:support@velmora.test?subject=Hello%20there"
              "&body=From%3AAnnabel%0AEmail%3Aannabel%40example.com%0AMessage%3A%201%2B1%20is%20two");

    // The form keeps its texts between shows.
    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    Click("MainWindow/Header/AccountMenuButton");
    Click("MainWindow/AccountMenu/ContactUsButton");
    ASSERT_TRUE(Showing<ContactWindow>());
    EXPECT_EQ(Read(kWindow + "SubjectInput/Text"), "Hello there");
}

TEST_F(ContactWindowTest, TheMapPictureComesFromTheMapServiceOfTheSettings) {
    Open();
    ContactWindow& window = Window<ContactWindow>();
    Click(kWindow + "MapButton");
    EXPECT_TRUE(window.MapUrl().find("/maps/api/staticmap?center=Brooklyn+Bridge,New+York,NY&zoom=13&size=600x300"
                                     "&maptype=roadmap&markers=color:blue%7Clabel:S%7C40.702147,-74.015794") !=
                std::string::npos)
        << window.MapUrl();
    const auto& texture = driver->Get<engine::ui::RawImage>(kWindow + "MapImage", true).GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 600);
    EXPECT_EQ(texture->Height(), 300);
}

TEST_F(ContactWindowTest, TheChatControlAsksForTheApplicationAndThenOpensTheChatLink) {
    Open();
    WhatsUpController& chat = *Window<ContactWindow>().GetComponentInChildren<WhatsUpController>(true);
    const float width = chat.parentRect->Size().x;
    Click(kWindow + "ChatToggle");
    client->Frame(0.25);
    EXPECT_TRUE(chat.IsShown());
    client->Frame(0.3);
    EXPECT_FLOAT_EQ(chat.MovableObject->LocalPosition().x, width / 2.0f);

    for (int press = 1; press <= 2; ++press) {
        Click(kWindow + "ChatArea/ChatPanel/ChatButton");
        ASSERT_EQ(App().LaunchRequests().size(), static_cast<std::size_t>(press));
        EXPECT_EQ(App().LaunchRequests().back(), "test.velmora.chat");
        ASSERT_FALSE(App().OpenedUrls().empty());
        EXPECT_NE(App().OpenedUrls().back().find("/support-chat"), std::string::npos);
    }

    // Sliding back out, interrupted half-way by another press: it turns round from where it is.
    Click(kWindow + "ChatToggle");
    client->Frame(0.2);
    const float halfWay = chat.MovableObject->LocalPosition().x;
    EXPECT_GT(halfWay, width / 2.0f);
    Click(kWindow + "ChatToggle");
    client->Frame(0.6);
    EXPECT_FLOAT_EQ(chat.MovableObject->LocalPosition().x, width / 2.0f);
}

TEST_F(ContactWindowTest, TheAboutPageGoesBackToTheMainWindow) {
    Open();
    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    Click("MainWindow/Header/AccountMenuButton");
    Click("MainWindow/AccountMenu/AboutButton");
    ASSERT_TRUE(Showing<AboutUsWindow>());
    driver->PressBack();
    EXPECT_TRUE(Showing<MainWindow>());
}

}  // namespace

/*
 * The tests open the gift menu from its different entry points and check its two halves: the
 * deposit tiles, which lead to a payment page in the browser, and the registration bonus, which is
 * earned with a code sent to a phone. Polls decide which half opens, and service replies are
 * replaced where an offer or a payment address has to be controlled. Opened addresses are read
 * from the engine's Application, and money is checked through the balance after a later poll. The
 * last test needs neither scene nor peer and tries one window alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <httplib.h>

#include "client/core/Globals.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/cashier/CashierRoad.h"
#include "client/ui/cashier/DepositMoneyPackage.h"
#include "client/ui/cashier/GiftWindow.h"
#include "client/ui/cashier/RegistrationBonusWindow.h"
#include "engine/ui/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sandbox/rules/Accounts.h"

namespace {

using cashiertest::Answer;
using cashiertest::CashierRoad;
using cashiertest::Poll;

// kMenu is the path of the menu object itself and gets a slash where it is extended, while kBonus
// and Tile already end in one.
const std::string kMenu = "GiftMenu";
const std::string kBonus = "GiftMenu/RegistrationBonusWindow/";

// Tiles are numbered from 1, so the first package of a reply belongs to Tile(1).
std::string Tile(int i) { return "GiftMenu/DepositWindow/Package" + std::to_string(i) + "/"; }

class GiftMenuTest : public CashierRoad {
public:
    // The component sits on the tile object itself, so the closing slash of the path is cut off
    // before the lookup.
    DepositMoneyPackage& Package(int i) {
        return driver->Get<DepositMoneyPackage>(Tile(i).substr(0, Tile(i).size() - 1), true);
    }
    // The button has to be shown and enabled, and the package has to agree. A tile that merely
    // looks right, or a package with no usable button, does not count as buyable.
    bool Buyable(int i) {
        const std::string button = Tile(i) + "BuyButton";
        return driver->IsShown(button) && driver->Get<engine::ui::Button>(button, true).Enabled() &&
               Package(i).IsBuyable();
    }
    bool Enabled(const std::string& path) { return driver->Get<engine::ui::Graphic>(path, true).Enabled(); }
    bool MenuOpen() { return driver->Find(kMenu, true)->ActiveSelf(); }
    const std::vector<std::string>& Opened() { return engine::Application::Of(client->device).OpenedUrls(); }

    // A GET of the payment page as the player's browser makes it.
    int LoadPage(const std::string& url) {
        // The match keeps iterators into url, so url has to stay alive and unchanged until both
        // groups have been read.
        const std::smatch match = [&] {
            std::smatch m;
            std::regex_match(url, m, std::regex(R"(https://127\.0\.0\.1:(\d+)(/.*))"));
            return m;
        }();
        if (match.empty()) return 0;
        httplib::SSLClient browser("127.0.0.1", std::stoi(match[1]));
        browser.enable_server_certificate_verification(false);
        const auto result = browser.Get(match[2].str());
        return result ? result->status : 0;
    }
};

TEST_F(GiftMenuTest, TheTilesShowTheOffersAndAShortListFailsTheLoading) {
    // The handler holds this by reference, so the change to 3 further down shortens the next reply
    // without a new override.
    int wanted = 5;
    Count(sandbox::kMoneyService, "GetRealMoneyPackages", [&](const sandbox::Call& call, const sandbox::Handler& real) {
        nlohmann::json reply = nlohmann::json::parse(real(call).body);
        nlohmann::json list = nlohmann::json::array();
        for (const auto& package : reply["Data"]) {
            // Each hit goes to the front, so the package met last in the peer's reply leads. P10
            // comes before P25 there, which gives P25, P10.
            if (package["Id"] == "P10") list.insert(list.begin(), package);  // no bonus: amount equals price
            if (package["Id"] == "P25") list.insert(list.begin(), package);  // a bonus of 2
        }
        // Index 1 is P10, the second tile. The address cannot be reached, so only this tile has to
        // do without its picture.
        list[1]["ImageUrl"] = "http://127.0.0.1:1/unreachable.png";
        // Three copies of P25 bring the list to 2 + 3 = 5 packages. The last gets its own id so
        // that it would be noticed if it took the place of the fourth on a tile.
        for (int i = 0; i < 3; ++i) list.push_back(list[0]);
        list[4]["Id"] = "P-extra";
        // Keeps the first packages only: all five while wanted is 5, and P25, P10, P25 once it is
        // 3.
        list.erase(list.begin() + wanted, list.end());
        reply["Data"] = list;
        return std::optional(sandbox::Reply{200, reply.dump()});
    });
    LogInWith();
    OpenCashier();
    Click("CashierWindow/DepositButton");
    EXPECT_TRUE(MenuOpen());
    EXPECT_FALSE(LoadingUp());
    EXPECT_FALSE(driver->IsShown(kMenu + "/ButtonsRoot"));

    EXPECT_EQ(driver->Get<engine::ui::Text>(Tile(1) + "Amount").GetText(), "Pay $25\n<b>and get 27.00</b>");
    EXPECT_EQ(Read(Tile(1) + "BonusAmount"), "$2");
    // P25 costs 25 and credits 27.00, so the badge shows the difference of 2. With P10 price and
    // amount are equal, and both badge graphics are switched off.
    EXPECT_TRUE(Enabled(Tile(1) + "BonusImage"));
    EXPECT_TRUE(Enabled(Tile(1) + "BonusAmount"));
    EXPECT_EQ(driver->Get<engine::ui::Image>(Tile(1) + "Image").GetColor(), engine::Color::White());
    EXPECT_NE(driver->Get<engine::ui::Image>(Tile(1) + "Image").GetSprite(), nullptr);

    EXPECT_EQ(Read(Tile(2) + "Amount"), "Pay $10");
    EXPECT_FALSE(Enabled(Tile(2) + "BonusImage"));
    EXPECT_FALSE(Enabled(Tile(2) + "BonusAmount"));
    // Its picture did not come: no picture, still buyable.
    EXPECT_EQ(driver->Get<engine::ui::Image>(Tile(2) + "Image").GetColor().a, 0.0f);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Buyable(i)) << i;
    EXPECT_EQ(Package(4).id, "P25") << "the fifth package has no tile";
    EXPECT_EQ(Read(Tile(1) + "Price"), "");

    // Fewer packages than tiles: nothing can be bought.
    wanted = 3;
    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    // This second way into the menu asks for the packages again, which is what brings the
    // shortened list.
    Click("MainWindow/Header/AddMoneyButton");
    EXPECT_TRUE(MenuOpen());
    EXPECT_FALSE(LoadingUp());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(Buyable(i)) << i;
        EXPECT_EQ(Read(Tile(i) + "Amount"), "") << i;
    }
}

TEST_F(GiftMenuTest, ABoughtPackageIsPaidOnceHoweverOftenItsPageIsLoaded) {
    LogInWith();
    OpenCashier();
    Click("CashierWindow/DepositButton");
    ASSERT_TRUE(Buyable(2));
    ASSERT_EQ(Package(2).id, "P25");
    Click(Tile(2) + "BuyButton");
    EXPECT_FALSE(LoadingUp());
    EXPECT_FALSE(MenuOpen());
    ASSERT_EQ(Opened().size(), 1u);
    const std::string page = Opened()[0];
    EXPECT_TRUE(page.starts_with("https://")) << page;

    // The first load pays and uses the page up, so loading it again finds nothing.
    EXPECT_EQ(LoadPage(page), 200);
    EXPECT_EQ(LoadPage(page), 404);
    NextPoll();
    EXPECT_EQ(Read("CashierWindow/Available"), "Available: $27.00");
    // A second credit might come late, so one more poll has to pass with the balance still at
    // 27.00 and not 54.00.
    NextPoll();
    EXPECT_EQ(Read("CashierWindow/Available"), "Available: $27.00");
}

TEST_F(GiftMenuTest, ThePaymentPageIsOpenedOnlyWhenAcceptedAndSecure) {
    // While this holds a reply, every purchase gets it. Once it is reset, the peer processes the
    // purchase itself.
    std::optional<sandbox::Reply> answer;
    Count(sandbox::kMoneyService, "PreProcessTransaction",
          [&](const sandbox::Call&, const sandbox::Handler&) { return answer; });
    LogInWith();
    OpenCashier();
    struct Case {
        const char* what;
        sandbox::Reply reply;
    };
    // Each row can fail for one reason only. The refused one carries a proper https address, so
    // the server code alone must stop it; the others are accepted by code and have to be stopped
    // by their address.
    const std::vector<Case> refused = {
        {"plain address", Answer(1, {{"TransactionURL", "http://127.0.0.1:9/pay?token=1"}})},
        {"refused", Answer(4, {{"TransactionURL", "https://127.0.0.1:9/pay?token=1"}}, "No such package")},
        {"other scheme", Answer(1, {{"TransactionURL", "file:///etc/passwd"}})},
        {"no address", Answer(1, nlohmann::json::object())},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        answer = c.reply;
        Click("CashierWindow/DepositButton");
        ASSERT_TRUE(Buyable(1));
        Click(Tile(1) + "BuyButton");
        EXPECT_FALSE(LoadingUp());
        EXPECT_TRUE(Opened().empty());
        EXPECT_TRUE(MenuOpen());
        // After a refusal the menu stays open, so it has to be closed before the next case can
        // press the deposit button again.
        Click(kMenu + "/CloseButton");
        EXPECT_FALSE(MenuOpen());
    }
    answer.reset();
    Click("CashierWindow/DepositButton");
    Click(Tile(1) + "BuyButton");
    // Exactly one address means that none of the four refused ones was opened late.
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(GiftMenuTest, TheGiftControlOpensWhatThePollOffers) {
    struct Case {
        const char* registrationGift;
        bool depositGift;
        const char* opens;  // "none", "bonus" or "deposit"
        bool tabs;
    };
    // A registration gift above zero wins over a deposit gift, and the tabs appear only when both
    // are offered. With neither, a message box takes the place of the menu.
    const std::vector<Case> cases = {
        {"0", false, "none", false},
        {"0.005", false, "bonus", false},
        {"0.005", true, "bonus", true},
        {"0", true, "deposit", false},
    };
    bool started = false;
    Case current = cases[0];
    // The poll reads current by reference, so each case has to set it before NextPoll for the
    // header and the menu to follow.
    peer.OverridePolls([&](const std::string&, int) {
        return std::optional(Poll("1.00", "0", current.depositGift, current.registrationGift));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.registrationGift) + (c.depositGift ? " with" : " without") + " a deposit gift");
        current = c;
        // Logging in waits until the first case is set, so that case is in force from the first
        // poll on.
        if (!started) {
            LogInWith();
            started = true;
        }
        NextPoll();
        // Below the badge's cent, a gift still opens the bonus tab.
        EXPECT_EQ(Read("MainWindow/Header/BonusNotificationText"), c.depositGift ? "1" : "");
        Click("MainWindow/Header/GiftButton");
        EXPECT_FALSE(LoadingUp());
        // Made a string because comparing the bare pointers with == would compare addresses and
        // not the words.
        const std::string opens = c.opens;
        EXPECT_EQ(MenuOpen(), opens != "none");
        EXPECT_EQ(BoxUp(), opens == "none");
        if (opens == "none") {
            EXPECT_EQ(BoxTitle(), "Bonuses");
            EXPECT_EQ(BoxText(), "There are currently no available bonuses");
            CloseBox();
            // No menu was opened, so there is nothing to look at or close in this case.
            continue;
        }
        EXPECT_EQ(driver->IsShown(kBonus + "BonusText"), opens == "bonus");
        EXPECT_EQ(driver->IsShown("GiftMenu/DepositWindow"), opens == "deposit");
        EXPECT_EQ(driver->IsShown(kMenu + "/ButtonsRoot"), c.tabs);
        if (opens == "bonus") {
            EXPECT_EQ(Read(kBonus + "BonusText"), "to get a $0.005 bonus");
            EXPECT_FALSE(driver->IsShown(kBonus + "SkipButton"));
        }
        Click(kMenu + "/CloseButton");
    }
}

TEST_F(GiftMenuTest, ThePhoneNumberCheck) {
    struct Case {
        const char* number;
        const char* status;
    };
    // Nine plain digits are enough and eight are not, but grouping matters as well. "+49 151
    // 7654321" is refused, while the tests below get a code for "+49 1517654321", which has the
    // same twelve digits. The whole text has to fit: a valid number after the word "phone" is
    // still invalid.
    const std::vector<Case> cases = {
        {"123456789", "Done"},
        {"1234567890", "Done"},
        {"12345678", "Invalid phone number"},
        {"+972 50 123 4567", "Done"},
        {"+49 151 2345 6789", "Done"},
        {"(050) 1234567", "Invalid phone number"},
        {"(050) 12345678", "Done"},
        {"+49 151 7654321", "Invalid phone number"},
        {"12345abcd", "Invalid phone number"},
        {"phone 123456789", "Invalid phone number"},
        {"", "Required"},
    };
    LogInWith();
    Click("MainWindow/Header/GiftButton");
    ASSERT_TRUE(driver->IsShown(kBonus + "MobileInput"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Retype(kBonus + "MobileInput", c.number);
        EXPECT_EQ(Read(kBonus + "MobileInputStatus"), c.status);
        EXPECT_EQ(Interactable(kBonus + "GetCodeButton"), std::string(c.status) == "Done");
    }
}

TEST_F(GiftMenuTest, TheCodeFromThePhoneCreditsTheBonusOnce) {
    // Counts without replacing the answer, so the peer itself judges the codes.
    std::atomic<int>& verifications = Count(sandbox::kMoneyService, "VerifyGiftCode");
    LogInWith();
    Click("MainWindow/Header/GiftButton");
    ASSERT_TRUE(driver->IsShown(kBonus + "MobileInput"));
    EXPECT_EQ(Read(kBonus + "BonusText"), "to get a $5 bonus");

    // A code typed before any code request has been answered cannot be sent.
    Type(kBonus + "CodeInput", "123456");
    EXPECT_FALSE(Interactable(kBonus + "ApplyCodeButton"));

    // The outbox is looked up with this same text, so the number typed and the number asked for
    // must not differ even by a blank.
    const std::string phone = "+49 1517654321";
    Type(kBonus + "MobileInput", phone);
    Click(kBonus + "GetCodeButton");
    EXPECT_FALSE(Interactable(kBonus + "GetCodeButton"));
    const std::vector<sandbox::OutboxMessage> outbox = peer.Server().Outbox(phone);
    ASSERT_EQ(outbox.size(), 1u);
    std::smatch match;
    // The match points into the message body, so outbox has to live until the code has been copied
    // out.
    ASSERT_TRUE(std::regex_search(outbox[0].body, match, std::regex(R"(\d{6})")));
    const std::string code = match.str();

    // Chooses a code that is surely wrong, even if the peer happened to send six zeros.
    Retype(kBonus + "CodeInput", code == "000000" ? "111111" : "000000");
    ASSERT_TRUE(Interactable(kBonus + "ApplyCodeButton"));
    Click(kBonus + "ApplyCodeButton");
    EXPECT_FALSE(Read(kBonus + "CodeInputStatus").empty());
    EXPECT_EQ(ColourOf(kBonus + "CodeInputStatus"), Tarnwick::Globals::ERROR_COLOR);
    // A refused code cannot be sent again as it stands; the button comes back only after the field
    // is retyped.
    EXPECT_FALSE(Interactable(kBonus + "ApplyCodeButton"));

    Retype(kBonus + "CodeInput", code);
    Click(kBonus + "ApplyCodeButton");
    ASSERT_TRUE(BoxUp());
    EXPECT_EQ(BoxTitle(), "Registration Bonus");
    EXPECT_EQ(BoxText(), "Verification process succeeded, you got the bonus!");
    CloseBox();
    EXPECT_FALSE(MenuOpen());
    // One call for the wrong code and one for the right one.
    EXPECT_EQ(verifications, 2);
    NextPoll();
    EXPECT_EQ(Read("MainWindow/Header/AvailableMoney"), "5.00");
}

TEST_F(GiftMenuTest, ACodeRequestIsForgottenAtLogout) {
    LogInWith();
    Click("MainWindow/Header/GiftButton");
    Type(kBonus + "MobileInput", "+49 1517654321");
    Click(kBonus + "GetCodeButton");
    Type(kBonus + "CodeInput", "123456");
    // Confirms that the code request is remembered before logout. Without this, the check at the
    // end would also pass if the button had never worked.
    ASSERT_TRUE(Interactable(kBonus + "ApplyCodeButton"));
    Click(kMenu + "/CloseButton");

    Click("MainWindow/Header/AccountMenuButton");
    Click("MainWindow/AccountMenu/LogoutButton");
    ASSERT_TRUE(Showing<LoginWindow>());
    LogIn("cashierplayer", accounttest::Peer::kPassword, false);
    ASSERT_TRUE(Showing<MainWindow>());
    Click("MainWindow/Header/GiftButton");
    // The same player types the same code as before, so only the forgotten request can keep the
    // button off.
    Type(kBonus + "CodeInput", "123456");
    EXPECT_FALSE(Interactable(kBonus + "ApplyCodeButton"));
}

TEST(GiftWindowTest, AGiftThatIsNotAFiniteNumberCountsAsNone) {
    engine::Device device;
    engine::Device::Scope scope(device);
    engine::GameObject& object = *device.CreateObject("GiftWindow");
    auto& notice = object.AddComponent<GiftWindow>();
    // There is no scene here to connect the label, so it is set by hand before Show writes to it.
    notice.RewardText = &device.CreateObject("RewardText")->AddComponent<engine::ui::Text>();
    struct Case {
        double reward;
        const char* text;
    };
    // Whole amounts are shown without decimals and 2.5 without a trailing zero. Infinity and NaN
    // both have to end up as $0 and must not reach the text as words.
    const std::vector<Case> cases = {
        {5.0, "You got a $5 Gift!"},
        {2.5, "You got a $2.5 Gift!"},
        {std::numeric_limits<double>::infinity(), "You got a $0 Gift!"},
        {std::numeric_limits<double>::quiet_NaN(), "You got a $0 Gift!"},
    };
    for (const Case& c : cases) {
        notice.Show(c.reward);
        EXPECT_EQ(notice.RewardText->GetText(), c.text) << c.reward;
    }
}

}  // namespace

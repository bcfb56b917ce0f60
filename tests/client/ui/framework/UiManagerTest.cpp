/*
 * Drives the window manager frame by frame and checks which window is active, which one counts as
 * current, and in what order hides and shows are reported. Windows are added first and Initiate
 * follows; a test then calls Show or Hide and steps the driver until the animations it cares about
 * have ended. Window events collect in a shared list that is compared as a whole, so a missing,
 * extra or misplaced event fails the test. The later tests cover back presses, duplicate types,
 * events sent up from a subwindow, and the loading popup raised by web operations.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "client/services/VelmoraServices.h"
#include "client/ui/lobby/GameLobby.h"
#include "client/ui/framework/GameStartUiEventArgs.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/SceneRequestEventArgs.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/framework/UiManager.h"
#include "engine/ui/Button.h"
#include "client/ui/framework/FrameworkFixture.h"

namespace {

using frameworktest::FrameworkTest;
using frameworktest::WindowA;
using frameworktest::WindowB;
using frameworktest::WindowC;
using Strings = std::vector<std::string>;

class Replacing : public FrameworkTest {
public:
    Replacing() {
        a = &AddWindow<WindowA>("A", 0.2f);
        b = &AddWindow<WindowB>("B", 0.2f);
        c = &AddWindow<WindowC>("C", 0.2f);
        popup = &AddWindow<LoadingPopup>("Popup");
        // The element type is spelled out because the four pointers have different types, from
        // which a bare braced list could not deduce a common one.
        for (UiItemBase* item : std::vector<UiItemBase*>{a, b, c, popup}) Record(*item);
        Initiate();
    }
    // Shows A and lets it finish.
    void ShowA() {
        manager->Show<WindowA>();
        // A fatal assertion leaves just this helper: on a timeout the events stay uncleared and
        // the calling test runs on, already marked as failed.
        ASSERT_TRUE(driver.StepUntil([&] { return !a->Animating(); }, 100));
        // Drops A's own Shown, so the lists compared later begin with what the test itself does.
        events.clear();
    }

    WindowA* a = nullptr;
    WindowB* b = nullptr;
    WindowC* c = nullptr;
    LoadingPopup* popup = nullptr;
};

// Current means requested, not visible: right after Show the manager names B as current while B is
// still inactive and A is animating out.
TEST_F(Replacing, ShowsTheNewWindowOnlyOnceTheOldOneHasHidden) {
    ShowA();
    auto request = Config(ShowType::Replace);
    manager->Show<WindowB>(request);
    EXPECT_EQ(manager->CurrentItem(), b);
    EXPECT_EQ(manager->PreviousItem(), a);
    EXPECT_TRUE(a->Animating());
    EXPECT_FALSE(Active(*b));

    // The wait ends on the first frame with B active, which pins the handover to that frame:
    // Hidden A is already in the list and Shown B is not.
    ASSERT_TRUE(driver.StepUntil([&] { return Active(*b); }, 100));
    EXPECT_EQ(events, (Strings{"Hidden A"})) << "B starts in the frame A reports Hidden";
    EXPECT_FALSE(Active(*a));
    ASSERT_TRUE(driver.StepUntil([&] { return !b->Animating(); }, 100));
    EXPECT_EQ(events, (Strings{"Hidden A", "Shown B"}));
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(b->showRequests.size(), 1u);
    EXPECT_EQ(b->showRequests[0], request) << "the request waits with the manager and reaches B";
}

TEST_F(Replacing, AReplaceDuringTheShowOfTheCurrentWindowHidesItFirst) {
    manager->Show<WindowA>();
    // One step puts A in the middle of its show; the assertion after it makes sure the replace
    // really meets a running animation.
    driver.Step();
    ASSERT_TRUE(a->Animating());
    manager->Show<WindowB>();
    // Both conditions are needed: while B waits for A to hide it is not active yet, and "not
    // animating" alone could already hold before B has started.
    ASSERT_TRUE(driver.StepUntil([&] { return !b->Animating() && Active(*b); }, 100));
    EXPECT_EQ(events, (Strings{"Hidden A", "Shown B"})) << "A's show was stopped, so A never reported Shown";
}

TEST_F(Replacing, AnOnTopPopupShowsAtOnceAndTheNextReplaceClosesIt) {
    ShowA();
    manager->Show<LoadingPopup>(Config(ShowType::OnTop));
    EXPECT_TRUE(Active(*popup));
    EXPECT_EQ(manager->CurrentItem(), a) << "the popup lies over the current window";
    // Stepping on checks that A stays active in later frames too, not just in the frame of the
    // call.
    driver.Step(3);
    EXPECT_TRUE(Active(*a));

    // Show without a request acts as a replace here: the popup and A both end inactive.
    manager->Show<WindowB>();
    ASSERT_TRUE(driver.StepUntil([&] { return !b->Animating() && Active(*b); }, 100));
    EXPECT_FALSE(Active(*popup));
    EXPECT_FALSE(Active(*a));
    EXPECT_EQ(manager->CurrentItem(), b);
}

// On-top windows are closed when a replace begins, not when its new window appears. The popup
// raised between those two moments therefore survives B's arrival and goes with the Show of C.
TEST_F(Replacing, APopupRaisedDuringAReplaceIsClosedByTheNextOne) {
    ShowA();
    manager->Show<WindowB>();
    manager->Show<LoadingPopup>(Config(ShowType::OnTop));
    EXPECT_TRUE(Active(*popup)) << "shown at once while A is still hiding";
    ASSERT_TRUE(driver.StepUntil([&] { return Active(*b) && !b->Animating(); }, 100));
    EXPECT_TRUE(Active(*popup));

    manager->Show<WindowC>();
    ASSERT_TRUE(driver.StepUntil([&] { return Active(*c) && !c->Animating(); }, 100));
    EXPECT_FALSE(Active(*popup));
}

TEST_F(Replacing, ReplaceAndOnTopShowsOverTheWindowThatIsStillHiding) {
    ShowA();
    auto request = Config(ShowType::ReplaceAndOnTop);
    manager->Show<WindowB>(request);
    EXPECT_TRUE(Active(*b));
    EXPECT_TRUE(a->Animating());
    ASSERT_TRUE(driver.StepUntil([&] { return !Active(*a) && !b->Animating(); }, 100));
    // showRequests counts the requests B received and events counts the shows it reported. Two
    // against one means the second request reached B but started no second show.
    EXPECT_EQ(b->showRequests.size(), 2u) << "once at once, once more when A has hidden";
    EXPECT_EQ(std::count(events.begin(), events.end(), "Shown B"), 1)
        << "the second show of an active window does nothing";

    manager->Show<WindowC>();
    ASSERT_TRUE(driver.StepUntil([&] { return Active(*c) && !c->Animating(); }, 100));
    EXPECT_FALSE(Active(*b)) << "B was on top too, so the next replace closes it";
}

// The first call makes B current while A hides. The second replaces B, which has nothing to hide,
// so C becomes active in the same frame and overlaps A's hiding.
TEST_F(Replacing, TwoReplacesInOneFrameShowOnlyTheSecondWindow) {
    ShowA();
    manager->Show<WindowB>();
    manager->Show<WindowC>();
    EXPECT_TRUE(Active(*c)) << "B is not active, so C shows at once";
    EXPECT_EQ(manager->CurrentItem(), c);
    ASSERT_TRUE(driver.StepUntil([&] { return !Active(*a) && !c->Animating(); }, 100));
    // Runs on past the wait, so that a request for B left over from the first call would get
    // frames in which to appear.
    driver.Step(20);
    // An empty list proves more than an inactive B: B was never asked to show at all.
    EXPECT_TRUE(b->showRequests.empty());
    EXPECT_FALSE(Active(*b));
    EXPECT_TRUE(Active(*c));
    EXPECT_EQ(events, (Strings{"Hidden A", "Shown C"}));
}

TEST_F(Replacing, ShowingTheCurrentWindowAgainHidesItAndShowsItWithTheNewRequest) {
    ShowA();
    auto request = Config(ShowType::Replace);
    manager->Show<WindowA>(request);
    // Being active and idle is also A's state before the hide begins, so the wait asks for two
    // events as well.
    ASSERT_TRUE(driver.StepUntil([&] { return Active(*a) && !a->Animating() && events.size() == 2; }, 100));
    EXPECT_EQ(events, (Strings{"Hidden A", "Shown A"}));
    // The last request is the one to compare, since ShowA had already shown A once.
    EXPECT_EQ(a->showRequests.back(), request);
}

// The failed lookup ends as a log line naming the exception type; it does not leave Show or Hide
// as an exception. A stays current because the failure comes before the manager switches windows.
TEST_F(Replacing, AnUnregisteredTypeIsLoggedAndWhatCameBeforeStays) {
    ShowA();
    manager->Show<LoadingPopup>(Config(ShowType::OnTop));
    manager->Show<frameworktest::Unregistered>();
    EXPECT_TRUE(LogHas("UIManager :: Could not show window of type frameworktest::Unregistered: std::out_of_range. "));
    EXPECT_EQ(manager->CurrentItem(), a);
    // Gives the popup frames in which to finish hiding before it is checked.
    driver.Step(30);
    EXPECT_FALSE(Active(*popup)) << "the on-top windows were closed before the failure";

    manager->Hide<frameworktest::Unregistered>();
    EXPECT_TRUE(LogHas("UIManager :: Could not hide window of type frameworktest::Unregistered: std::out_of_range. "));
}

TEST_F(Replacing, HideLeavesTheCurrentWindowAsItIs) {
    ShowA();
    manager->Show<LoadingPopup>(Config(ShowType::OnTop));
    manager->Hide<LoadingPopup>();
    driver.Step(2);
    EXPECT_FALSE(Active(*popup));
    EXPECT_EQ(manager->CurrentItem(), a);
    EXPECT_TRUE(Active(*a));
}

// Leaves the session unstarted, so a test decides with StartSession when back presses begin to
// count.
class Back : public FrameworkTest {
public:
    Back() {
        a = &AddWindow<WindowA>("A", 0.2f);
        b = &AddWindow<WindowB>("B", 0.2f);
        Initiate();
    }
    WindowA* a = nullptr;
    WindowB* b = nullptr;
};

TEST_F(Back, TheBackKeyGoesToTheCurrentWindowOnlyWhenNothingAnimatesAndTheSessionExists) {
    manager->Show<WindowA>();
    driver.StepUntil([&] { return !a->Animating(); }, 100);
    driver.PressBack();
    EXPECT_EQ(a->backPresses, 0) << "before the session exists";

    StartSession();
    manager->Show<WindowB>();
    driver.PressBack();
    // The two counts are summed because neither the hiding A nor the waiting B may receive this
    // press.
    EXPECT_EQ(b->backPresses + a->backPresses, 0) << "while the previous window hides";
    // Moves on from A's hide to B's show, so the next press meets the second half of the replace.
    ASSERT_TRUE(driver.StepUntil([&] { return b->Animating(); }, 100));
    driver.PressBack();
    EXPECT_EQ(b->backPresses, 0) << "while the current window shows";

    ASSERT_TRUE(driver.StepUntil([&] { return !b->Animating(); }, 100));
    driver.PressBack();
    // Exactly one, although the key was pressed three times before: ignored presses are dropped,
    // not kept for later.
    EXPECT_EQ(b->backPresses, 1);
    EXPECT_EQ(a->backPresses, 0);
}

TEST_F(Back, WithoutACurrentWindowTheFailureIsLogged) {
    // Calls the handler directly, since a key press has no effect before a session exists and none
    // is started here.
    manager->OnBackPressed();
    EXPECT_TRUE(LogHas("UIManager :: Back Press error: std::logic_error. No current window."));
}

TEST_F(Back, AWindowWithoutItsOwnBackOnlyWarns) {
    auto& plain = AddWindow<LoadingPopup>("Plain");
    // The constructor has already run Initiate, so it runs again to let the manager take in the
    // window added since.
    Initiate();
    manager->Show<LoadingPopup>();
    plain.OnBackPressed();
    EXPECT_TRUE(LogHas("Plain (LoadingPopup) does not have back button implementation."));
}

TEST_F(FrameworkTest, TheBackButtonFollowsTheShownWindowAndPressesBack) {
    int clicks = 0;
    auto& button = AddButton("Back", nullptr, {-400, 300}, {100, 100}, clicks);
    manager->_backButton = &button.GetGameObject();
    // Starts inactive, so finding it active later proves that showing the window switched it on.
    button.GetGameObject().SetActive(false);
    auto& withBack = AddWindow<WindowA>("WithBack");
    // This flag decides the button: true turns it on when the window is shown, false turns it off
    // for the other window.
    withBack.windowViewConfig = std::make_shared<WindowViewConfig>(true);
    auto& withoutBack = AddWindow<WindowB>("WithoutBack");
    withoutBack.windowViewConfig = std::make_shared<WindowViewConfig>(false);
    Initiate();
    manager->Show<WindowA>();
    driver.StepUntil([&] { return !withBack.Animating(); }, 10);
    EXPECT_TRUE(button.GetGameObject().ActiveSelf());
    driver.Click("Back");
    EXPECT_EQ(withBack.backPresses, 1);

    manager->Show<WindowB>();
    driver.StepUntil([&] { return Active(withoutBack) && !withoutBack.Animating(); }, 10);
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
}

TEST_F(FrameworkTest, ADuplicateWindowTypeIsDestroyedWithALoggedError) {
    auto& first = AddWindow<WindowA>("First");
    AddWindow<WindowA>("Second");
    Initiate();
    EXPECT_TRUE(LogHas("UIManager :: Found duplicate object: Second. Destroying the duplicate."));
    // Gives the destroy a frame to take effect before the component is looked up.
    driver.Step();
    EXPECT_EQ(driver.Find("Second", true)->GetComponent<WindowA>(), nullptr) << "only the component goes";
    // The window added first keeps the registration.
    EXPECT_EQ(manager->FindWindow<WindowA>(), &first);
}

class Custom : public FrameworkTest {
public:
    Custom() {
        menu = &AddWindow<WindowA>("Menu");
        // Parented to the menu's object, so the card's events pass through the menu on their way
        // to the manager. The menu must therefore be created first.
        card = &AddWindow<StartGameSubwindow>("Card", 0.0f, &menu->GetGameObject());
        lobby = &AddWindow<GameLobby>("Lobby");
        Initiate();
        manager->Show<WindowA>();
        driver.Step(2);
    }
    WindowA* menu = nullptr;
    StartGameSubwindow* card = nullptr;
    GameLobby* lobby = nullptr;
};

TEST_F(Custom, ASubwindowEventReachesTheManagerWithTheSubwindowAsSender) {
    std::vector<UiItemBase*> senders;
    recorders.push_back(menu->Custom.Add([&](const UiEventArgs& args) { senders.push_back(args.Sender.Get()); }));
    std::vector<SceneType> requests;
    auto sceneRequests = manager->SceneLoadRequest.Add([&](SceneType scene) { requests.push_back(scene); });

    // No frame is stepped before the checks, so the event has to travel from card to menu to
    // manager within this call. The sender stays the card, even for a listener on the menu.
    card->InvokeCustomEvent(SceneRequestEventArgs(card, SceneType::splash));
    EXPECT_EQ(senders, (std::vector<UiItemBase*>{card}));
    EXPECT_EQ(requests, (std::vector<SceneType>{SceneType::splash}));
}

TEST_F(Custom, TheCardsGameStartOpensTheLobbyWithItsRequest) {
    auto request = std::make_shared<GameFindShowConfig>(ShowType::Replace);
    card->InvokeCustomEvent(GameStartUiEventArgs(card, request));
    // The lobby is current at once, but becomes active only after the menu has hidden, hence the
    // wait below.
    EXPECT_EQ(manager->CurrentItem(), lobby);
    ASSERT_TRUE(driver.StepUntil([&] { return Active(*lobby); }, 10));

    // The same event from anything but the card is not a lobby request.
    manager->Show<WindowA>();
    driver.StepUntil([&] { return Active(*menu) && !menu->Animating(); }, 10);
    // An accepted event would make the lobby current within the call, as above, so the check needs
    // no further frames.
    menu->InvokeCustomEvent(GameStartUiEventArgs(menu, request));
    EXPECT_EQ(manager->CurrentItem(), menu);
}

TEST_F(FrameworkTest, WebOperationsRaiseTheLoadingPopupOverTheCurrentWindow) {
    auto& current = AddWindow<WindowA>("Current");
    auto& popup = AddWindow<LoadingPopup>("Popup");
    Initiate();
    manager->Show<WindowA>();
    driver.Step(2);

    VelmoraServices::ShowProgressBar();
    EXPECT_TRUE(Active(popup));
    EXPECT_EQ(manager->CurrentItem(), &current);

    // A login that cannot be sent (no client address here) hides the popup it raised.
    driver.Step(2);
    // The popup is still up from ShowProgressBar, so its absence two steps later is the work of
    // the failed login.
    device.StartTask(VelmoraServices::Login("stored-session", nullptr));
    driver.Step(2);
    EXPECT_FALSE(Active(popup));
    EXPECT_TRUE(Active(current));
}

}  // namespace

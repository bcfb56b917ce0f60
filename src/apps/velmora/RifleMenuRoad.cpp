/*
 * Walks one player through the rifle menu window by window, printing what each shows. Each part
 * starts from the modes window, clicks into another window, reads it and goes back, so a part that
 * does not return there breaks the one after it. RoadPlayer answers which window is current and
 * whether the menu is at rest, and the waits combine the two before the next click or key. Static
 * managers are reached inside a device scope, kept to short blocks that end before the match is
 * stepped again.
 */
#include "apps/velmora/RifleMenuRoad.h"

#include "apps/velmora/ClientPlayer.h"

#include "apps/velmora/Snapshots.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "client/core/GlobalUIManager.h"
#include "client/core/SceneType.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/CareerWindow.h"
#include "client/ravenshot/menu/ItemRecievedWindow.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/RatingWindow.h"
#include "client/ravenshot/menu/widgets/CareerLevelButton.h"
#include "client/ravenshot/menu/widgets/RateLine.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "client/ravenshot/menu/WeaponListWindow.h"
#include "client/ravenshot/menu/WheelWindow.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Driver.h"
#include "harness/MatchHarness.h"
#include "scenes/RavenshotMenuScene.h"
#include "scenes/SceneRegistry.h"

namespace {

const std::string kWindows = "Canvas/Windows";

// The rifle menu road's player, who also reads the rifle menu's windows.
class RoadPlayer : public ClientPlayer {
public:
    using ClientPlayer::ClientPlayer;

    // The rifle menu's top window, in the rifle scene.
    BaseWindow::WindowType RifleWindow() {
        // MenuManager's static calls take no device, so the scope is what ties them to this
        // player's client.
        engine::Device::Scope scope(Device());
        // None stands for another scene as well as for a menu whose manager does not exist yet. A
        // wait for a certain window therefore just keeps polling through the scene change.
        if (Device().Scenes().ActiveSceneName() != scenes::kRavenshotMenuScene || !MenuManager::Instance()) {
            return BaseWindow::WindowType::None;
        }
        return MenuManager::CurrentWindow();
    }
    bool RifleSettled() {
        engine::Device::Scope scope(Device());
        MenuManager* manager = MenuManager::Instance();
        // A missing manager counts as not settled, so a wait cannot pass before the menu exists.
        return manager && !manager->IsTransiting();
    }
};

}  // namespace

// Adds seven steps when everything holds: loading, modes and boxes, weapon list, rating, career,
// wheel, and the return to the platform's menu.
void RunRifleMenuRoad(const std::filesystem::path& folder, int& steps) {
    harness::MatchHarness match(harness::MatchOptions{.folder = folder});
    std::random_device seed;
    const std::string tag = std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
    harness::MatchDevice& device = match.AddDevice("rifle-menu");
    match.SignUp(device, "gil" + tag);
    RoadPlayer player(device);

    std::cout << "rifle menu: " << device.userName << " opens the rifle menu; it loads from the score service\n";
    LogIn(match, player);
    {
        // No platform operation opens the rifle menu (a practice start goes straight to a match);
        // the road opens it as a control of the client would.
        engine::Device::Scope scope(player.Device());
        // This asks for the scene and nothing more; the block then closes its scope, and the waits
        // below step the match until the menu is up.
        player.Device().Scenes().LoadScene(scenes::kRavenshotMenuScene);
    }
    WaitFor(match, "the rifle loading window", [&] {
        auto* preparation = player.Find<PreparationWindow>(kWindows + "/PreparationWindow");
        return preparation && preparation->IsShown();
    });
    Snapshots::TakeIfActive(device.Device(), "PreparationWindow");
    std::cout << "  window shown: PreparationWindow ("
              << player.Read(kWindows + "/PreparationWindow/Loading/LoadingText") << ")\n";
    // The window's type alone does not tell that its transition has ended, so both are asked. The
    // same pair guards the later returns to the modes window.
    WaitFor(match, "the rifle modes window",
            [&] { return player.RifleWindow() == BaseWindow::WindowType::Modes && player.RifleSettled(); });
    {
        engine::Device::Scope scope(player.Device());
        const PlayerData* me = DataHolder::Player();
        // The modes window being up does not prove that player data arrived, so the pointer is
        // tested before the name and level are read.
        if (!me) throw std::runtime_error("the score service sent no player");
        // The loading window has given way to the modes window by now, so this reads the last text
        // it was given.
        std::cout << "  loaded: " << player.Read(kWindows + "/PreparationWindow/Loading/LoadingText") << ", player "
                  << me->Name << " at level " << me->Level() << ", " << PreparationWindow::RunNubmer()
                  << " earlier runs\n";
    }
    ++steps;

    std::cout << "rifle menu: the modes window with its countdowns, the profile box and an information box over it\n";
    Snapshots::TakeIfActive(device.Device(), "ModesWindow");
    std::cout << "  window shown: ModesWindow (free coins "
              << player.Read(kWindows + "/ModesWindow/Timers/FreeMoneyTimer") << ", wheel "
              << player.Read(kWindows + "/ModesWindow/Timers/WheelTimer") << ", quest "
              << player.Read(kWindows + "/ModesWindow/Timers/QuestTimer") << ")\n";
    // The condition never holds, so the match steps through the full limit of 20: a fixed pause
    // for an animation that no wait here can see. The other calls of this form work the same way.
    match.StepUntil([] { return false; }, 20);  // the top panel fades in
    // Boxes live under Canvas/MessageBoxes, apart from the windows, so their closing is followed
    // through BoxesShown and not through RifleWindow.
    const std::string profile = "Canvas/MessageBoxes/ProfileBox";
    player.Click("Canvas/TopPanel/PlayerInfo/ProfileButton");
    WaitFor(match, "the profile box", [&] { return player.IsShown(profile); });
    Snapshots::TakeIfActive(device.Device(), "ProfileBox");
    std::cout << "  box shown: ProfileBox (" << player.Read(profile + "/Profile/Nickname") << ", level "
              << player.Read(profile + "/Profile/Level") << ", " << player.Read(profile + "/Profile/Experience")
              << ", win rate " << player.Read(profile + "/Statistics/WinRate") << ")\n";
    match.StepUntil([] { return false; }, 40);  // the box slides in
    player.PressBack();
    WaitFor(match, "the profile box to close", [&] {
        engine::Device::Scope scope(player.Device());
        return !MessageBoxManager::BoxesShown();
    });
    {
        engine::Device::Scope scope(player.Device());
        // No control of the menu is used for this box; the road raises it directly, within the
        // scope that selects the client.
        MessageBoxManager::ShowInfoMessage("Ravenshot", "Welcome to the range",
                                           YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
    }
    WaitFor(match, "the information box", [&] { return player.IsShown("Canvas/MessageBoxes/InfoMessageBox"); });
    std::cout << "  box shown: " << player.Read("Canvas/MessageBoxes/InfoMessageBox/Header") << ": "
              << player.Read("Canvas/MessageBoxes/InfoMessageBox/Message") << "\n";
    match.StepUntil([] { return false; }, 40);  // the box slides in
    player.Click("Canvas/MessageBoxes/InfoMessageBox/Ok/OkButton");
    // The next part clicks on the modes window, so no box may be left lying over it.
    WaitFor(match, "the information box to close", [&] {
        engine::Device::Scope scope(player.Device());
        return !MessageBoxManager::BoxesShown();
    });
    ++steps;

    std::cout << "rifle menu: the weapon list from the modes window's training button\n";
    const std::string weapons = kWindows + "/WeaponListWindow";
    match.StepUntil([] { return false; }, 20);
    player.Click(kWindows + "/ModesWindow/TrainingButton");
    WaitFor(match, "the weapon list",
            [&] { return player.RifleWindow() == BaseWindow::WindowType::WeaponList && player.RifleSettled(); });
    match.StepUntil([] { return false; }, 20);
    {
        engine::Device::Scope scope(player.Device());
        auto* window = player.Find<WeaponListWindow>(weapons);
        if (!window) throw std::runtime_error("no weapon list in the rifle menu");
        // The list may have no selected card; the pointer is then null and the line prints none.
        const WeaponItem* selected = window->SelectedCard();
        Snapshots::TakeIfActive(device.Device(), "WeaponListWindow");
        std::cout << "  window shown: WeaponListWindow (" << (window->Training() ? "training, " : "")
                  << window->Cards().size() << " weapons, selected "
                  << (selected ? selected->GetWeapon().Name : std::string("none")) << ", range "
                  << player.Read(weapons + "/InfoPanel/RangeValue") << ")\n";
    }
    player.PressBack();
    WaitFor(match, "the modes window after the weapon list",
            [&] { return player.RifleWindow() == BaseWindow::WindowType::Modes && player.RifleSettled(); });
    ++steps;

    std::cout << "rifle menu: the rating window with the score service's tables\n";
    match.StepUntil([] { return false; }, 20);
    const std::string rating = kWindows + "/RatingWindow";
    player.Click(kWindows + "/ModesWindow/RatingButton");
    // This wait asks the window itself whether it is shown, and the menu whether it is at rest,
    // instead of comparing the current window's type.
    WaitFor(match, "the rating window", [&] {
        auto* window = player.Find<RatingWindow>(rating);
        return window && window->IsShown() && player.RifleSettled();
    });
    // The window asks for the tournament again, which brings the ratings after it.
    match.StepUntil([] { return false; }, 40);
    {
        engine::Device::Scope scope(player.Device());
        auto* window = player.Find<RatingWindow>(rating);
        std::size_t shownLines = 0;
        // The condition adds 0 or 1: empty slots and inactive lines add nothing, so ten lines with
        // six active give 6.
        for (const auto& line : window->Lines()) shownLines += line && line->GetGameObject().ActiveSelf();
        Snapshots::TakeIfActive(device.Device(), "RatingWindow");
        // The player's own line has either a place number or a medal, so Position is read only
        // when it is shown.
        std::cout << "  window shown: RatingWindow (" << player.Read(rating + "/Description") << ", " << shownLines
                  << " lines, resets in " << player.Read(rating + "/Reset/Time") << ", own line "
                  << player.Read(rating + "/PinnedLine/Name") << " "
                  << (player.IsShown(rating + "/PinnedLine/Position")
                          ? "at place " + player.Read(rating + "/PinnedLine/Position")
                          : std::string("with a medal"))
                  << ")\n";
        // A box may or may not have come up over the ratings; both are accepted, and it is printed
        // if there.
        if (MessageBoxManager::BoxesShown()) {
            std::cout << "  box shown: " << player.Read("Canvas/MessageBoxes/InfoMessageBox/Header") << ": "
                      << player.Read("Canvas/MessageBoxes/InfoMessageBox/Message") << "\n";
        }
    }
    // While a box is up, back closes the box and not the window, and the number of boxes is not
    // known beforehand. With two of them the loop makes two rounds, finds none on the third check
    // and leaves; the back press after it then closes the rating window.
    while (true) {
        bool boxes = false;
        {
            engine::Device::Scope scope(player.Device());
            boxes = MessageBoxManager::BoxesShown();
        }
        if (!boxes) break;
        // The pause before the key lets the box slide in; the one after it gives the box time to
        // go, so that the next check does not count it again.
        match.StepUntil([] { return false; }, 40);
        player.PressBack();
        match.StepUntil([] { return false; }, 20);
    }
    player.PressBack();
    WaitFor(match, "the modes window after the rating window",
            [&] { return player.RifleWindow() == BaseWindow::WindowType::Modes && player.RifleSettled(); });
    ++steps;

    std::cout << "rifle menu: the career map\n";
    const std::string career = kWindows + "/CareerWindow";
    match.StepUntil([] { return false; }, 20);  // the modes window's rows slide back in
    player.Click(kWindows + "/ModesWindow/CareerButton");
    WaitFor(match, "the career map", [&] {
        auto* window = player.Find<CareerWindow>(career);
        return window && window->IsShown() && player.RifleSettled();
    });
    {
        engine::Device::Scope scope(player.Device());
        auto* window = player.Find<CareerWindow>(career);
        Snapshots::TakeIfActive(device.Device(), "CareerWindow");
        // SelectedGroup counts from zero, so group 0 is printed as 1; the addition binds tighter
        // than the stream operator.
        std::cout << "  window shown: CareerWindow (group " << window->SelectedGroup() + 1 << ", energy "
                  << player.Read(career + "/Energy/Countdown") << ")\n";
        for (auto* stop : window->GetGameObject().GetComponentsInChildren<CareerLevelButton>(false)) {
            static const char* states[] = {"locked", "open", "finished"};
            // The state's number is the index into the names, so its values have to stay 0, 1 and
            // 2 in the order locked, open, finished. A fourth state needs a name here, or the
            // index runs past the array.
            std::cout << "    task " << stop->TaskID << ": " << states[static_cast<int>(stop->LevelState())] << "\n";
        }
    }
    player.PressBack();
    WaitFor(match, "the modes window after the career map",
            [&] { return player.RifleWindow() == BaseWindow::WindowType::Modes && player.RifleSettled(); });
    ++steps;

    std::cout << "rifle menu: the free wheel spins once and its prize shows on the reward screen\n";
    match.StepUntil([] { return false; }, 20);
    player.Click(kWindows + "/ModesWindow/Timers/WheelButton");
    // The wheel's own object can still be moved by a tween, which is asked about separately from
    // the menu's transition. Clicking the spin button before it rests could miss it.
    WaitFor(match, "the wheel", [&] {
        engine::Device::Scope scope(player.Device());
        auto* wheel = player.Find<WheelWindow>(kWindows + "/WheelWindow");
        return wheel && wheel->IsShown() && player.RifleSettled() &&
               !engine::tween::IsMovedByTween(&wheel->GetGameObject());
    });
    Snapshots::TakeIfActive(device.Device(), "WheelWindow");
    std::cout << "  window shown: WheelWindow\n";
    player.Click(kWindows + "/WheelWindow/FreeWheel/SpinButton");
    // This wait covers the whole spin, since the reward screen becomes the current window once the
    // prize is to be shown.
    WaitFor(match, "the reward screen",
            [&] { return player.RifleWindow() == BaseWindow::WindowType::ItemRecieved && player.RifleSettled(); });
    Snapshots::TakeIfActive(device.Device(), "RewardScreen");
    std::cout << "  window shown: RewardScreen (" << player.Read(kWindows + "/RewardScreen/Currency/Reward") << ")\n";
    // The amount slides in, then the OK button fades in.
    WaitFor(match, "the reward screen's OK button", [&] {
        engine::Device::Scope scope(player.Device());
        auto* reward = player.Find<ItemRecievedWindow>(kWindows + "/RewardScreen");
        // The screen can be current and settled before its button takes input, so the button's
        // group is asked directly; a group not yet set counts as not ready.
        return reward && reward->OkGroup && reward->OkGroup->Interactable();
    });
    player.Click(kWindows + "/RewardScreen/Ok/OkButton");
    // The reward screen must be gone as well as the wheel shown, because the wheel's being shown
    // does not by itself say that nothing covers it.
    WaitFor(match, "the wheel again", [&] {
        return player.IsShown(kWindows + "/WheelWindow") && !player.IsShown(kWindows + "/RewardScreen") &&
               player.RifleSettled();
    });
    std::cout << "  box shown: " << player.Read("Canvas/MessageBoxes/InfoMessageBox/Header") << ": "
              << player.Read("Canvas/MessageBoxes/InfoMessageBox/Message") << "\n";
    std::cout << "  next free spin in " << player.Read(kWindows + "/WheelWindow/NextSpin/Time") << "\n";
    match.StepUntil([] { return false; }, 40);
    // Two presses are needed and their order is fixed: the first is taken by the box, and the wait
    // makes sure that it is gone, so the second reaches the wheel.
    player.PressBack();  // the box
    WaitFor(match, "the box to close", [&] {
        engine::Device::Scope scope(player.Device());
        return !MessageBoxManager::BoxesShown();
    });
    player.PressBack();  // the wheel
    WaitFor(match, "the modes window again",
            [&] { return player.RifleWindow() == BaseWindow::WindowType::Modes && player.RifleSettled(); });
    ++steps;

    std::cout << "rifle menu: back on the modes window returns to the platform's menu\n";
    player.PressBack();
    // Leaving the modes window ends the rifle scene, where RifleWindow would answer None, so the
    // platform's own window is what is awaited.
    WaitFor(match, "the platform's main window", [&] { return player.Showing<MainWindow>(); });
    Snapshots::TakeIfActive(device.Device(), "MainWindow");
    std::cout << "  window shown: MainWindow\n";
    ++steps;
}
